// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture generator: what it rejects in a picture's text, and that Qt's own
// icon, cursor and PNG readers and its SVG renderer see exactly the pixels the
// text draws, at every scale.
#include "assets/icongen.h"

#include "assets/autotests/images.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <string>

namespace {

// A picture's text and the image it must give. Every key but '.' draws a colour
// of its own; the keys are laid out in a pattern that uses each of them.
struct Drawing {
    // The drawing's text in the form parse() reads, with every line ended by a newline.
    QByteArray source;
    QImage image;
};

// Text and image come from the same loop but by separate ways, so the image is an independent
// answer to compare the generator's files with. Keys ".abcd" at 3 by 2 give the rows ".bd" and
// "cad". The keys must not be empty, because the pattern takes its index modulo their number.
Drawing drawing(const std::string &keys, QSize size, const std::string &depths,
                const std::string &hotSpot = {})
{
    std::string source;
    if (!hotSpot.empty())
        source += "hotspot " + hotSpot + '\n';
    QHash<char, QRgb> colours;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const int k = static_cast<int>(n) + 1;
        // The factors are odd, so k * 53 % 256 differs for each k from 1 to 255 and is not 0: no
        // two keys share a colour and none is black. The first key gets 53, 97, 151. qRgb sets
        // alpha to 255, so only '.' gives 0, which the next lines take as the sign for "none".
        const QRgb rgb = keys[n] == '.' ? 0 : qRgb(k * 53 % 256, k * 97 % 256, k * 151 % 256);
        colours.insert(keys[n], rgb);
        source += std::string("colour ") + keys[n] + ' '
                  + (rgb ? QColor(rgb).name().toStdString() : std::string("none")) + '\n';
    }
    source += "image " + depths + '\n';
    // The same format as premultiplied() returns, so that a comparison is one of pixels and not of
    // formats.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // For ".abcd", x = 2 and y = 1 the sum is 14 + 3 + 2 = 19, and 19 % 5 = 4 picks 'd'.
            const char key =
                keys[static_cast<std::size_t>(x * 7 + y * 3 + x * y % 5) % keys.size()];
            source += key;
            image.setPixel(x, y, colours.value(key));
        }
        source += '\n';
    }
    return {QByteArray::fromStdString(source), image};
}

// One transparent key and 62 coloured ones. With black for the transparent pixels, a drawing that
// uses them all has 63 palette entries, too many for 4 bits a pixel and few enough for 8.
const std::string manyKeys = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QByteArray bytes(const icongen::Bytes &data)
{
    // This constructor copies the data, so the result may outlive the temporary it is often made
    // from.
    return QByteArray(reinterpret_cast<const char *>(data.data()),
                      static_cast<qsizetype>(data.size()));
}

} // namespace

// Test tables store their columns by meta type. The macro specialises a Qt template, so it stands
// outside the unnamed namespace and after the complete type.
Q_DECLARE_METATYPE(Drawing)

class IcongenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each message is only a part of the expected one, from the line number up to the words that
    // tell this fault from the others.
    void rejectsFaultySource_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown word")
            << QByteArray("colour . none\nshade . #000000\n") << "line 2: 'shade' is none of";
        QTest::newRow("colour given twice") << QByteArray("colour a #000000\ncolour a #FFFFFF\n")
                                            << "line 2: colour 'a' is given twice";
        QTest::newRow("short colour")
            << QByteArray("colour a #12345\n") << "line 1: '#12345' is not a colour";
        QTest::newRow("not hexadecimal")
            << QByteArray("colour a #1234G6\n") << "line 1: 'G6' is not a number";
        // The fault is reported at the colour's line, though it comes to light only when a 4-bit
        // image uses the colour; with "image 8" the same text would pass.
        QTest::newRow("undefined stand-in") << QByteArray("colour a #FF0000 z\nimage 4\na\n")
                                            << "line 1: stand-in 'z' is not a colour";
        QTest::newRow("undefined key")
            << QByteArray("colour . none\nimage 4\n.x\n") << "line 3: 'x' is not a colour";
        QTest::newRow("ragged rows") << QByteArray("colour . none\nimage 4\n..\n.\n")
                                     << "line 4: the row is 1 pixels wide, the image 2";
        QTest::newRow("unknown depth") << QByteArray("colour . none\nimage 5\n.\n")
                                       << "line 2: an image has 4 or 8 bits a pixel";
        QTest::newRow("too wide") << QByteArray("colour . none\nimage 8\n" + QByteArray(257, '.')
                                                + '\n')
                                  << "line 2: an image is 1 to 256 pixels";
        // The row is 16 wide and 7 has no common factor with 16, so x * 7 % 16 reaches all 16
        // keys. Black, which opens every palette, makes the seventeenth entry.
        QTest::newRow("17 colours in 4 bits") << drawing("abcdefghijklmnop", {16, 1}, "4").source
                                              << "the image has 17 colours with black";
        // Columns count from 0, so column 1 is already outside a picture one pixel wide. The line
        // reported is the image's, since the hotspot line is valid until a size is known.
        QTest::newRow("hot spot outside") << QByteArray("hotspot 1 0\ncolour . none\nimage 4\n.\n")
                                          << "line 3: the hotspot lies outside";
        QTest::newRow("no image") << QByteArray("colour . none\n") << "the picture has no image";
    }

    void rejectsFaultySource()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, message);
        try {
            icongen::parse(source.toStdString());
            // Reached only when parse() did not throw. Another type of exception is not caught
            // here and fails the test as well.
            QFAIL("the faulty source was accepted");
        } catch (const icongen::SourceError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
        }
    }

    void qtReadsWhatWasDrawn_data()
    {
        QTest::addColumn<Drawing>("drawing");
        QTest::addColumn<int>("images");
        QTest::addColumn<QPoint>("hotSpot");
        // A value no picture can have, since the parser rejects negative numbers; it marks the
        // rows that draw icons.
        const QPoint none(-1, -1);
        QTest::newRow("16 colours, odd width") << drawing(".abcd", {3, 2}, "4") << 1 << none;
        // A mask row of 33 pixels needs 33 bits and is padded to 64, so its last pixel lies in the
        // second word.
        QTest::newRow("256 colours, mask rows of two words")
            << drawing(manyKeys, {33, 5}, "8") << 1 << none;
        QTest::newRow("one drawing at both depths")
            << drawing(".abcdefghijklmn", {8, 8}, "8 4") << 2 << none;
        QTest::newRow("cursor") << drawing(".ab", {7, 5}, "4", "3 2") << 1 << QPoint(3, 2);
        // A side of 256 does not fit the directory's single byte and is stored there as 0.
        QTest::newRow("largest") << drawing(manyKeys, {256, 256}, "8") << 1 << none;
    }

    // Both files are read back by Qt's readers, which know nothing of the
    // generator; the largest drawing's PNG has literals, runs and rows like
    // the row above it.
    void qtReadsWhatWasDrawn()
    {
        QFETCH(Drawing, drawing);
        QFETCH(int, images);
        QFETCH(QPoint, hotSpot);
        const icongen::Picture picture = icongen::parse(drawing.source.toStdString());

        QByteArray file = bytes(icongen::iconFile(picture));
        QBuffer buffer(&file);
        QImageReader reader(&buffer);
        // One image for each depth named on the image line, in that order.
        QCOMPARE(reader.imageCount(), images);
        for (int image = 0; image < images; ++image) {
            QVERIFY(reader.jumpToImage(image));
            QCOMPARE(premultiplied(reader.read()), drawing.image);
        }
        // The hot spot is taken from the raw bytes: the first directory entry starts at byte 6,
        // and its column and row stand 4 and 6 bytes into it.
        if (hotSpot != QPoint(-1, -1))
            QCOMPARE(QPoint(qFromLittleEndian<quint16>(file.constData() + 10),
                            qFromLittleEndian<quint16>(file.constData() + 12)),
                     hotSpot);

        const QImage png = QImage::fromData(bytes(icongen::png(picture.images.front())), "PNG");
        QCOMPARE(premultiplied(png), drawing.image);
    }

    void scaledImages_data()
    {
        QTest::addColumn<Drawing>("drawing");
        QTest::addColumn<int>("factor");
        const Drawing odd = drawing(".abcd", {3, 2}, "4");
        const Drawing many = drawing(manyKeys, {33, 5}, "8");
        const Drawing solid = drawing("a", {4, 3}, "4");
        const Drawing clear = drawing(".", {2, 2}, "4");
        QTest::newRow("odd width, unscaled") << odd << 1;
        QTest::newRow("odd width, doubled") << odd << 2;
        QTest::newRow("odd width, eight times") << odd << 8;
        QTest::newRow("256 colours, three times") << many << 3;
        // Beyond the first pixel the filtered rows hold nothing but zeros and filter bytes.
        QTest::newRow("one colour: a run as wide as the row") << solid << 4;
        // The SVG of this one has no shapes at all and must still be valid and keep its size.
        QTest::newRow("transparent only") << clear << 2;
    }

    // The PNG of a scaled image, and the SVG drawn at that scale, both show
    // every pixel of the drawing as a square; the SVG needs no scaled image.
    void scaledImages()
    {
        QFETCH(Drawing, drawing);
        QFETCH(int, factor);
        const icongen::Image image = icongen::parse(drawing.source.toStdString()).images.front();
        // A fast transformation takes the nearest pixel and blends nothing, so each pixel becomes
        // a square of factor by factor.
        const QImage expected = drawing.image.scaled(drawing.image.size() * factor,
                                                     Qt::IgnoreAspectRatio, Qt::FastTransformation);

        const icongen::Image scaled = icongen::scaled(image, factor);
        const QImage png = QImage::fromData(bytes(icongen::png(scaled)), "PNG");
        QCOMPARE(premultiplied(png), expected);

        QSvgRenderer svg(bytes(icongen::svg(image)));
        QVERIFY(svg.isValid());
        // The SVG keeps the drawing's own size; the enlargement comes from rendering it into the
        // larger image below.
        QCOMPARE(svg.defaultSize(), drawing.image.size());
        QImage rendered(expected.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, and the SVG paints nothing where the drawing is
        // transparent.
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        svg.render(&painter);
        // The painter must let go of the image before its pixels are compared.
        painter.end();
        QCOMPARE(rendered, expected);
    }

    void onBackground_data()
    {
        QTest::addColumn<Drawing>("drawing");
        QTest::addColumn<int>("side");
        QTest::addColumn<QRect>("drawn"); // where the drawing stands, as large as fits
        // A pixel 10 wide would reach 5 * sqrt(2) from the middle, beyond the 4 of the
        // safe zone; 4 wide, it reaches 2 * sqrt(2).
        QTest::newRow("one pixel") << drawing("a", {1, 1}, "4") << 10 << QRect(3, 3, 4, 4);
        // The factor is 14, for 42 by 28 pixels from (64 - 42) / 2 = 11 and (64 - 28) / 2 = 18. At
        // 15 the opaque corner at the bottom left would lie about 27.5 from the middle, beyond 0.4
        // * 64 = 25.6.
        QTest::newRow("odd width, corners transparent")
            << drawing(".abcd", {3, 2}, "4") << 64 << QRect(11, 18, 42, 28);
        // The factor 3 would fill 99 of the 100 columns and pass the circle of radius 40, so 2 is
        // left: 66 by 10 pixels.
        QTest::newRow("63 colours, wide and low")
            << drawing(manyKeys, {33, 5}, "8") << 100 << QRect(17, 45, 66, 10);
    }

    // Opaque throughout, the page's colour but where the drawing stands, whole
    // and every pixel a square, and nothing drawn outside the safe zone.
    void onBackground()
    {
        QFETCH(Drawing, drawing);
        QFETCH(int, side);
        QFETCH(QRect, drawn);
        const icongen::Image image = icongen::parse(drawing.source.toStdString()).images.front();
        const QRgb background = qRgb(0x2b, 0x57, 0x97);
        const QImage png = QImage::fromData(
            bytes(icongen::png(icongen::onBackground(image, side, {0x2b, 0x57, 0x97}))), "PNG");
        QCOMPARE(png.size(), QSize(side, side));

        QImage expected(side, side, QImage::Format_ARGB32_Premultiplied);
        expected.fill(background);
        QPainter painter(&expected);
        // Without a smoothing hint the painter repeats pixels as it enlarges. Transparent ones
        // leave the background that was filled in before.
        painter.drawImage(drawn, drawing.image);
        painter.end();
        QCOMPARE(premultiplied(png), expected);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (png.pixel(x, y) == background)
                    continue;
                // The distance to the farther edge of the pixel. With side 10 and x = 3 the edges
                // lie 2 and 1 from the middle, so 2 counts.
                const double dx = std::max(std::abs(x - side / 2.0), std::abs(x + 1 - side / 2.0));
                const double dy = std::max(std::abs(y - side / 2.0), std::abs(y + 1 - side / 2.0));
                QVERIFY2(std::hypot(dx, dy) <= 0.4 * side,
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    void rejectsWhatFitsNoSafeZone()
    {
        const icongen::Image image =
            icongen::parse("colour a #FF0000\nimage 4\naaaa\n").images.front();
        // Four pixels in a side of 3 give 3 / 4 = 0 as the first factor to try, so no scale is
        // left.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, icongen::onBackground(image, 3, {}));
    }

    // The web page and the desktop's icon theme carry the program's picture
    // scaled up to 512 pixels: areas of one colour come to a few bytes each,
    // not four bytes a pixel.
    void scaledPngIsCompressed_data()
    {
        QTest::addColumn<Drawing>("drawing");
        QTest::addColumn<int>("factor");
        // 512 by 384 pixels are 786432 bytes uncompressed, and the file must stay below a fiftieth
        // of that, 15728 bytes.
        QTest::newRow("one colour") << drawing("a", {4, 3}, "4") << 128;
        QTest::newRow("four colours side by side") << drawing(".abcd", {3, 2}, "4") << 100;
        QTest::newRow("256 colours") << drawing(manyKeys, {33, 5}, "8") << 15;
    }

    void scaledPngIsCompressed()
    {
        QFETCH(Drawing, drawing);
        QFETCH(int, factor);
        const icongen::Image image =
            icongen::scaled(icongen::parse(drawing.source.toStdString()).images.front(), factor);
        // The cast comes first, so that the product is formed in the wider type.
        const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
        const std::size_t size = icongen::png(image).size();
        QVERIFY2(size * 50 < pixels * 4,
                 qPrintable(QStringLiteral("%1 bytes for %2 pixels").arg(size).arg(pixels)));
    }

    void rejectsScaleBelowOne()
    {
        const icongen::Image image =
            icongen::parse("colour a #FF0000\nimage 4\na\n").images.front();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, icongen::scaled(image, 0));
    }

    // The images follow the order of the depths: the first, at 8 bits, keeps b's own colour, and
    // the second, at 4 bits, shows a's colour in its place.
    void standInsReplaceOnlyInSixteenColours()
    {
        const icongen::Picture picture =
            icongen::parse("colour a #FF0000\ncolour b #FF8080 a\nimage 8 4\nab\n");
        QCOMPARE(picture.images.size(), std::size_t{2});
        // Pixel 1 is the 'b' of the row "ab".
        auto colourOfB = [](const icongen::Image &image) { return image.palette[image.pixels[1]]; };
        QCOMPARE(colourOfB(picture.images[0]), (icongen::Rgb{0xFF, 0x80, 0x80}));
        QCOMPARE(colourOfB(picture.images[1]), (icongen::Rgb{0xFF, 0x00, 0x00}));
    }
};

// The class with Q_OBJECT is declared in a source file, so moc's output for it has to be included
// at the end, where the class is known.
QTEST_MAIN(IcongenTest)
#include "icongen_test.moc"

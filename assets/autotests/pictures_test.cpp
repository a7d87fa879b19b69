// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's pictures: the icon and cursor files laid out as Windows reads
// them, and the icons and cursor the program draws from the same text.
#include "assets/pictures.h"

#include "assets/autotests/images.h"

#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

namespace {

// The macros must expand to string literals, because QStringLiteral builds its data at compile
// time.
const QString kProgramIco = QStringLiteral(NIROMAR_PROGRAM_ICO);
const QString kSmileyIco = QStringLiteral(NIROMAR_SMILEY_ICO);
const QString kArrowCur = QStringLiteral(NIROMAR_ARROW_CUR);

// A file that cannot be opened gives an empty array, which the layout test's size check then
// reports before any field is read.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Little-endian fields of an icon or cursor file; callers check the size first.
struct Fields {
    // Only a reference is kept, so the array must outlive the Fields made from it.
    const QByteArray &bytes;
    // char may be signed; without the cast a byte such as 0xFF could come out as -1 instead of
    // 255.
    int u8(qsizetype at) const { return static_cast<quint8>(bytes.at(at)); }
    int u16(qsizetype at) const { return qFromLittleEndian<quint16>(bytes.constData() + at); }
    // Widened to 64 bits, so a value of 2^31 or more stays positive and sums of offsets and sizes
    // do not wrap.
    qint64 u32(qsizetype at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
};

// Pixels that are not fully opaque are left out, so the count is of the colours actually shown and
// not of what a transparent pixel happens to hold.
QSet<QRgb> opaqueColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
    return colours;
}

enum class Look { Transparent, Black, White, Yellow, Red, Blue, Skin };

// Sorts a pixel by ranges rather than exact values, so that a shade may change a little without
// breaking the tests. Yellow and Skin are told apart by blue: below 96 for the one, above 120 for
// the other. A pixel of (255, 204, 153) is Skin.
bool looks(QRgb pixel, Look look)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (look == Look::Transparent)
        return qAlpha(pixel) == 0;
    // Every remaining look needs full opacity; a half-transparent pixel matches none of them.
    if (qAlpha(pixel) != 255)
        return false;
    switch (look) {
    case Look::Black: return std::max({r, g, b}) < 64;
    case Look::White: return std::min({r, g, b}) > 224;
    case Look::Yellow: return r > 200 && g > 160 && b < 96;
    case Look::Red: return r > 160 && g < 96 && b < 96;
    case Look::Blue: return b > r + 64 && b > 128;
    case Look::Skin: return r > 224 && g > 160 && g < r && b > 120 && b < g;
    // Already answered above; the case is listed so that the switch names every value of the enum.
    case Look::Transparent: break;
    }
    return false;
}

} // namespace

// Lets Look be a column of a test table, which stores its values by meta type.
Q_DECLARE_METATYPE(Look)

class PicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Type 1 is an icon and type 2 a cursor. Sizes and depths run in step, one pair for each
    // image, in the order the file stores them.
    void filesAreLaidOutForWindows_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QList<int>>("depths");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("program icon")
            << kProgramIco << 1 << QList<QSize>{{32, 32}, {32, 32}} << QList<int>{8, 4} << QPoint();
        QTest::newRow("smiley icon")
            << kSmileyIco << 1 << QList<QSize>{{32, 32}, {16, 16}} << QList<int>{4, 4} << QPoint();
        QTest::newRow("arrow cursor")
            << kArrowCur << 2 << QList<QSize>{{32, 32}} << QList<int>{4} << QPoint(6, 7);
    }

    // Directory, bitmap headers, palettes and masks, field by field; the images
    // follow the directory one after the other.
    void filesAreLaidOutForWindows()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        QFETCH(QList<QSize>, sizes);
        QFETCH(QList<int>, depths);
        QFETCH(QPoint, hotSpot);
        const QByteArray file = contents(path);
        const Fields f{file};
        // The end of what has been accounted for so far. It starts behind the directory, 6 bytes
        // and 16 for each image: 38 for a file of two.
        qint64 end = 6 + 16 * sizes.size();
        QVERIFY(file.size() >= end);
        QCOMPARE(f.u16(0), 0);
        QCOMPARE(f.u16(2), type);
        QCOMPARE(f.u16(4), sizes.size());

        for (qsizetype image = 0; image < sizes.size(); ++image) {
            const qsizetype entry = 6 + 16 * image;
            const int width = sizes[image].width(), height = sizes[image].height(),
                      depth = depths[image];
            QCOMPARE(f.u8(entry), width);
            QCOMPARE(f.u8(entry + 1), height);
            // 16 for a 4-bit image. The 256 colours of an 8-bit one do not fit in a byte and are
            // stored as 0.
            QCOMPARE(f.u8(entry + 2), depth < 8 ? 1 << depth : 0);
            QCOMPARE(f.u8(entry + 3), 0);
            // The same two fields hold the hot spot in a cursor, and the colour planes and bits a
            // pixel in an icon.
            if (type == 2) {
                QCOMPARE(QPoint(f.u16(entry + 4), f.u16(entry + 6)), hotSpot);
            } else {
                QCOMPARE(f.u16(entry + 4), 1);
                QCOMPARE(f.u16(entry + 6), depth);
            }
            // Rows are padded to whole 32-bit words: 32 pixels at 4 bits take 16 bytes, and 16
            // mask bits take 4 bytes rather than 2.
            const int colourStride = (width * depth + 31) / 32 * 4,
                      maskStride = (width + 31) / 32 * 4;
            // Four bytes for each of the 2^depth entries, used or not: 64 at 4 bits, 1024 at 8.
            const int paletteSize = 4 << depth;
            // A 32 by 32 image at 4 bits comes to 40 + 64 + (16 + 4) * 32 = 744 bytes, and at 8
            // bits to 40 + 1024 + (32 + 4) * 32 = 2216.
            QCOMPARE(f.u32(entry + 8), 40 + paletteSize + (colourStride + maskStride) * height);
            const qint64 at = f.u32(entry + 12);
            // Neither a gap nor an overlap is allowed between an image and what precedes it.
            QCOMPARE(at, end);
            end += f.u32(entry + 8);
            // Has to hold before the header and the pixels are read, as the Fields accessors rely
            // on their caller for the bounds.
            QVERIFY(end <= file.size());

            QCOMPARE(f.u32(at), 40);
            QCOMPARE(f.u32(at + 4), width);
            QCOMPARE(f.u32(at + 8), 2 * height); // colour rows, then mask rows
            QCOMPARE(f.u16(at + 12), 1);
            QCOMPARE(f.u16(at + 14), depth);
            QCOMPARE(f.u32(at + 16), 0); // uncompressed

            const qint64 palette = at + 40, colours = palette + paletteSize;
            const qint64 mask = colours + colourStride * height;
            // Rows are stored from the bottom up, pixels from the high bits down.
            auto pixel = [&](qint64 rows, int stride, int bits, int x, int y) {
                // At 4 bits, x = 5 starts at bit 20, which is byte 2 and its low half, so the
                // shift is 8 - 4 - 4 = 0; x = 4 is the high half of the same byte, with a shift of
                // 4.
                const int bit = x * bits;
                const int byte = f.u8(rows + (height - 1 - y) * stride + bit / 8);
                return byte >> (8 - bits - bit % 8) & ((1 << bits) - 1);
            };
            int opaque = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // A mask bit of 0 marks an opaque pixel, whose colour may be anything; a bit
                    // of 1 keeps the screen.
                    if (!pixel(mask, maskStride, 1, x, y)) {
                        ++opaque;
                        continue;
                    }
                    // Windows XORs the colour onto the screen that the mask keeps.
                    const int index = pixel(colours, colourStride, depth, x, y);
                    // The fourth byte of a palette entry is no part of the colour and is masked
                    // off.
                    QCOMPARE(f.u32(palette + 4 * index) & 0xFFFFFF, 0);
                }
            }
            // A picture with nothing opaque in it would otherwise pass the loop above.
            QVERIFY(opaque > 0);
            // The drawings leave their four corners clear, so a mask stored inverted would show up
            // here.
            for (const QPoint corner : {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1),
                                        QPoint(width - 1, height - 1)})
                QVERIFY(pixel(mask, maskStride, 1, corner.x(), corner.y()));
        }
        // Nothing may follow the last image.
        QCOMPARE(end, file.size());
    }

    void iconsOfferTheirSizes_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QList<QSize>>("sizes");
        // The file holds two images of 32 by 32, but they differ only in depth and count as one
        // size.
        QTest::newRow("program") << pictures::programIcon() << QList<QSize>{{32, 32}};
        // The icon lists the small size first, although the file stores the large one first.
        QTest::newRow("smiley") << pictures::smileyIcon() << QList<QSize>{{16, 16}, {32, 32}};
    }

    void iconsOfferTheirSizes()
    {
        QFETCH(QIcon, icon);
        QFETCH(QList<QSize>, sizes);
        QCOMPARE(icon.availableSizes(), sizes);
    }

    // Points are picked at features of each drawing, so that a picture that is flipped, shifted or
    // has its colours swapped fails at a named spot.
    void iconsShowTheirDrawing_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<int>("size");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Look>("look");
        const QIcon smiley = pictures::smileyIcon(), program = pictures::programIcon();
        QTest::newRow("smiley 32, top left") << smiley << 32 << QPoint(0, 0) << Look::Transparent;
        QTest::newRow("smiley 32, bottom right")
            << smiley << 32 << QPoint(31, 31) << Look::Transparent;
        QTest::newRow("smiley 32, outline") << smiley << 32 << QPoint(1, 15) << Look::Black;
        QTest::newRow("smiley 32, middle") << smiley << 32 << QPoint(16, 16) << Look::Yellow;
        QTest::newRow("smiley 32, left eye") << smiley << 32 << QPoint(11, 10) << Look::Black;
        QTest::newRow("smiley 32, right eye") << smiley << 32 << QPoint(20, 10) << Look::Black;
        QTest::newRow("smiley 32, smile") << smiley << 32 << QPoint(15, 22) << Look::Black;
        QTest::newRow("smiley 32, tongue") << smiley << 32 << QPoint(14, 25) << Look::Red;
        QTest::newRow("smiley 16, top left") << smiley << 16 << QPoint(0, 0) << Look::Transparent;
        QTest::newRow("smiley 16, bottom right")
            << smiley << 16 << QPoint(15, 15) << Look::Transparent;
        QTest::newRow("smiley 16, middle") << smiley << 16 << QPoint(8, 7) << Look::Yellow;
        QTest::newRow("smiley 16, left eye") << smiley << 16 << QPoint(5, 4) << Look::Black;
        QTest::newRow("smiley 16, right eye") << smiley << 16 << QPoint(10, 4) << Look::Black;
        QTest::newRow("smiley 16, tongue") << smiley << 16 << QPoint(7, 12) << Look::Red;
        QTest::newRow("program, top left") << program << 32 << QPoint(0, 0) << Look::Transparent;
        QTest::newRow("program, bottom right")
            << program << 32 << QPoint(31, 31) << Look::Transparent;
        QTest::newRow("program, white of the eye") << program << 32 << QPoint(4, 17) << Look::White;
        QTest::newRow("program, iris") << program << 32 << QPoint(9, 17) << Look::Blue;
        QTest::newRow("program, face in the iris") << program << 32 << QPoint(15, 16) << Look::Skin;
    }

    void iconsShowTheirDrawing()
    {
        QFETCH(QIcon, icon);
        QFETCH(int, size);
        QFETCH(QPoint, at);
        QFETCH(Look, look);
        const QImage image = icon.pixmap(size).toImage();
        // Checked first, so that the point asked for below lies inside the image.
        QCOMPARE(image.size(), QSize(size, size));
        const QRgb pixel = image.pixel(at);
        QVERIFY2(looks(pixel, look), qPrintable(QColor::fromRgba(pixel).name(QColor::HexArgb)));
    }

    // The window icon is the deeper of two images of one size, as Windows and
    // Qt's reader choose: the 256-colour one, which must be the same shape as
    // its 16-colour twin.
    void programIconShowsItsDeeperImage()
    {
        // The file's first image is the 8-bit one and the second the 4-bit one, in the order the
        // layout test demands.
        QImageReader reader(kProgramIco);
        const QImage deep = premultiplied(reader.read());
        QVERIFY(reader.jumpToNextImage());
        const QImage shallow = premultiplied(reader.read());
        QCOMPARE(shallow.size(), deep.size());
        for (int y = 0; y < deep.height(); ++y)
            for (int x = 0; x < deep.width(); ++x)
                QCOMPARE(qAlpha(shallow.pixel(x, y)), qAlpha(deep.pixel(x, y)));
        QVERIFY(opaqueColours(shallow).size() <= 16);
        // The deeper image must really use more colours, or the comparison with the icon below
        // could not tell which of the two was taken.
        QVERIFY(opaqueColours(deep).size() > opaqueColours(shallow).size());
        QCOMPARE(premultiplied(pictures::programIcon().pixmap(32).toImage()), deep);
    }

    // The PNG made for the program and the image Qt loads from the icon file must agree pixel for
    // pixel.
    void programPngIsTheIcon()
    {
        const QImage png(QStringLiteral(NIROMAR_PROGRAM_PNG));
        QCOMPARE(png.size(), QSize(32, 32));
        QCOMPARE(premultiplied(png), premultiplied(QImage(kProgramIco)));
    }

    void iconsAreTheWindowsFilesImages_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("image");
        // The last column is the image's index in the file: the 32-pixel smiley comes first, the
        // 16-pixel one second.
        QTest::newRow("smiley 32") << pictures::smileyIcon() << kSmileyIco << 0;
        QTest::newRow("smiley 16") << pictures::smileyIcon() << kSmileyIco << 1;
    }

    // What the windows show is what Windows shows, read here by Qt's own reader.
    void iconsAreTheWindowsFilesImages()
    {
        QFETCH(QIcon, icon);
        QFETCH(QString, file);
        QFETCH(int, image);
        QImageReader reader(file);
        QVERIFY(reader.jumpToImage(image));
        const QImage drawn = premultiplied(reader.read());
        QCOMPARE(premultiplied(icon.pixmap(drawn.size()).toImage()), drawn);
    }

    void largeIconsEnlargeTheDrawing_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("side");
        for (const auto &[name, icon] :
             {std::pair(QStringLiteral("program"), pictures::programIcon()),
              std::pair(QStringLiteral("smiley"), pictures::smileyIcon())}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 64").arg(name))) << icon << 64 << 64;
            QTest::newRow(qPrintable(QStringLiteral("%1 128").arg(name))) << icon << 128 << 128;
            QTest::newRow(qPrintable(QStringLiteral("%1 256").arg(name))) << icon << 256 << 256;
            // 48 is not a whole multiple of 32, so the icon answers with the drawing at its own
            // size instead of a blended one.
            QTest::newRow(qPrintable(QStringLiteral("%1 48").arg(name))) << icon << 48 << 32;
            // 256 is the largest size given, even when more is asked for.
            QTest::newRow(qPrintable(QStringLiteral("%1 512").arg(name))) << icon << 512 << 256;
        }
    }

    // Every pixel of the 32-pixel drawing becomes a square of one colour, with
    // nothing blended at its edges.
    void largeIconsEnlargeTheDrawing()
    {
        QFETCH(QIcon, icon);
        QFETCH(int, asked);
        QFETCH(int, side);
        const QImage drawn = icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage large = icon.pixmap(asked).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(large.size(), QSize(side, side));
        // At a side of 64 the scale is 2, and the large pixel (5, 9) must equal the drawn pixel
        // (2, 4). At a side of 32 the scale is 1 and the two images must be the same.
        const int scale = side / 32;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                QCOMPARE(large.pixel(x, y), drawn.pixel(x / scale, y / scale));
    }

    // Asked for at twice the size on a screen of double density, for the title
    // bar and the task bar, an icon gives the drawing enlarged twice.
    void iconsServeDoubleDensity()
    {
        const QIcon icon = pictures::smileyIcon();
        const QPixmap sharp = icon.pixmap(QSize(32, 32), 2.0);
        // A pixmap's size counts device pixels: 32 at a ratio of 2 make 64.
        QCOMPARE(sharp.size(), QSize(64, 64));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QImage image = sharp.toImage();
        // The enlarged image is then compared as a plain one of 64 pixels a side, without the
        // density it was asked for.
        image.setDevicePixelRatio(1.0);
        QCOMPARE(image, icon.pixmap(64).toImage());
    }

    // The tip is the hot spot: nothing of the arrow lies above or left of it,
    // and it is drawn in greys, not only black and white.
    void arrowPointsWithItsTip()
    {
        const QCursor cursor = pictures::arrowCursor();
        // The same point as in the cursor file, so the program and Windows click at the same pixel
        // of the arrow.
        QCOMPARE(cursor.hotSpot(), QPoint(6, 7));
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(premultiplied(image), premultiplied(QImage(kArrowCur)));
        QCOMPARE(image.size(), QSize(32, 32));
        // The tip itself must be drawn, or the limits checked below would also hold for an arrow
        // standing further off.
        QCOMPARE(qAlpha(image.pixel(cursor.hotSpot())), 255);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // A transparent pixel shows no colour, so neither its place nor its shade matters.
                if (qAlpha(pixel) == 0)
                    continue;
                QVERIFY2(x >= 6 && y >= 7,
                         qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
                QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
            }
        }
        const QSet<QRgb> greys = opaqueColours(image);
        QVERIFY(greys.contains(qRgb(0, 0, 0)));
        QVERIFY(greys.contains(qRgb(255, 255, 255)));
        // Black, white and at least two greys between them.
        QVERIFY(greys.size() >= 4);
    }
};

// moc's output is included below, because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"

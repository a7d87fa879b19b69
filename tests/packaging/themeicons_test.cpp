// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon as an installed desktop theme holds it: at every size it is
// drawn in, and as SVG rendered at those sizes, it shows the pixels of the
// drawing in the picture's text, each as a square. The theme's folder is given
// in NIROMAR_ICON_THEME by the install and package tests.
#include "assets/icongen.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// The drawing's first image, pixel by pixel, read from the text alone.
QImage drawing()
{
    QFile file(QStringLiteral(NIROMAR_PROGRAM_SOURCE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const icongen::Image image = icongen::parse(file.readAll().toStdString()).images.front();
    QImage result(image.width, image.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto at = static_cast<std::size_t>(y * image.width + x);
            const icongen::Rgb rgb = image.palette[image.pixels[at]];
            result.setPixel(x, y, image.transparent[at] ? 0 : qRgb(rgb.red, rgb.green, rgb.blue));
        }
    }
    return result;
}

QString themeFile(const QString &folder, const QString &suffix)
{
    return qEnvironmentVariable("NIROMAR_ICON_THEME") + u'/' + folder + QStringLiteral("/apps/")
           + QStringLiteral(NIROMAR_APP_ID) + suffix;
}

} // namespace

class ThemeIconsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("NIROMAR_ICON_THEME"), "NIROMAR_ICON_THEME is not set");
        source = drawing();
        QCOMPARE(source.size(), QSize(32, 32));
    }

    void sizes_data()
    {
        QTest::addColumn<int>("side");
        for (const int side : {32, 64, 128, 256})
            QTest::addRow("%d", side) << side;
    }

    void sizes()
    {
        QFETCH(int, side);
        const QImage expected =
            source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);

        const QString png = themeFile(QStringLiteral("%1x%1").arg(side), QStringLiteral(".png"));
        const QImage image(png, "PNG");
        QVERIFY2(!image.isNull(), qPrintable(png + u" is missing or no PNG"));
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);

        QSvgRenderer svg(themeFile(QStringLiteral("scalable"), QStringLiteral(".svg")));
        QVERIFY2(svg.isValid(), "the scalable icon is missing or no SVG");
        QImage rendered(side, side, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        svg.render(&painter);
        painter.end();
        QCOMPARE(rendered, expected);
    }

private:
    QImage source;
};

QTEST_MAIN(ThemeIconsTest)
#include "themeicons_test.moc"

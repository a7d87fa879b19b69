// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include "assets/icongen.h"

#include <QCoreApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <map>

namespace pictures {
namespace {

constexpr int kLargestIcon = 256;

// The picture as drawn in its text, which is built into the program.
icongen::Picture parsed(const QString &name)
{
    QFile file(QStringLiteral(":/pictures/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the picture %s is missing from the program's resources", qPrintable(name));
    const QByteArray text = file.readAll();
    return icongen::parse(std::string_view(text.constData(), std::size_t(text.size())));
}

QImage image(const icongen::Image &drawn)
{
    QImage image(drawn.width, drawn.height, QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < drawn.width; ++x) {
            const std::size_t at = std::size_t(y * drawn.width + x);
            const icongen::Rgb colour = drawn.palette[drawn.pixels[at]];
            line[x] = drawn.transparent[at] ? 0 : qRgb(colour.red, colour.green, colour.blue);
        }
    }
    return image;
}

// One image a size, the one with the most colours where a size is drawn twice.
std::map<int, QImage> imagesBySide(const icongen::Picture &picture)
{
    std::map<int, const icongen::Image *> deepest;
    for (const icongen::Image &drawn : picture.images) {
        const icongen::Image *&kept = deepest[drawn.width];
        if (!kept || drawn.bitsPerPixel > kept->bitsPerPixel)
            kept = &drawn;
    }
    std::map<int, QImage> images;
    for (const auto &[side, drawn] : deepest)
        images.emplace(side, image(*drawn));
    return images;
}

// An icon drawn square in one or more sizes. Larger sizes, for task bars and
// screens of high density, enlarge the largest drawing a whole number of times,
// up to 256 pixels, every pixel a square.
class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(std::map<int, QImage> drawings)
        : m_drawings(std::move(drawings))
    {
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("niromar-drawn"); }

    // Only the drawn sizes: a window system sends every size offered to the
    // window manager with each window, which costs milliseconds a window for
    // the large ones. Asked for at a higher density, the drawn sizes come
    // enlarged.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto &[side, drawing] : m_drawings)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = sideFor(size);
        return {side, side};
    }

    // The same in every mode: the pictures serve as window icons only.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = sideFor(size);
        const auto drawing = drawingFor(side);
        if (drawing->first == side)
            return QPixmap::fromImage(drawing->second);
        return QPixmap::fromImage(drawing->second.scaled(
            side, side, Qt::IgnoreAspectRatio,
            side > drawing->first ? Qt::FastTransformation : Qt::SmoothTransformation));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    int largestSide() const { return m_drawings.rbegin()->first; }

    // The largest side that fits the size: a drawn one, or a whole multiple of
    // the largest drawing; below the smallest drawing, the size itself.
    int sideFor(const QSize &size) const
    {
        const int wanted = std::min({size.width(), size.height(), kLargestIcon});
        if (wanted >= largestSide())
            return wanted / largestSide() * largestSide();
        const auto drawn = m_drawings.upper_bound(wanted);
        return drawn == m_drawings.begin() ? std::max(wanted, 1) : std::prev(drawn)->first;
    }

    // The drawing a side is made from: the largest not larger than it, or the smallest.
    std::map<int, QImage>::const_iterator drawingFor(int side) const
    {
        const auto above = m_drawings.upper_bound(side);
        return above == m_drawings.begin() ? above : std::prev(above);
    }

    std::map<int, QImage> m_drawings;
};

QIcon icon(const QString &name)
{
    return QIcon(new DrawnIconEngine(imagesBySide(parsed(name))));
}

QCursor cursor(const QString &name)
{
#ifdef Q_OS_WASM
    // Qt's web platform takes no picture for a pointer. The page draws this one
    // wherever the program asks for the link pointer, which it uses nowhere else.
    Q_UNUSED(name);
    return QCursor(Qt::DragLinkCursor);
#else
    const icongen::Picture picture = parsed(name);
    const icongen::HotSpot hotSpot = picture.hotSpot.value_or(icongen::HotSpot{});
    return QCursor(QPixmap::fromImage(image(picture.images.front())), hotSpot.x, hotSpot.y);
#endif
}

// The pictures, decoded once for the whole run: the result window is built
// anew after every close from its title bar. They go with the application,
// before the window system they were decoded for.
struct Decoded : QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const QIcon program = icon(QStringLiteral("program"));
    const QIcon smiley = icon(QStringLiteral("smiley"));
    const QCursor arrow = cursor(QStringLiteral("arrow"));
};

const Decoded &decoded()
{
    static QPointer<Decoded> pictures;
    if (!pictures)
        pictures = new Decoded(QCoreApplication::instance());
    return *pictures;
}

} // namespace

QIcon programIcon()
{
    return decoded().program;
}

QIcon smileyIcon()
{
    return decoded().smiley;
}

QCursor arrowCursor()
{
    return decoded().arrow;
}

} // namespace pictures

#include "pictures.moc"

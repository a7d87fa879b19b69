// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textfit.h"

#include <QCache>
#include <QFontInfo>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace textfit {
namespace {

constexpr qreal kSmallestSize = 4.0;
constexpr qreal kSizeStep = 0.25;
// The ink keeps this clear of the box's edges, in pixels.
constexpr qreal kMargin = 1.0;
// Lines keep at least this much of the font's size between their inks, and
// their baselines at least an em apart, however the letters interlock.
constexpr qreal kLineGap = 0.08;

int g_layoutsMade = 0;

Qt::LayoutDirection direction(int flags)
{
    if (flags & Qt::TextForceRightToLeft)
        return Qt::RightToLeft;
    if (flags & Qt::TextForceLeftToRight)
        return Qt::LeftToRight;
    return Qt::LayoutDirectionAuto;
}

// Every glyph's ink in a run, about its line's baseline at x = 0.
QList<QRectF> glyphInk(const QGlyphRun &run, qreal baseline)
{
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QList<QRectF> ink;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QRectF rect = font.boundingRect(glyphs[i]);
        if (!rect.isEmpty())
            ink.append(rect.translated(positions[i] - QPointF(0, baseline)));
    }
    return ink;
}

QRectF united(const QList<QRectF> &rects)
{
    QRectF all;
    for (const QRectF &rect : rects)
        all |= rect;
    return all;
}

// How far below the upper line's baseline the lower one's must be for no glyph
// of the one to come within gap of a glyph of the other above or below it.
qreal baselineDistance(const QList<QRectF> &upper, const QList<QRectF> &lower, qreal gap)
{
    qreal distance = 0;
    for (const QRectF &above : upper) {
        for (const QRectF &below : lower) {
            if (above.right() + gap > below.left() && below.right() + gap > above.left())
                distance = std::max(distance, above.bottom() - below.top() + gap);
        }
    }
    return distance;
}

struct Key {
    QString font;
    QString text;
    QRectF box;
    int flags;
    bool operator==(const Key &) const = default;
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.box.x(), key.box.y(), key.box.width(),
                      key.box.height(), key.flags);
}

} // namespace

Layout::Layout(const QFont &font, const Text &text)
{
    ++g_layoutsMade;
    QString shown = text.text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setTextDirection(direction(text.flags));
    option.setWrapMode((text.flags & Qt::TextWordWrap) ? QTextOption::WordWrap
                                                       : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal width = text.box.width() - 2 * kMargin;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();

    const qreal em = QFontInfo(font).pixelSize();
    const qreal gap = std::max(kMargin, em * kLineGap);
    const int horizontal = text.flags & Qt::AlignHorizontal_Mask;
    QList<QRectF> previous;
    qreal baseline = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine textLine = layout.lineAt(i);
        Line line;
        line.runs = textLine.glyphRuns();
        QList<QRectF> ink;
        for (const QGlyphRun &run : std::as_const(line.runs))
            ink.append(glyphInk(run, textLine.y() + textLine.ascent()));
        if (ink.isEmpty())
            continue; // a line of spaces only
        const QRectF lineInk = united(ink);
        // Each line stands by its ink, so that trailing spaces move none of them.
        qreal dx = 0;
        if (horizontal & Qt::AlignRight)
            dx = std::floor(text.box.right() - kMargin - lineInk.right());
        else if (horizontal & Qt::AlignHCenter)
            dx = std::round(text.box.center().x() - lineInk.center().x());
        else
            dx = std::ceil(text.box.left() + kMargin - lineInk.left());
        for (QRectF &rect : ink)
            rect.translate(dx, 0);
        if (!previous.isEmpty())
            baseline += std::ceil(std::max(em, baselineDistance(previous, ink, gap)));
        previous = ink; // about its own baseline, as the next line's is
        for (QRectF &rect : ink)
            rect.translate(0, baseline);
        line.offset = QPointF(dx, baseline - textLine.y() - textLine.ascent());
        line.glyphInk = ink;
        line.ink = united(ink);
        m_ink |= line.ink;
        m_lines.append(line);
    }
    if (m_lines.isEmpty())
        return;

    // The block stands at the box's top or in its middle.
    const QRectF inner = text.box.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const qreal dy = (text.flags & Qt::AlignVCenter)
                         ? std::round(inner.center().y() - m_ink.center().y())
                         : std::ceil(inner.top() - m_ink.top());
    for (Line &line : m_lines) {
        line.offset.ry() += dy;
        line.ink.translate(0, dy);
        for (QRectF &rect : line.glyphInk)
            rect.translate(0, dy);
    }
    m_ink.translate(0, dy);
    m_fits = inner.contains(m_ink);
}

void Layout::draw(QPainter &painter) const
{
    for (const Line &line : m_lines) {
        for (const QGlyphRun &run : line.runs)
            painter.drawGlyphRun(line.offset, run);
    }
}

const Layout &layout(const QFont &font, const Text &text)
{
    // Windows fit and draw the same few texts in the same boxes over and over.
    static QCache<Key, Layout> layouts(4000);
    const Key key{font.key(), text.text, text.box, text.flags};
    if (Layout *known = layouts.object(key))
        return *known;
    auto *made = new Layout(font, text);
    layouts.insert(key, made);
    return *made;
}

QRectF draw(QPainter &painter, const QFont &font, const Text &text)
{
    const Layout &laidOut = layout(font, text);
    laidOut.draw(painter);
    return laidOut.ink();
}

QFont fitted(QFont font, const QList<Text> &texts)
{
    const auto fits = [&](qreal points) {
        font.setPointSizeF(points);
        return std::all_of(texts.begin(), texts.end(),
                           [&](const Text &text) { return layout(font, text).fits(); });
    };
    // Down from the design size a quarter point at a time: lines wrap and
    // interlock differently at every size, so a size may fit where a smaller
    // one does not, and halving the range could miss the largest.
    for (qreal size = font.pointSizeF(); size > kSmallestSize; size -= kSizeStep) {
        if (fits(size))
            return font;
    }
    font.setPointSizeF(kSmallestSize);
    return font;
}

int layoutsMade()
{
    return g_layoutsMade;
}

} // namespace textfit

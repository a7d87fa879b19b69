// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textfit.h"

#include <QCache>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace textfit {
namespace {

constexpr qreal kSmallestSize = 4.0;
constexpr qreal kSizeStep = 0.25;
// A pixel: the least room between lines, and what a line is narrowed by to drop its last word.
constexpr qreal kPixel = 1.0;
// Lines keep at least this much of the font's size between their inks, however
// the letters interlock.
constexpr qreal kLineGap = 0.08;

int g_layoutsMade = 0;

// The whole pixel size Qt draws font at, read off the engine that lays out an
// Arabic letter in it, the engine the texts are laid out in. Asking the font
// itself (QFontInfo, QRawFont::fromFont) makes another engine, with a
// fontconfig match over every installed face, that nothing here draws in.
qreal pixelSize(const QFont &font)
{
    QTextLayout letter(QStringLiteral("\u0627"), font);
    letter.beginLayout();
    letter.createLine();
    letter.endLayout();
    return letter.glyphRuns().constFirst().rawFont().pixelSize();
}

Qt::LayoutDirection direction(int flags)
{
    if (flags & Qt::TextForceRightToLeft)
        return Qt::RightToLeft;
    if (flags & Qt::TextForceLeftToRight)
        return Qt::LeftToRight;
    return Qt::LayoutDirectionAuto;
}

// Where a face has no bold of its own, Qt draws a bold text in it emboldened by
// FreeType, which grows each outline as its metrics do not say: measured, by up
// to a twelfth of the pixel size on every side (twice FreeType's strength).
// Qt emboldens a face that is not bold by its own weight, below 64 pixels.
qreal emboldening(const QRawFont &font)
{
    constexpr qreal kLargestEmboldened = 64, kGrowth = 12;
    if (font.weight() < QFont::Bold || font.pixelSize() >= kLargestEmboldened)
        return 0;
    // The OS/2 table's usWeightClass, big-endian, at byte 4.
    const QByteArray os2 = font.fontTable("OS/2");
    if (os2.size() < 6 || (uchar(os2[4]) << 8 | uchar(os2[5])) >= QFont::Bold)
        return 0;
    return std::ceil(font.pixelSize() / kGrowth);
}

// Every glyph's ink in a run, about its line's baseline at x = 0.
QList<QRectF> glyphInk(const QGlyphRun &run, qreal baseline)
{
    const QRawFont font = run.rawFont();
    const qreal grown = emboldening(font);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QList<QRectF> ink;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QRectF rect = font.boundingRect(glyphs[i]);
        if (!rect.isEmpty())
            ink.append(rect.adjusted(-grown, -grown, grown, grown)
                           .translated(positions[i] - QPointF(0, baseline)));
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

// Marks that belong to the word before them, even after a space.
bool belongsToWordBefore(QChar c)
{
    return QStringView(u"\u060C,.:\u061B\u061F!)").contains(c);
}

// Whether a line that begins at start would begin with such a mark.
bool beginsWithMark(const QString &text, qsizetype start)
{
    return start < text.size() && belongsToWordBefore(text[start]);
}

// Narrows a line until its last word drops to the next; false where it holds one word.
bool dropLastWord(QTextLine &line)
{
    const int length = line.textLength();
    line.setLineWidth(line.naturalTextWidth() - kPixel);
    return line.textLength() != length;
}

// A line of the layout that is to end words early, and how many.
struct Shortened {
    int line = -1;
    int words = 0;
};

// Breaks the text into lines of width, the shortened one by its words. Where
// the next line would begin with a mark, the word it belongs to goes down
// with it. False where a line holds too few words for either.
bool breakLines(QTextLayout &layout, const QString &shown, qreal width, Shortened shortened = {})
{
    bool wellBroken = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        for (int i = 0; line.lineNumber() == shortened.line && i < shortened.words; ++i)
            wellBroken = wellBroken && dropLastWord(line);
        while (wellBroken && beginsWithMark(shown, line.textStart() + line.textLength()))
            wellBroken = dropLastWord(line); // one word alone: the text wants a narrower size
    }
    layout.endLayout();
    return wellBroken;
}

// The words a line holds: what stands between its spaces with a letter in it.
int wordsOn(const QTextLine &line, const QString &shown)
{
    const QStringList parts =
        shown.mid(line.textStart(), line.textLength()).split(u' ', Qt::SkipEmptyParts);
    return int(std::count_if(parts.begin(), parts.end(), [](const QString &part) {
        return std::any_of(part.begin(), part.end(), [](QChar c) { return c.isLetter(); });
    }));
}

struct Key {
    QString font;
    QString text;
    QRectF box;
    int flags;
    qreal margin;
    qreal lineStep;
    bool wholeLastLine;
    bool operator==(const Key &) const = default;
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.box.x(), key.box.y(), key.box.width(),
                      key.box.height(), key.flags, key.margin, key.lineStep, key.wholeLastLine);
}

Text onItsOwnStep(Text text)
{
    text.lineStep = 0;
    return text;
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
    const qreal width = text.box.width() - 2 * text.margin;
    const qreal gap = std::max(kPixel, pixelSize(font) * kLineGap);
    place(layout, text, gap, breakLines(layout, shown, width));
    const int lines = layout.lineCount();
    // A paragraph that fits with one word on its last line takes more of the
    // line above down to it, as few words as do: on as many lines, or on one
    // more where the box holds them; as it was where neither fits.
    if (!text.wholeLastLine || !m_fits || lines < 2 || wordsOn(layout.lineAt(lines - 1), shown) > 1)
        return;
    int oneMore = 0;
    for (int drop = 1; breakLines(layout, shown, width, {lines - 2, drop}); ++drop) {
        const int now = layout.lineCount();
        if (now > lines + 1)
            break;
        if (wordsOn(layout.lineAt(now - 1), shown) < 2)
            continue;
        if (now == lines) {
            place(layout, text, gap, true);
            if (m_fits)
                return;
        } else if (!oneMore) {
            oneMore = drop;
        }
    }
    if (oneMore) {
        place(layout, text, gap, breakLines(layout, shown, width, {lines - 2, oneMore}));
        if (m_fits)
            return;
    }
    place(layout, text, gap, breakLines(layout, shown, width));
}

void Layout::place(const QTextLayout &layout, const Text &text, qreal gap, bool wellBroken)
{
    m_lines.clear();
    m_ink = QRectF();
    m_baselineStep = 0;
    m_neededStep = 0;
    m_fits = false;
    const int horizontal = text.flags & Qt::AlignHorizontal_Mask;
    // Each line's glyphs about its own baseline, placed across the box by its
    // ink, so that trailing spaces move none of them.
    QList<QList<QRectF>> inks;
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
        qreal dx = 0;
        if (horizontal & Qt::AlignRight)
            dx = std::floor(text.box.right() - text.margin - lineInk.right());
        else if (horizontal & Qt::AlignHCenter)
            dx = std::round(text.box.center().x() - lineInk.center().x());
        else
            dx = std::ceil(text.box.left() + text.margin - lineInk.left());
        for (QRectF &rect : ink)
            rect.translate(dx, 0);
        if (!inks.isEmpty())
            m_baselineStep = std::max(m_baselineStep, baselineDistance(inks.last(), ink, gap));
        inks.append(ink);
        line.offset = QPointF(dx, -textLine.y() - textLine.ascent());
        m_lines.append(line);
    }
    if (m_lines.isEmpty())
        return;

    // One step for the whole paragraph, so that its lines read evenly, and
    // for the texts that stand with it.
    m_neededStep = std::ceil(m_baselineStep);
    m_baselineStep = m_lines.size() > 1 ? std::max(m_neededStep, text.lineStep) : 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        Line &line = m_lines[i];
        const qreal baseline = i * m_baselineStep;
        line.baseline = baseline;
        line.offset.ry() += baseline;
        line.glyphInk = inks[i];
        for (QRectF &rect : line.glyphInk)
            rect.translate(0, baseline);
        line.ink = united(line.glyphInk);
        m_ink |= line.ink;
    }

    // The block stands at the box's top or in its middle.
    const QRectF inner = text.box.adjusted(text.margin, text.margin, -text.margin, -text.margin);
    const qreal dy = (text.flags & Qt::AlignVCenter)
                         ? std::round(inner.center().y() - m_ink.center().y())
                         : std::ceil(inner.top() - m_ink.top());
    for (Line &line : m_lines) {
        line.offset.ry() += dy;
        line.baseline += dy;
        line.ink.translate(0, dy);
        for (QRectF &rect : line.glyphInk)
            rect.translate(0, dy);
    }
    m_ink.translate(0, dy);
    m_fits = wellBroken && inner.contains(m_ink);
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
    const auto known = [&](const Text &text) -> const Layout & {
        const Key key{font.key(),  text.text,     text.box,          text.flags,
                      text.margin, text.lineStep, text.wholeLastLine};
        if (Layout *found = layouts.object(key))
            return *found;
        auto *made = new Layout(font, text);
        layouts.insert(key, made);
        return *made;
    };
    if (text.lineStep == 0)
        return known(text);
    // A text whose lines need no less, or that has one line, stands as it would alone.
    const Layout &alone = known(onItsOwnStep(text));
    if (alone.lines().size() < 2 || alone.neededStep() >= text.lineStep)
        return alone;
    return known(text);
}

QRectF draw(QPainter &painter, const QFont &font, const Text &text)
{
    const Layout &laidOut = layout(font, text);
    laidOut.draw(painter);
    return laidOut.ink();
}

qreal sharedLineStep(const QFont &font, const QList<Text> &texts)
{
    qreal step = 0;
    for (const Text &text : texts)
        step = std::max(step, layout(font, onItsOwnStep(text)).neededStep());
    return step;
}

QFont fitted(QFont font, const QList<Text> &texts)
{
    const auto fits = [&](qreal points) {
        font.setPointSizeF(points);
        const qreal step = sharedLineStep(font, texts);
        return std::all_of(texts.begin(), texts.end(), [&](Text text) {
            text.lineStep = step;
            return layout(font, text).fits();
        });
    };
    // Down from the design size a quarter point at a time: lines wrap and
    // interlock differently at every size, so a size may fit where a smaller
    // one does not, and halving the range could miss the largest. Qt draws a
    // point size in a font engine of its nearest whole pixel size, so that
    // sizes which come to the engine just tried lay out as it did, and are
    // passed over.
    qreal triedPixels = -1;
    for (qreal size = font.pointSizeF(); size > kSmallestSize; size -= kSizeStep) {
        font.setPointSizeF(size);
        const qreal pixels = pixelSize(font);
        if (pixels == triedPixels)
            continue;
        triedPixels = pixels;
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

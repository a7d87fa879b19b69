// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts fitted to their boxes by their ink, the pixels the glyphs cover, rather
// than by the font's line box: Arabic faces reserve room above and below for
// marks that most texts never use, so a text whose letters fit a small box
// would otherwise be drawn smaller than it needs to be. A text is laid out at
// the box's width, its lines stacked by their ink with a small gap between
// them (they may interlock, never touch) and its ink block placed in the box as
// the flags say; it fits when that block keeps its margin clear of every edge.
// The lines stand on one regular baseline step, the smallest at which no two
// neighbouring lines' marks come near each other, and no line begins with a
// mark that belongs to the word before it, such as a comma after a space.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>

class QPainter;
class QTextLayout;

namespace textfit {

// A text, its box and how it is placed there: Qt::AlignmentFlag for where its
// ink stands, Qt::TextWordWrap to wrap at the box's width, and
// Qt::TextForceRightToLeft or Qt::TextForceLeftToRight for the base direction.
struct Text {
    QString text;
    QRectF box;
    int flags;
    // How far, in pixels, the ink keeps clear of the box's edges: 0 where the
    // box itself is the limit.
    qreal margin = 1.0;
    // The least distance between its lines' baselines, in pixels: like texts
    // that stand together share the step the most crowded of them needs.
    qreal lineStep = 0;
    // Whether a last line of one word takes another from the line above where
    // the box allows: for paragraphs.
    bool wholeLastLine = false;
};

// A text laid out in one font and placed in its box.
class Layout {
public:
    Layout(const QFont &font, const Text &text);

    struct Line {
        QList<QGlyphRun> runs;
        QPointF offset;         // where the runs are drawn
        qreal baseline = 0;     // in the box
        QList<QRectF> glyphInk; // every glyph's ink, placed
        QRectF ink;
    };
    const QList<Line> &lines() const { return m_lines; }
    // The ink of the whole text as placed in the box.
    QRectF ink() const { return m_ink; }
    // Whether the ink keeps clear of the box's edges and no line begins with
    // a mark that belongs to the line before.
    bool fits() const { return m_fits; }
    // The distance between neighbouring lines' baselines; 0 for one line.
    qreal baselineStep() const { return m_baselineStep; }
    // The least step at which no two neighbouring lines' marks come near.
    qreal neededStep() const { return m_neededStep; }

    void draw(QPainter &painter) const;

private:
    // Stacks the lines layout was broken into and places them in the box.
    void place(const QTextLayout &layout, const Text &text, qreal gap, bool wellBroken);

    QList<Line> m_lines;
    QRectF m_ink;
    qreal m_baselineStep = 0;
    qreal m_neededStep = 0;
    bool m_fits = false;
};

// The layout of text in font; the same text, font and box are laid out once.
// The reference holds until the next call lays out another text.
const Layout &layout(const QFont &font, const Text &text);
// Draws text in font as it was fitted, and returns where its ink went.
QRectF draw(QPainter &painter, const QFont &font, const Text &text);

// One size for like texts that stand together: the largest quarter point, up
// to the font's own size, at which every text fits its box with its lines on
// their shared step, so that where one shrinks all shrink with it; the
// smallest size, 4 points, where none fits.
QFont fitted(QFont font, const QList<Text> &texts);
// The one baseline step of like texts in font: the least at which no two
// neighbouring lines' marks come near in any of them; 0 where each is one line.
qreal sharedLineStep(const QFont &font, const QList<Text> &texts);

// Gives widgets that stand together the one font, fitted to all their
// captions; each widget offers caption() and draws it in its font, and where
// it offers setLineStep(), on the one line step too.
template<typename Widget>
void fitTogether(const QList<Widget *> &widgets, const QFont &font)
{
    QList<Text> texts;
    for (const Widget *widget : widgets)
        texts.append(widget->caption());
    const QFont shared = fitted(font, texts);
    const qreal step = sharedLineStep(shared, texts);
    for (Widget *widget : widgets) {
        widget->setFont(shared);
        if constexpr (requires { widget->setLineStep(step); })
            widget->setLineStep(step);
    }
}

// How many texts have been laid out so far: the one way to tell from outside
// (the tests) that a size once fitted is remembered, not fitted again.
int layoutsMade();

} // namespace textfit

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps a window of fixed size and place whole within reach on small or scaled
// screens. Where the screen's available area holds the window, nothing changes.
// Where it does not, the window moves only as far as it must to come into that
// area; where it is larger than the area, it shrinks to it and its client area
// scrolls, with scroll bars, the mouse wheel and a finger dragged across it
// (with a flick's momentum, as on phones), so that every control can still be
// reached. As the texts read right to left, the vertical bar stands on the
// left and the view opens at the right-hand end, where the lines start. It
// follows the window onto other screens, and screens that change their size or
// scale while the program runs, and
// scrolls a control into view when the keyboard's focus moves to it.
// A window may also lay its content out anew for the screen it is on
// (setLayout): then its content is whatever size that gives, and a content
// narrower than the design fills the screen.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <functional>

class QScreen;
class QScrollEvent;
class QScrollPrepareEvent;
class QScrollBar;
class QTouchEvent;
class QWheelEvent;
class QWidget;

class ScreenFit : public QObject {
    Q_OBJECT

public:
    // For window, whose client area was designed at its present size.
    explicit ScreenFit(QWidget *window);

    // Lays the window's content out for room, the size its client area may
    // take on the screen, and gives the content's size.
    using Layout = std::function<QSize(const QSize &room)>;
    // From then on, whenever the window is fitted, its content is laid out
    // first; where the content is taller than the room, again less the
    // vertical bar's width, so that it need not scroll sideways.
    void setLayout(Layout layout) { m_layOut = std::move(layout); }
    // A widget that stands across the window's top while it is shown, above
    // the content, which scrolls under it; its height is its height for the
    // window's width.
    void setHeader(QWidget *header) { m_headerWidget = header; }

    // How far the client area is scrolled from its top-left corner: what a
    // drag or a wheel turn did, as the tests see it.
    QPoint scrolled() const { return m_scrolled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void layOut(QSize room);
    int headerHeight(int width) const;
    void placeHeader();
    void unscroll();
    QWidget *topOfView() const;
    void showFocus(QWidget *before, QWidget *now);
    void watch(QScreen *screen);
    bool wheel(const QWheelEvent &event);
    // The part of the window that shows the client area, beside the bars.
    QRect viewRect() const;
    void placeScrollBars();
    void scrollTo(QPoint offset, int viewLeft);
    bool touch(QTouchEvent *event);
    void tap(QPoint at);
    bool prepareDrag(QScrollPrepareEvent *event);
    void followDrag(QScrollEvent *event);

    QWidget *m_window;
    QSize m_design; // the content's size: the design's, or as laid out for the screen
    QSize m_drawn;  // the design's own
    Layout m_layOut;
    QWidget *m_headerWidget = nullptr;
    int m_header = 0; // its height
    QPoint m_place;   // where the window stood before its content was laid out narrower
    QScreen *m_screen = nullptr;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;
    QWidget *m_corner = nullptr; // between the two bars
    // Which bars the window needs on its screen.
    bool m_down = false;
    bool m_across = false;
    QPoint m_scrolled;
    QPoint m_origin; // where the client area's top-left corner stands
    // A finger on the client area: pressed, dragging it, or stopping a flick.
    enum class Touch { Pressed, Dragging, Stopping };
    Touch m_touch = Touch::Pressed;
    QPointF m_touchStart;
};

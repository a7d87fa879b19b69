// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps a window of fixed size and place whole within reach on small or scaled
// screens. Where the screen's available area holds the window, nothing changes.
// Where it does not, the window moves only as far as it must to come into that
// area; where it is larger than the area, it shrinks to it and its client area
// scrolls, with scroll bars and the mouse wheel, so that every control can
// still be reached with the mouse. It follows the window onto other screens,
// and screens that change their size or scale while the program runs, and
// scrolls a control into view when the keyboard's focus moves to it.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

class QScreen;
class QScrollBar;
class QWidget;

class ScreenFit : public QObject {
    Q_OBJECT

public:
    // For window, whose client area was designed at its present size.
    explicit ScreenFit(QWidget *window);

    // How far the client area is scrolled from its top-left corner.
    QPoint scrolled() const { return m_scrolled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void showFocus(QWidget *before, QWidget *now);
    void watch(QScreen *screen);
    void placeScrollBars();
    void scrollTo(QPoint offset);

    QWidget *m_window;
    QSize m_design;
    QScreen *m_screen = nullptr;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;
    QPoint m_scrolled;
};

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// User input as the platform delivers it: through the window system, which
// drops input to a window that a modal window blocks. QTest's own QWindow
// overloads take the same path but then process pending events between press
// and release, which would run a test's queued steps in the middle of a click.
#pragma once

#include <QGuiApplication>
#include <QTest> // declares the window system's entry points, qt_handleMouseEvent and qt_handleKeyEvent
#include <QWidget>
#include <QWindow>

namespace userinput {

// Whether the window system drops input to window: another window is modal.
inline bool blocked(const QWidget *window)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    return modal && modal != window->windowHandle();
}

// A left click at pos, in widget's coordinates, on widget's top-level window.
inline void click(QWidget *widget, QPoint pos)
{
    static int timestamp = 0;
    // Far enough apart never to make a double click.
    timestamp += 1000;
    QWindow *window = widget->window()->windowHandle();
    const QPoint local = widget->mapTo(widget->window(), pos);
    const QPointF global = window->mapToGlobal(local);
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, {}, timestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, {}, timestamp + 1);
}

// Presses and releases key, as typed into window.
inline void key(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QWindow *native = window->windowHandle();
    qt_handleKeyEvent(native, QEvent::KeyPress, key, modifiers, text, false, 1);
    qt_handleKeyEvent(native, QEvent::KeyRelease, key, modifiers, text, false, 1);
}

} // namespace userinput

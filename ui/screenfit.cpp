// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// How far an arrow of a scroll bar, or a turn of the wheel, moves the client area.
constexpr int kScrollStep = 20;

// The window manager's frame, once the window has one; before that, a title
// bar and borders as most desktops draw them.
QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame == client)
        return {4, 23, 4, 4};
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

} // namespace

ScreenFit::ScreenFit(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_design(window->size())
{
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &ScreenFit::showFocus);
}

void ScreenFit::showFocus(QWidget *, QWidget *now)
{
    // The keyboard's focus moving to a control out of view scrolls it into view.
    if (!now || !m_vertical || now->window() != m_window || now == m_window)
        return;
    const QRect control(now->mapTo(m_window, QPoint()), now->size());
    const QRect view(0, 0, m_vertical->isVisible() ? m_vertical->x() : m_window->width(),
                     m_horizontal->isVisible() ? m_horizontal->y() : m_window->height());
    if (view.contains(control))
        return;
    const auto follow = [](QScrollBar *bar, int low, int high, int viewLow, int viewHigh) {
        if (high > viewHigh)
            bar->setValue(bar->value() + std::min(high - viewHigh, low - viewLow));
        else if (low < viewLow)
            bar->setValue(bar->value() - (viewLow - low));
    };
    follow(m_horizontal, control.left(), control.right(), view.left(), view.right());
    follow(m_vertical, control.top(), control.bottom(), view.top(), view.bottom());
}

bool ScreenFit::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow *handle = m_window->windowHandle()) {
            connect(handle, &QWindow::screenChanged, this, &ScreenFit::watch, Qt::UniqueConnection);
        }
        watch(m_window->screen());
        break;
    case QEvent::Wheel:
        // Wheel turns that no control took scroll the client area.
        if (!m_vertical || !m_vertical->isVisible())
            return false;
        QApplication::sendEvent(m_vertical, event);
        return true;
    default: break;
    }
    return false;
}

void ScreenFit::watch(QScreen *screen)
{
    if (screen != m_screen) {
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::fit);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenFit::fit);
    }
    fit();
}

void ScreenFit::fit()
{
    if (!m_screen)
        return;
    const QRect room = m_screen->availableGeometry() - frameOf(m_window);
    const QSize size = m_design.boundedTo(room.size());
    // The client area's place: pos() is the frame's once the frame is known.
    const QPoint at = m_window->geometry().topLeft();
    const QPoint inside(std::clamp(at.x(), room.left(), room.right() + 1 - size.width()),
                        std::clamp(at.y(), room.top(), room.bottom() + 1 - size.height()));
    if (size != m_window->size())
        m_window->setFixedSize(size);
    if (inside != at)
        m_window->move(m_window->pos() + (inside - at));
    placeScrollBars();
}

void ScreenFit::placeScrollBars()
{
    const QSize size = m_window->size();
    if (size == m_design && !m_vertical) {
        return;
    }
    if (!m_vertical) {
        m_horizontal = new QScrollBar(Qt::Horizontal, m_window);
        m_vertical = new QScrollBar(Qt::Vertical, m_window);
        m_horizontal->setObjectName(QStringLiteral("horizontalScrollBar"));
        m_vertical->setObjectName(QStringLiteral("verticalScrollBar"));
        // Named for screen readers in the program's language.
        m_horizontal->setAccessibleName(QStringLiteral("شريط التمرير الأفقي"));
        m_vertical->setAccessibleName(QStringLiteral("شريط التمرير العمودي"));
        for (QScrollBar *bar : {m_horizontal, m_vertical}) {
            bar->setSingleStep(kScrollStep);
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                scrollTo({m_horizontal->value(), m_vertical->value()});
            });
        }
    }
    // A bar along one edge takes room from the other direction, and may make it scroll too.
    const int extent = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool across = m_design.width() > size.width();
    bool down = m_design.height() > size.height() - (across ? extent : 0);
    across = m_design.width() > size.width() - (down ? extent : 0);
    const QSize view(size.width() - (down ? extent : 0), size.height() - (across ? extent : 0));

    m_horizontal->setRange(0, std::max(0, m_design.width() - view.width()));
    m_horizontal->setPageStep(view.width());
    m_horizontal->setGeometry(0, view.height(), view.width(), extent);
    m_horizontal->setVisible(across);
    m_vertical->setRange(0, std::max(0, m_design.height() - view.height()));
    m_vertical->setPageStep(view.height());
    m_vertical->setGeometry(view.width(), 0, extent, view.height());
    m_vertical->setVisible(down);
    m_horizontal->raise();
    m_vertical->raise();
    // The ranges may have shrunk below where the client area stood.
    scrollTo({m_horizontal->value(), m_vertical->value()});
}

void ScreenFit::scrollTo(QPoint offset)
{
    if (offset == m_scrolled)
        return;
    const QPoint by = m_scrolled - offset;
    m_scrolled = offset;
    // Moves every child, the bars too, which go back to their edges.
    m_window->scroll(by.x(), by.y());
    placeScrollBars();
}

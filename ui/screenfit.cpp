// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QStyle>
#include <QTouchEvent>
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
    // Touches come to the window, which scrolls with them where it must.
    window->setAttribute(Qt::WA_AcceptTouchEvents);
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
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: return touch(static_cast<QTouchEvent *>(event));
    case QEvent::ScrollPrepare: return prepareDrag(static_cast<QScrollPrepareEvent *>(event));
    case QEvent::Scroll: followDrag(static_cast<QScrollEvent *>(event)); return true;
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
    // Lines read from the right: a client area that starts scrolling across
    // shows its right-hand side first.
    if (across && !m_across)
        m_horizontal->setValue(m_horizontal->maximum());
    m_across = across;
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

bool ScreenFit::touch(QTouchEvent *event)
{
    // A window that need not scroll leaves its touches to Qt, which makes
    // them clicks; so do the touches of more than one finger.
    const bool scrolls = m_vertical && (m_vertical->isVisible() || m_horizontal->isVisible());
    if ((event->type() == QEvent::TouchBegin && !scrolls) || event->points().size() != 1)
        return false;
    const QPointF at = m_window->mapFromGlobal(event->points().constFirst().globalPosition());
    QScroller *scroller = QScroller::scroller(m_window);
    const auto timestamp = qint64(event->timestamp());
    switch (event->type()) {
    case QEvent::TouchBegin:
        // A touch stops a flick's run, and does no more.
        m_touch = scroller->state() == QScroller::Inactive ? Touch::Pressed : Touch::Stopping;
        scroller->stop();
        m_touchStart = at;
        break;
    case QEvent::TouchUpdate:
        if (m_touch != Touch::Dragging
            && (at - m_touchStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_touch = Touch::Dragging;
            scroller->handleInput(QScroller::InputPress, m_touchStart, timestamp);
        }
        if (m_touch == Touch::Dragging)
            scroller->handleInput(QScroller::InputMove, at, timestamp);
        break;
    case QEvent::TouchEnd:
        if (m_touch == Touch::Dragging)
            scroller->handleInput(QScroller::InputRelease, at, timestamp);
        else if (m_touch == Touch::Pressed)
            tap(at.toPoint());
        break;
    default: scroller->stop(); break;
    }
    event->accept();
    return true;
}

void ScreenFit::tap(QPoint at)
{
    // A tap is a click on the control under the finger.
    QWidget *target = m_window->childAt(at);
    if (!target)
        return;
    if (target->focusPolicy() & Qt::ClickFocus)
        target->setFocus(Qt::MouseFocusReason);
    const QPointF local = target->mapFrom(m_window, at);
    const QPointF global = m_window->mapToGlobal(QPointF(at));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, local, QPointF(at), global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier, Qt::MouseEventSynthesizedByApplication);
        QApplication::sendEvent(target, &click);
    }
}

bool ScreenFit::prepareDrag(QScrollPrepareEvent *event)
{
    // A finger's drag moves the client area within the scroll bars' ranges.
    event->setViewportSize(m_window->size());
    event->setContentPosRange(QRectF(0, 0, m_horizontal->maximum(), m_vertical->maximum()));
    event->setContentPos(m_scrolled);
    event->accept();
    return true;
}

void ScreenFit::followDrag(QScrollEvent *event)
{
    const QPoint to = event->contentPos().toPoint();
    m_horizontal->setValue(to.x());
    m_vertical->setValue(to.y());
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

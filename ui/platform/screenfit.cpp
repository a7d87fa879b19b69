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
#include <QScrollerProperties>
#include <QStyle>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// How far an arrow of a scroll bar moves the client area; a notch of the wheel
// moves it as many steps as the desktop's wheel setting says.
constexpr int kScrollStep = 20;
constexpr int kNotch = 120;

// The window manager's frame, once the window has one; before that, a title
// bar and borders as most desktops draw them.
QMargins frameOf(const QWidget *window)
{
    // Full screen, none (the widget's own state forgets full screen once its size is set).
    if (const QWindow *handle = window->windowHandle();
        handle && handle->windowStates() & Qt::WindowFullScreen)
        return {};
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
    , m_drawn(window->size())
{
    window->installEventFilter(this);
    // Touches come to the window, which scrolls with them where it must.
    window->setAttribute(Qt::WA_AcceptTouchEvents);
    // The content stops at its ends, as the scroll bars do: a spring past them
    // would be drawn nowhere, yet the scroller would run on, and the next tap
    // would only stop it.
    QScroller *scroller = QScroller::scroller(window);
    QScrollerProperties properties = scroller->scrollerProperties();
    for (const auto policy : {QScrollerProperties::HorizontalOvershootPolicy,
                              QScrollerProperties::VerticalOvershootPolicy}) {
        properties.setScrollMetric(policy,
                                   QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    }
    scroller->setScrollerProperties(properties);
    connect(qApp, &QApplication::focusChanged, this, &ScreenFit::showFocus);
}

void ScreenFit::showFocus(QWidget *, QWidget *now)
{
    // The keyboard's focus moving to a control out of view scrolls it into view.
    if (!now || !m_vertical || now->window() != m_window || now == m_window)
        return;
    const QRect control(now->mapTo(m_window, QPoint()), now->size());
    const QRect view = viewRect();
    if (view.contains(control))
        return;
    // How far the view must move towards the control's far end, no further than its near end.
    const auto follow = [](int low, int high, int viewLow, int viewHigh) {
        if (high > viewHigh)
            return std::min(high - viewHigh, low - viewLow);
        if (low < viewLow)
            return low - viewLow;
        return 0;
    };
    // The horizontal bar runs right to left: its value grows as the view moves left.
    m_horizontal->setValue(m_horizontal->value()
                           - follow(control.left(), control.right(), view.left(), view.right()));
    m_vertical->setValue(m_vertical->value()
                         + follow(control.top(), control.bottom(), view.top(), view.bottom()));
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
        return wheel(*static_cast<QWheelEvent *>(event));
    default: break;
    }
    return false;
}

bool ScreenFit::wheel(const QWheelEvent &event)
{
    if (!m_vertical)
        return false;
    QPoint notches = event.angleDelta();
    // Shift turns the wheel sideways, as in most programs; a tilt wheel is sideways already.
    if ((event.modifiers() & Qt::ShiftModifier) && notches.x() == 0)
        notches = notches.transposed();
    if (event.inverted())
        notches = -notches;
    const int lines = kScrollStep * QApplication::wheelScrollLines();
    // A turn to the left shows what lies to the left, further along the right-to-left bar.
    if (m_horizontal->isVisible())
        m_horizontal->setValue(m_horizontal->value() + notches.x() * lines / kNotch);
    if (m_vertical->isVisible())
        m_vertical->setValue(m_vertical->value() - notches.y() * lines / kNotch);
    return m_horizontal->isVisible() || m_vertical->isVisible();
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
    QRect room = m_screen->availableGeometry() - frameOf(m_window);
    const bool wasNarrow = m_design.width() < m_drawn.width();
    std::optional<int> top;
    if (m_layOut) {
        // Where the view stands in the content: the control at its top, and
        // how far the view's top lies below that control's.
        QWidget *anchor = topOfView();
        const int into = anchor ? m_scrolled.y() - (anchor->y() - m_origin.y()) : 0;
        const int height = anchor ? anchor->height() : 1;
        const bool atTop = m_scrolled.y() == 0;
        // Laid out unscrolled, from the content's top-left corner; again where
        // that put the window's frame or header on or off.
        unscroll();
        const int header = headerHeight(room.width());
        layOut(room.size() - QSize(0, header));
        if (const QRect now = m_screen->availableGeometry() - frameOf(m_window);
            now != room || headerHeight(now.width()) != header) {
            room = now;
            layOut(room.size() - QSize(0, headerHeight(room.width())));
        }
        // The view at the top stays there; elsewhere the same control comes to
        // its top, as far into it as before for its height.
        top = atTop || !anchor ? 0
                               : anchor->y() + (into > 0 ? into * anchor->height() / height : into);
    }
    const bool narrow = m_design.width() < m_drawn.width();
    // The header stands above the view, across the window.
    m_header = headerHeight(room.width());
    const QSize view = room.size() - QSize(0, m_header);
    // A bar is needed along an edge the design is too long for; where the
    // screen has room, the window grows by the bar's width rather than making
    // the other direction scroll too.
    const int extent = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_down = m_across = false;
    for (int pass = 0; pass < 2; ++pass) {
        m_down = m_design.height() + (m_across ? extent : 0) > view.height();
        m_across = m_design.width() + (m_down ? extent : 0) > view.width();
    }
    const QSize size = (m_design + QSize(m_down ? extent : 0, (m_across ? extent : 0) + m_header))
                           .boundedTo(room.size());
    // The client area's place: pos() is the frame's once the frame is known.
    // A content laid out narrower than the design fills the screen; laid out
    // as designed again, the window goes back to where it stood.
    const QPoint at = m_window->geometry().topLeft();
    if (narrow && !wasNarrow)
        m_place = at;
    const QPoint wanted = narrow ? room.topLeft() : wasNarrow ? m_place : at;
    const QPoint inside(std::clamp(wanted.x(), room.left(), room.right() + 1 - size.width()),
                        std::clamp(wanted.y(), room.top(), room.bottom() + 1 - size.height()));
    if (size != m_window->size())
        m_window->setFixedSize(size);
    if (inside != at)
        m_window->move(m_window->pos() + (inside - at));
    placeScrollBars();
    if (top && m_vertical)
        m_vertical->setValue(*top);
}

void ScreenFit::layOut(QSize room)
{
    m_design = m_layOut(room);
    const int extent = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (m_design.height() > room.height() && m_design.width() + extent > room.width())
        m_design = m_layOut(room - QSize(extent, 0));
}

int ScreenFit::headerHeight(int width) const
{
    return m_headerWidget && !m_headerWidget->isHidden() ? m_headerWidget->heightForWidth(width)
                                                         : 0;
}

QWidget *ScreenFit::topOfView() const
{
    // The controls on the window itself, in the content's coordinates: the
    // highest that reaches into the view.
    QWidget *found = nullptr;
    int foundTop = 0;
    for (QObject *child : m_window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || widget->isHidden() || widget == m_horizontal
            || widget == m_vertical || widget == m_corner || widget == m_headerWidget)
            continue;
        const QRect rect = widget->geometry().translated(-m_origin);
        if (rect.bottom() < m_scrolled.y() || rect.top() >= m_design.height())
            continue;
        if (!found || rect.top() < foundTop) {
            found = widget;
            foundTop = rect.top();
        }
    }
    return found;
}

QRect ScreenFit::viewRect() const
{
    // The bars fit() chose for the screen, not what the window's size says now:
    // at a scale such as 150 % the platform hands back the size asked for
    // scaled and rounded, a pixel short, which needs no bar.
    const int extent = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize size = m_window->size();
    // The vertical bar stands on the left, where a right-to-left text ends.
    return {m_down ? extent : 0, m_header, size.width() - (m_down ? extent : 0),
            size.height() - m_header - (m_across ? extent : 0)};
}

void ScreenFit::placeScrollBars()
{
    if (!m_vertical && !m_down && !m_across) {
        // Nothing to scroll: the content stands below the header, if any.
        scrollTo({}, 0);
        placeHeader();
        return;
    }
    if (!m_vertical) {
        m_horizontal = new QScrollBar(Qt::Horizontal, m_window);
        m_vertical = new QScrollBar(Qt::Vertical, m_window);
        m_corner = new QWidget(m_window);
        m_horizontal->setObjectName(QStringLiteral("horizontalScrollBar"));
        m_vertical->setObjectName(QStringLiteral("verticalScrollBar"));
        // The view opens at the right, where the questions begin: the
        // horizontal bar's value counts from its right-hand end.
        m_horizontal->setLayoutDirection(Qt::RightToLeft);
        m_corner->setAutoFillBackground(true);
        // Named for screen readers in the program's language.
        m_horizontal->setAccessibleName(QStringLiteral("شريط التمرير الأفقي"));
        m_vertical->setAccessibleName(QStringLiteral("شريط التمرير العمودي"));
        for (QScrollBar *bar : {m_horizontal, m_vertical}) {
            bar->setSingleStep(kScrollStep);
            // Qt's own menu of the bar ("Scroll here", "Top"...) is in English,
            // left to right; the bar does what it offers by itself.
            bar->setContextMenuPolicy(Qt::PreventContextMenu);
            connect(bar, &QScrollBar::valueChanged, this, &ScreenFit::placeScrollBars);
        }
    }
    const QRect view = viewRect();
    const int extent = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    {
        // Quiet: a range that shrinks below its bar's value moves the value,
        // which would call this again halfway through.
        const QSignalBlocker horizontal(m_horizontal), vertical(m_vertical);
        m_horizontal->setRange(0, std::max(0, m_design.width() - view.width()));
        m_horizontal->setPageStep(view.width());
        m_vertical->setRange(0, std::max(0, m_design.height() - view.height()));
        m_vertical->setPageStep(view.height());
    }
    scrollTo({m_horizontal->maximum() - m_horizontal->value(), m_vertical->value()}, view.left());

    // Placed after the scroll, which moves every child, the bars too.
    m_horizontal->setGeometry(view.left(), view.bottom() + 1, view.width(), extent);
    m_horizontal->setVisible(m_across);
    m_vertical->setGeometry(0, view.top(), extent, view.height());
    m_vertical->setVisible(m_down);
    // Over the controls that scroll under it.
    m_corner->setGeometry(0, view.bottom() + 1, extent, extent);
    m_corner->setVisible(m_across && m_down);
    m_horizontal->raise();
    m_vertical->raise();
    m_corner->raise();
    placeHeader();
}

void ScreenFit::placeHeader()
{
    // Above the content, which scrolls under it.
    if (!m_headerWidget || m_headerWidget->isHidden())
        return;
    m_headerWidget->setGeometry(0, 0, m_window->width(), m_header);
    m_headerWidget->raise();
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
    event->setViewportSize(viewRect().size());
    event->setContentPosRange(QRectF(0, 0, m_horizontal->maximum(), m_vertical->maximum()));
    event->setContentPos(m_scrolled);
    event->accept();
    return true;
}

void ScreenFit::followDrag(QScrollEvent *event)
{
    // The horizontal bar counts from its right-hand end.
    const QPoint to = event->contentPos().toPoint();
    m_horizontal->setValue(m_horizontal->maximum() - to.x());
    m_vertical->setValue(to.y());
}

void ScreenFit::unscroll()
{
    m_scrolled = {};
    const QPoint by = -std::exchange(m_origin, QPoint());
    if (!by.isNull())
        m_window->scroll(by.x(), by.y());
}

void ScreenFit::scrollTo(QPoint offset, int viewLeft)
{
    // Where the content's top-left corner stands in the window.
    const QPoint origin(viewLeft - offset.x(), m_header - offset.y());
    const QPoint by = origin - m_origin;
    m_scrolled = offset;
    m_origin = origin;
    if (!by.isNull())
        m_window->scroll(by.x(), by.y());
}

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixedwindow.h"

#include "platform/screenfit.h"
#include "platform/taskbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

#include <algorithm>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif
#ifdef Q_OS_WASM
#include "widgets/titlebar.h"

#include <emscripten/val.h>

#include <string>
#endif

FixedWindow::FixedWindow(const QString &objectName, const QString &title, const QRect &clientArea,
                         TaskBar taskBar, Kind kind)
    // On Windows the fixed size dialog hint draws the thin, fixed border rather
    // than the resizing one; other platforms ignore it.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
    , m_taskBar(taskBar)
    , m_kind(kind)
    , m_design(clientArea.size())
{
    setObjectName(objectName);
    setWindowTitle(title);
    setGeometry(clientArea);
    setFixedSize(clientArea.size());
    [[maybe_unused]] auto *fit = new ScreenFit(this);
#ifdef Q_OS_WASM
    m_titleBar = new TitleBar(this);
    m_titleBar->hide();
    fit->setHeader(m_titleBar);
    // A page whose pointer is a finger (a phone's, a tablet's) has its
    // windows laid out for fingers, turned either way.
    const bool touchScreen =
        emscripten::val::global("matchMedia")(std::string("(pointer: coarse)"))["matches"]
            .as<bool>();
    fit->setLayout([this, touchScreen](const QSize &room) { return layOut(room, touchScreen); });
#endif
}

QSize FixedWindow::layOut(const QSize &room, bool touchScreen)
{
    const bool narrow = touchScreen || room.width() < m_design.width();
    QSize content = m_design;
    if (narrow)
        content = QSize(room.width(), layOutNarrow(room.width(), room.height()));
    else if (m_narrow)
        layOutAsDesigned();
    setNarrow(narrow);
    return content;
}

void FixedWindow::setNarrow(bool narrow)
{
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
#ifdef Q_OS_WASM
    // A window that fills a narrow page draws its own title bar, which shows
    // the title from its beginning, at the right: the platform's would show
    // its end. Full screen, the platform draws none, nor the borders.
    // Set on the native window: the widget's own state forgets full screen
    // whenever its size is set, as it is each time the window is fitted.
    m_titleBar->setVisible(narrow);
    QWindow *handle = windowHandle();
    handle->setWindowStates(narrow ? handle->windowStates() | Qt::WindowFullScreen
                                   : handle->windowStates() & ~Qt::WindowFullScreen);
#endif
}

bool FixedWindow::execModal()
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    m_closedFromTitleBar = false;
    setWindowModality(Qt::ApplicationModal);
    // A Wayland compositor stacks a window above another only when told that it
    // belongs to it; without that, a click on the blocked window buries this one.
    // X11 window managers keep a modal window above anyway, and such a tie there
    // would take away the result window's task-bar button.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        create();
        windowHandle()->setTransientParent(previous ? previous->windowHandle() : nullptr);
    }
    // Not show(): where the platform fills the screen with every window that
    // is not a dialog (the web), the window must keep its size and place.
    setVisible(true);
    // The desktop may still raise, focus or restore a window this one blocks:
    // sway and GNOME keep no dialog above its parent, KDE and GNOME let a
    // dialog be minimized. The blocked window takes no input, so this one
    // comes back over it whenever that happens.
    const QList<FixedWindow *> blocked = blockedWindows();
    for (FixedWindow *window : blocked)
        window->installEventFilter(this);
    const QMetaObject::Connection focus = connect(qApp, &QGuiApplication::focusWindowChanged, this,
                                                  &FixedWindow::blockedWindowActivated);
    loop.exec(QEventLoop::DialogExec);
    disconnect(focus);
    for (FixedWindow *window : blocked)
        window->removeEventFilter(this);
    m_modalLoop = nullptr;
    // The desktop need not give the keyboard back to the window that had it.
    if (previous && previous->isVisible())
        previous->activateWindow();
    return m_closedFromTitleBar;
}

void FixedWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // Shown again, the window opens where it was when it was hidden: a
        // window manager may move a window it no longer shows (mutter, by the
        // height of its title bar), which Qt takes for the window's own place.
        if (m_hiddenAt)
            setGeometry(QRect(*m_hiddenAt, size()));
        // The desktop forgets the task-bar state whenever a window is hidden.
        if (m_taskBar == TaskBar::Hidden)
            taskbar::hide(this);
    }
    if (!visible && isVisible()) {
        m_hiddenAt = geometry().topLeft();
        if (m_modalLoop)
            handOver();
    }
    QWidget::setVisible(visible);
}

void FixedWindow::handOver()
{
#if QT_CONFIG(xcb)
    // An X11 window manager gives the keyboard, when the window that has it
    // goes, to the window it last gave it to, another program's as well: a
    // screen reader then reads that window out, and may stay there while the
    // keys come here. So before a modal window that has the keyboard is hidden,
    // the main window, the one the program goes on in, is given it.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    FixedWindow *main = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *fixed = qobject_cast<FixedWindow *>(window); fixed && fixed->kind() == Kind::Main)
            main = fixed;
    }
    if (!connection || !main || main == this || !isActiveWindow() || !main->isVisible()
        || !main->windowHandle()->isExposed())
        return;
    // Before this window is unmapped, on the same connection: the window
    // manager sees the keyboard go to the main window first.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(main->winId()),
                        XCB_CURRENT_TIME);
#endif
}

QList<FixedWindow *> FixedWindow::blockedWindows() const
{
    // Shown application-modal, this window blocks every other one.
    QList<FixedWindow *> blocked;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *fixed = qobject_cast<FixedWindow *>(window); fixed && fixed != this)
            blocked.append(fixed);
    }
    return blocked;
}

void FixedWindow::blockedWindowActivated(QWindow *window)
{
    const QList<FixedWindow *> blocked = blockedWindows();
    if (window && std::any_of(blocked.cbegin(), blocked.cend(), [window](FixedWindow *fixed) {
            return fixed->windowHandle() == window;
        }))
        bringBack();
}

void FixedWindow::bringBack()
{
    // The windows this one blocks went with it when it was minimized, and come
    // back with it, under it.
    for (FixedWindow *window : blockedWindows()) {
        if (window->isVisible() && window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void FixedWindow::changeEvent(QEvent *event)
{
    // The desktop minimizing or restoring this window while it is modal.
    if (event->type() == QEvent::WindowStateChange && event->spontaneous() && m_modalLoop
        && isVisible()) {
        if (isMinimized()) {
            for (FixedWindow *window : blockedWindows()) {
                if (window->isVisible())
                    window->setWindowState(window->windowState() | Qt::WindowMinimized);
            }
        } else {
            bringBack();
        }
    }
    QWidget::changeEvent(event);
}

bool FixedWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A window this one blocks restored by the desktop, from its task bar say.
    if (event->type() == QEvent::WindowStateChange && event->spontaneous() && m_modalLoop
        && isVisible() && !static_cast<QWidget *>(watched)->isMinimized())
        bringBack();
    return QWidget::eventFilter(watched, event);
}

void FixedWindow::closeEvent(QCloseEvent *event)
{
    m_closedFromTitleBar = true;
    event->accept();
}

void FixedWindow::hideEvent(QHideEvent *event)
{
    // A spontaneous hide is the desktop's doing (another workspace, say), not the window closing.
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
    QWidget::hideEvent(event);
}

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

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif
#ifdef Q_OS_WASM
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
    // The window's own layout runs left to right whatever the program's
    // direction, which the narrow windows' title bars take.
    setLayoutDirection(Qt::LeftToRight);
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
    // Qt's web platform draws the title bars in the program's direction: a
    // window that fills a narrow page shows its title from the right, where
    // it begins, with the icon at the right and the close button at the left.
    static int narrowWindows = 0;
    narrowWindows += narrow ? 1 : -1;
    QGuiApplication::setLayoutDirection(narrowWindows > 0 ? Qt::RightToLeft : Qt::LeftToRight);
#endif
}

FixedWindow::~FixedWindow()
{
    setNarrow(false);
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
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    // The desktop need not give the keyboard back to the window that had it.
    if (previous && previous->isVisible())
        previous->activateWindow();
    return m_closedFromTitleBar;
}

void FixedWindow::setVisible(bool visible)
{
    // The desktop forgets the task-bar state whenever a window is hidden.
    if (visible && m_taskBar == TaskBar::Hidden && !isVisible())
        taskbar::hide(this);
    if (!visible && m_modalLoop && isVisible())
        handOver();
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

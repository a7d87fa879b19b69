// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace
#endif

namespace taskbar {

void hide(QWidget *window)
{
#if QT_CONFIG(xcb)
    // Qt keeps the states it finds on a window that is not yet mapped, adding its own.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Other platforms, the headless one among them, may offer the interface without a connection.
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (connection) {
        const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                            internAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                            &skipTaskbar);
    }
#elif defined(Q_OS_WIN)
    // Windows gives a task-bar button to every top-level window that no other
    // window owns; an owner that is never shown keeps this one out.
    static QWindow *const owner = [] {
        auto *hidden = new QWindow;
        hidden->create();
        return hidden;
    }();
    window->winId();
    window->windowHandle()->setTransientParent(owner);
#else
    Q_UNUSED(window);
#endif
}

} // namespace taskbar

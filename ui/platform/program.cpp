// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WASM
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>
#endif

namespace program {
namespace {

std::function<void()> &endHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void end()
{
    if (endHandler()) {
        endHandler()();
        return;
    }
    std::fflush(nullptr);
#ifdef Q_OS_WASM
    // A page cannot close itself, and the program's stack must not be cut off
    // while a modal window waits in it: every window goes, which ends their
    // waits, and once the browser has unwound the handlers the program exits,
    // which the page shows.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QTimer::singleShot(0, [] { emscripten_force_exit(EXIT_SUCCESS); });
#else
    std::_Exit(EXIT_SUCCESS);
#endif
}

void takeChargeOfEnding()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void setEndHandler(std::function<void()> handler)
{
    endHandler() = std::move(handler);
}

} // namespace program

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program introduces itself to the desktop, set as the application
// starts: its name (the X11 window class), the version of the build, and the
// desktop entry that Wayland compositors match its windows to.
#include <QGuiApplication>

namespace {

void introduce()
{
    QCoreApplication::setApplicationName(QStringLiteral("niromar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIROMAR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(NIROMAR_APP_ID));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(introduce)

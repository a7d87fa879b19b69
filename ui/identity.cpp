// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "identity.h"

#include <QGuiApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace identity {

void introduce()
{
    QCoreApplication::setApplicationName(QStringLiteral("niromar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIROMAR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(NIROMAR_APP_ID));
#ifdef Q_OS_WIN
    // Held until the process ends, never closed: while it exists the installer
    // and the uninstaller ask for the program to be closed first, rather than
    // fail on its files in use or leave them behind.
    CreateMutexW(nullptr, FALSE, L"" NIROMAR_APP_ID);
#endif
}

} // namespace identity

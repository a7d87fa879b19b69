// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "identity.h"

#include <QGuiApplication>

namespace identity {

void introduce()
{
    QCoreApplication::setApplicationName(QStringLiteral("niromar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIROMAR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(NIROMAR_APP_ID));
}

} // namespace identity

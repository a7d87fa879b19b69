// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A browser lends the program none of the desktop's fonts, and Qt brings only
// DejaVu Sans: the web build carries the other faces the windows prefer (see
// CMakeLists.txt).
#include "platform/web.h"

#include <QDirIterator>
#include <QFontDatabase>

void web::addCarriedFonts()
{
    QDirIterator files(QStringLiteral(":/webfonts"), QDir::Files);
    while (files.hasNext())
        QFontDatabase::addApplicationFont(files.next());
}

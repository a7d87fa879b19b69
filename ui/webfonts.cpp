// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A browser lends the program none of the desktop's fonts, and Qt brings only
// DejaVu Sans: the web build carries the other faces the windows prefer (see
// CMakeLists.txt), and adds them as the application starts, before any window
// looks a face up.
#include <QCoreApplication>
#include <QDirIterator>
#include <QFontDatabase>

namespace {

void addCarriedFonts()
{
    QDirIterator files(QStringLiteral(":/webfonts"), QDir::Files);
    while (files.hasNext())
        QFontDatabase::addApplicationFont(files.next());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(addCarriedFonts)

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the result window as it shows a given verdict, without showing it, into
// an image file: under Wine, the test of the Windows build compares the window
// on the screen with this drawing of the verdict it expects, drawn by the same
// Qt with the same fonts.
//   verdictimage TEXT-FILE IMAGE-FILE
// where TEXT-FILE holds the verdict in UTF-8, as no code page of Windows may
// carry Arabic on the command line.
#include "resultwindow.h"

#include <QApplication>
#include <QFile>

#include <algorithm>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QFile text(QString::fromLocal8Bit(argv[1]));
    if (!text.open(QIODevice::ReadOnly))
        return 1;
    ResultWindow::setVerdictText(QString::fromUtf8(text.readAll()));
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto result = std::ranges::find(windows, QStringLiteral("Form2"), &QWidget::objectName);
    return result != windows.end() && (*result)->grab().save(QString::fromLocal8Bit(argv[2])) ? 0
                                                                                              : 1;
}

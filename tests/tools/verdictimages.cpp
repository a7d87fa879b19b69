// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the result window's verdict label, without showing it, for every
// verdict of the tests' own record, into DIR/V0.png .. DIR/V6.png (named by the verdict) with its
// text beside it in V0.txt .. V6.txt, so that a test of a build can tell which verdict the window
// on its screen shows. Under Wine, the Windows build's own copy draws with the same Qt and fonts as
// the program; the web build's test uses the desktop's.
//   verdictimages DIR
#include "record/content.h"
#include "widgets/paragraphlabel.h"
#include "windows/resultwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: verdictimages DIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (const record::Band &band : record::kBands) {
        ResultWindow::setVerdictText(QString::fromUtf8(band.text));
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto window = std::find_if(windows.begin(), windows.end(), [](QWidget *widget) {
            return widget->objectName() == QLatin1String("Form2");
        });
        const QString name = dir.filePath(QString::fromUtf8(band.verdict));
        QFile text(name + QLatin1String(".txt"));
        if (window == windows.end()
            || !(*window)->findChild<ParagraphLabel *>()->grab().save(name + QLatin1String(".png"))
            || !text.open(QIODevice::WriteOnly)
            || text.write(band.text.data(), qint64(band.text.size())) < 0) {
            std::fprintf(stderr, "verdictimages: could not draw %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionnairewindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    int qtArgc =
        std::min(argc, 1); // the program has no command line, nor do Qt's own options apply
    QApplication app(qtArgc, argv);
    QuestionnaireWindow window; // shows the instructions before it first appears
    window.show();
    return app.exec();
}

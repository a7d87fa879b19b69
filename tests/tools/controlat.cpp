// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints where a script clicks a control of the program: the centre of the
// control, in pixels of its window's client area, as the end-to-end tests
// reach it.
//   controlat start|result|programmer|close|result-close|retry|OPTION
// where OPTION is an option's name, s1a to s10f.
#include "record/controls.h"

#include <QMap>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QMap<QString, QRect> buttons = {
        {QStringLiteral("start"), kStart},
        {QStringLiteral("result"), kResult},
        {QStringLiteral("programmer"), kProgrammer},
        {QStringLiteral("close"), kQuestionnaireClose},
        {QStringLiteral("result-close"), kResultClose},
        {QStringLiteral("retry"), kRetry},
    };
    const QString name = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QRect control = buttons.value(name, option(name));
    if (control.isEmpty()) {
        std::fprintf(stderr, "usage: controlat start|result|programmer|close|result-close|retry|"
                             "s1a..s10f\n");
        return 2;
    }
    std::printf("%d %d\n", control.center().x(), control.center().y());
    return 0;
}

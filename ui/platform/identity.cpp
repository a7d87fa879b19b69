// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "identity.h"

#include <QGuiApplication>
#if QT_CONFIG(commandlineparser)
#include <QCommandLineParser>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace identity {

namespace {

void nameAndVersion()
{
    QCoreApplication::setApplicationName(QStringLiteral("niromar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIROMAR_VERSION));
}

} // namespace

void answerCommandLine(int argc, char *argv[])
{
#if !QT_CONFIG(commandlineparser)
    // Qt for the web is built without its command-line parser: a page starts
    // the program with no command line to answer.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    // Qt's -reverse is one word, not -r -e -v -e -r -s -e, which would ask for
    // the version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Arabic personality questionnaire: how others see you.\n"
                       "Any other argument is ignored, Qt's own options included."));
    // Not Qt's help option, whose --help-all would list Qt's options as if
    // they applied.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // An unknown option is an error to the parser and none to the program.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version))
        return;

    // The parser names the program in its usage as the application was
    // started; a core application opens no display.
    int coreArgc = 1;
    QCoreApplication core(coreArgc, argv);
    nameAndVersion();
    if (parser.isSet(help))
        parser.showHelp();
    parser.showVersion();
#endif
}

void introduce()
{
    nameAndVersion();
    QGuiApplication::setDesktopFileName(QStringLiteral(NIROMAR_APP_ID));
#ifdef Q_OS_WIN
    // Held until the process ends, never closed: while it exists the installer
    // and the uninstaller ask for the program to be closed first, rather than
    // fail on its files in use or leave them behind.
    CreateMutexW(nullptr, FALSE, L"" NIROMAR_APP_ID);
#endif
}

} // namespace identity

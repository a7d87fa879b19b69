// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/accessibility.h"
#include "platform/display.h"
#include "platform/identity.h"
#include "platform/program.h"
#include "windows/questionnairewindow.h"
#ifdef Q_OS_WASM
#include "platform/web.h"
#endif

#include <QApplication>
#include <QTimer>

#include <algorithm>

int main(int argc, char *argv[])
{
    // --version and --help end the program here, before a display is needed.
    identity::answerCommandLine(argc, argv);
    // Until a display is open, Qt's messages wait; should none open, the
    // program says so in one line (on Windows, in a message box, as it does
    // where Qt's Windows plug-in cannot load) and ends with status 1.
    display::holdMessages();
    display::requirePlatformPlugin();
    // Nothing else on the command line applies, Qt's own options included.
    int qtArgc = std::min(argc, 1);
#ifdef Q_OS_WASM
    web::leaveOutTextInput();
#endif
    QApplication app(qtArgc, argv);
    // Some platform plugins start without a screen to show a window on.
    if (!QGuiApplication::primaryScreen())
        display::endWithoutDesktop();
    display::passMessagesOn();
#ifdef Q_OS_WASM
    web::addCarriedFonts();
#endif

    identity::introduce();
    // By its own Close and closing the questionnaire only, whatever windows Qt counts.
    program::takeChargeOfEnding();
    // Before the first window is built, so that every window is presented by it.
    accessibility::install();
#ifdef Q_OS_WASM
    web::installAccessibilityMirror();
#endif

    // The questionnaire shows the instructions before it first appears; at its
    // own size and place, where show() would fill the screen (on the web).
    // From inside the event loop: on the web a modal wait begun before it would
    // resume outside main's call, and exec() would then leave through the page
    // as an uncaught exception.
    QuestionnaireWindow window;
    QTimer::singleShot(0, &window, [&window] { window.setVisible(true); });
    return app.exec();
}

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two windows shown modally, the instructions and the result, are left the
// same ways: their own button hides the window and keeps it for the next
// showing; a close from the title bar discards it. Neither ends the program.
#include "windows/instructionswindow.h"
#include "windows/resultwindow.h"

#include "autotests/windowtest.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

struct ModalWindow {
    QString objectName;
    void (*showModal)();
    QString leavingButton; // Start, or Retry
};

const ModalWindow kInstructions{u"Form3"_s, &InstructionsWindow::showModal, u"Command1"_s};
const ModalWindow kResult{u"Form2"_s, &ResultWindow::showModal, u"Command2"_s};

} // namespace

Q_DECLARE_METATYPE(ModalWindow)

class ModalWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpAsTheProgramDoes(); }
    void leavingTheWindow_data();
    void leavingTheWindow();
    void closingTheResultOverAnOwnedQuestionnaire();
    void theDesktopHidingTheWindowEndsNoWait_data();
    void theDesktopHidingTheWindowEndsNoWait();
};

void ModalWindowsTest::leavingTheWindow_data()
{
    QTest::addColumn<ModalWindow>("window");
    QTest::addColumn<bool>("byItsButton");
    QTest::newRow("instructions, Start hides them") << kInstructions << true;
    QTest::newRow("instructions, title-bar close discards them") << kInstructions << false;
    QTest::newRow("result, Retry hides it") << kResult << true;
    QTest::newRow("result, title-bar close discards it") << kResult << false;
}

void ModalWindowsTest::leavingTheWindow()
{
    QFETCH(ModalWindow, window);
    QFETCH(bool, byItsButton);
    EndRecorder ends;
    QPointer<QWidget> shown;
    QString shownName;
    bool wasVisible = false;
    whenModal([&](QWidget *modal) {
        shown = modal;
        shownName = modal->objectName();
        wasVisible = modal->isVisible();
        if (byItsButton)
            modal->findChild<QPushButton *>(window.leavingButton)->click();
        else
            closeFromTitleBar(modal);
    });
    window.showModal();

    QCOMPARE(shownName, window.objectName);
    QVERIFY(wasVisible);
    QCOMPARE(ends.ends(), 0);
    QCOMPARE(!shown.isNull(), byItsButton);
    QCOMPARE(topLevel(window.objectName), shown.data());
    if (shown)
        QVERIFY(!shown->isVisible());
    delete shown;
}

// As on Windows, where a hidden window owns the questionnaire (ui/platform/taskbar.cpp):
// closing the result window from its title bar, in the application's own event
// loop, leaves the program running.
void ModalWindowsTest::closingTheResultOverAnOwnedQuestionnaire()
{
    QWindow owner;
    owner.create();
    QWidget questionnaire;
    questionnaire.winId();
    questionnaire.windowHandle()->setTransientParent(&owner);
    questionnaire.show();
    constexpr int kStillRunning = 42;
    QTimer::singleShot(0, qApp, [] {
        ResultWindow::setVerdictText(u"verdict"_s);
        whenModal([](QWidget *modal) { closeFromTitleBar(modal); });
        ResultWindow::showModal();
        // An end Qt decided on is posted by now, and comes first.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(kStillRunning); });
    });
    QCOMPARE(QCoreApplication::exec(), kStillRunning);
    QVERIFY(questionnaire.isVisible());
}

void ModalWindowsTest::theDesktopHidingTheWindowEndsNoWait_data()
{
    QTest::addColumn<ModalWindow>("window");
    QTest::newRow("instructions") << kInstructions;
    QTest::newRow("result") << kResult;
}

// Minimised, or left on another workspace, the window is hidden by the
// desktop, not by the user: showModal goes on waiting for Start or Retry.
void ModalWindowsTest::theDesktopHidingTheWindowEndsNoWait()
{
    QFETCH(ModalWindow, window);
    bool left = false;
    whenModal([&](QWidget *modal) {
        modal->setWindowState(Qt::WindowMinimized);
        QTimer::singleShot(0, modal, [&, modal] {
            modal->setWindowState(Qt::WindowNoState);
            left = true;
            modal->findChild<QPushButton *>(window.leavingButton)->click();
        });
    });
    window.showModal();
    const bool leftBeforeTheWaitEnded = left;
    QTRY_VERIFY(left);
    delete topLevel(window.objectName);
    QVERIFY2(leftBeforeTheWaitEnded, "the wait ended as the desktop hid the window");
}

QTEST_MAIN(ModalWindowsTest)
#include "modalwindows_test.moc"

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
#include <QScopeGuard>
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

// What the desktop does to the result window and the questionnaire it blocks.
using DesktopDoing = void (*)(QWidget *questionnaire, QWidget *result);

void activate(QWidget *window)
{
    window->windowHandle()->requestActivate();
}

void minimize(QWidget *window)
{
    window->windowHandle()->showMinimized();
}

void restore(QWidget *window)
{
    window->windowHandle()->showNormal();
}

} // namespace

Q_DECLARE_METATYPE(ModalWindow)
Q_DECLARE_METATYPE(DesktopDoing)

class ModalWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpAsTheProgramDoes(); }
    void leavingTheWindow_data();
    void leavingTheWindow();
    void closingTheResultOverAnOwnedQuestionnaire();
    void theDesktopHidingTheWindowEndsNoWait_data();
    void theDesktopHidingTheWindowEndsNoWait();
    void theResultCannotBeLost_data();
    void theResultCannotBeLost();
    void shownAgainAtItsPlace();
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

// Whatever the desktop does around the result window, the user is never left
// with only the questionnaire it blocks, which takes no input: the result
// comes back over it, focused, and goes and comes back with it.
void ModalWindowsTest::theResultCannotBeLost_data()
{
    QTest::addColumn<bool>("minimizedFirst");
    QTest::addColumn<DesktopDoing>("doing");
    // Activated, a window is the focus window first.
    QTest::addColumn<bool>("activates");
    const DesktopDoing activateQuestionnaire = [](QWidget *questionnaire, QWidget *) {
        activate(questionnaire);
    };
    QTest::newRow("the questionnaire activated") << false << activateQuestionnaire << true;
    QTest::newRow("the result minimized and restored")
        << true << DesktopDoing([](QWidget *, QWidget *result) { restore(result); }) << false;
    QTest::newRow("the result minimized, the questionnaire restored")
        << true << DesktopDoing([](QWidget *questionnaire, QWidget *) { restore(questionnaire); })
        << false;
    QTest::newRow("the result minimized, the questionnaire activated")
        << true << activateQuestionnaire << true;
}

void ModalWindowsTest::theResultCannotBeLost()
{
    QFETCH(bool, minimizedFirst);
    QFETCH(DesktopDoing, doing);
    QFETCH(bool, activates);
    whenModal([](QWidget *modal) { modal->findChild<QPushButton *>(u"Command1"_s)->click(); });
    QuestionnaireWindow questionnaire;
    questionnaire.show();
    QVERIFY(QTest::qWaitForWindowActive(&questionnaire));

    whenModal([&](QWidget *result) {
        const auto retry =
            qScopeGuard([result] { result->findChild<QPushButton *>(u"Command2"_s)->click(); });
        QVERIFY(QTest::qWaitForWindowActive(result));
        if (minimizedFirst) {
            minimize(result);
            QTRY_VERIFY2(questionnaire.isMinimized(), "the questionnaire stayed behind");
        }
        QWindow *activated = nullptr;
        const QMetaObject::Connection focus =
            connect(qApp, &QGuiApplication::focusWindowChanged, result,
                    [&activated](QWindow *window) { activated = activated ? activated : window; });
        doing(&questionnaire, result);
        // The desktop's doing reaches the program later, through its event loop.
        if (activates)
            QTRY_COMPARE(activated, questionnaire.windowHandle());
        QTRY_VERIFY(QGuiApplication::focusWindow() == result->windowHandle()
                    && !result->isMinimized() && !questionnaire.isMinimized());
        disconnect(focus);
        QVERIFY(questionnaire.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), result);
    });
    ResultWindow::showModal();
}

// Shown again after Retry, the result opens where it was hidden, even when
// the window manager moved it meanwhile, as mutter does.
void ModalWindowsTest::shownAgainAtItsPlace()
{
    QPoint hiddenAt, again;
    whenModal([&](QWidget *result) {
        hiddenAt = result->geometry().topLeft();
        result->findChild<QPushButton *>(u"Command2"_s)->click();
        result->move(result->pos() + QPoint(0, -37));
    });
    ResultWindow::showModal();
    whenModal([&](QWidget *result) {
        again = result->geometry().topLeft();
        result->findChild<QPushButton *>(u"Command2"_s)->click();
    });
    ResultWindow::showModal();
    QCOMPARE(again, hiddenAt);
}

QTEST_MAIN(ModalWindowsTest)
#include "modalwindows_test.moc"

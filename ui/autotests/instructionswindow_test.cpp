// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/instructionswindow.h"

#include "autotests/windowtest.h"
#include "record/controls.h"
#include "widgets/paragraphlabel.h"
#include "windows/questionnairewindow.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the instructions window by opening it for real. A callback handed to whenModal() looks at
// the window and then leaves it, while the test itself waits in showModal() or in the
// questionnaire's show(). The callback therefore has to be registered before the window opens, and
// what it saw is carried out in captured variables and compared after the wait. cleanup() removes
// the window between tests, so none depends on the state another left it in.
class InstructionsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpAsTheProgramDoes(); }
    void cleanup();

    void keys_data();
    void keys();
    void isAFixedWindowAtItsPlace();
    void theTextIsShownWholeAboveStart();
    void comesBeforeTheQuestionnaire_data();
    void comesBeforeTheQuestionnaire();
    void thePageShowsTheWindowsOwnTexts();
};

namespace {

// Null once the window has been discarded, so callers check it or, like cleanup(), only delete it.
QWidget *form3()
{
    return topLevel(u"Form3"_s);
}

QPushButton *start(QWidget *window)
{
    return window->findChild<QPushButton *>(u"Command1"_s);
}

// Opens the instructions, looks at them, and leaves them by Start.
template<typename Look>
void lookAtInstructions(Look look)
{
    // Registered first, because showModal() returns only when the window is left. A check that
    // fails in look returns from look alone, so Start is still clicked and the wait ends.
    whenModal([look](QWidget *modal) {
        look(modal);
        start(modal)->click();
    });
    InstructionsWindow::showModal();
}

} // namespace

// The window is shown once in a run: each test starts without one.
void InstructionsWindowTest::cleanup()
{
    delete form3();
}

void InstructionsWindowTest::keys_data()
{
    // Keys travel as int and are cast back to Qt::Key in keys().
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stillShown");
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << true;
}

void InstructionsWindowTest::keys()
{
    QFETCH(int, key);
    QFETCH(bool, stillShown);
    bool shown = false;
    QString focusAfter;
    whenModal([&](QWidget *modal) {
        // Key focus is settled only in an active window, so the focus check waits for it.
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QCOMPARE(QApplication::focusWidget(), start(modal));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        shown = modal->isVisible();
        // Read only while the window is still shown. For Tab, "Command1" means that the focus had
        // nowhere else to go.
        focusAfter = shown ? QApplication::focusWidget()->objectName() : QString();
        // Esc and Tab leave the window open: without this, showModal() would go on waiting.
        modal->hide();
    });
    InstructionsWindow::showModal();
    QCOMPARE(shown, stillShown);
    QCOMPARE(focusAfter, stillShown ? u"Command1"_s : QString());
}

void InstructionsWindowTest::isAFixedWindowAtItsPlace()
{
    lookAtInstructions([](QWidget *window) {
        QCOMPARE(window->geometry(), kInstructionsArea);
        // Equal least and greatest sizes leave the user nothing to resize.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags()
                  & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(start(window)->geometry(), kStart);
        QVERIFY(!start(window)->autoDefault());
    });
}

void InstructionsWindowTest::theTextIsShownWholeAboveStart()
{
    lookAtInstructions([](QWidget *window) {
        const ParagraphLabel *label = window->findChild<ParagraphLabel *>(u"Label1"_s);
        QCOMPARE(label->geometry(), kInstructionsText);
        const QRectF area(label->textRect());
        QVERIFY(area.bottom() <= start(window)->geometry().top());
        // The size is judged in the font fitted to the text's room, the one the paragraph is drawn
        // in.
        const QFont font = label->fittedFont();
        QVERIFY2(textfit::layout(font, label->caption()).fits(), qPrintable(font.family()));
        // With the fonts the set-up installs, the text keeps nearly its design size,
        // its lines a regular step apart.
        QVERIFY2(font.pointSizeF() >= 20.5, qPrintable(QString::number(font.pointSizeF())));
        QVERIFY(label->textFlags & Qt::TextForceRightToLeft);
    });
}

void InstructionsWindowTest::comesBeforeTheQuestionnaire_data()
{
    QTest::addColumn<bool>("pressStart");
    QTest::newRow("Start") << true;
    QTest::newRow("title-bar close") << false;
}

void InstructionsWindowTest::comesBeforeTheQuestionnaire()
{
    QFETCH(bool, pressStart);
    QuestionnaireWindow questionnaire;
    // Starts as true so that the test fails if the callback never runs.
    bool questionnaireShownMeanwhile = true;
    QString modalName;
    whenModal([&](QWidget *modal) {
        modalName = modal->objectName();
        questionnaireShownMeanwhile = questionnaire.isVisible();
        if (pressStart)
            start(modal)->click();
        else
            closeFromTitleBar(modal);
    });
    // Shows the instructions first and comes back once they are left, so the callback's findings
    // are ready on the next line.
    questionnaire.show();
    QCOMPARE(modalName, u"Form3"_s);
    QVERIFY(!questionnaireShownMeanwhile);
    QVERIFY(questionnaire.isVisible());
    // Start hides the window and keeps it, while a title-bar close discards it: either a hidden
    // window or none is right.
    QVERIFY(!form3() || !form3()->isVisible());

    // Shown again, it does not bring the instructions back.
    questionnaire.hide();
    // No callback is registered this time, since no modal window is expected.
    questionnaire.show();
    QVERIFY(!QApplication::activeModalWidget());
}

// The web page shows the instructions before the program has arrived, with
// the texts the build reads from the window's source: the title, the text and
// Start's caption, a line each, must be the ones the window shows.
void InstructionsWindowTest::thePageShowsTheWindowsOwnTexts()
{
    QFile file(QStringLiteral(NIROMAR_PAGE_TEXTS));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList page = QString::fromUtf8(file.readAll()).split(u'\n');
    // Also guards the indexing below. Three texts mean exactly two line breaks: one more at the
    // end of the file would give a fourth, empty piece and fail here.
    QCOMPARE(page.size(), 3);
    lookAtInstructions([&page](QWidget *window) {
        QCOMPARE(page[0], window->windowTitle());
        QCOMPARE(page[1], window->findChild<ParagraphLabel *>(u"Label1"_s)->text());
        QCOMPARE(page[2], start(window)->text());
    });
}

QTEST_MAIN(InstructionsWindowTest)
#include "instructionswindow_test.moc"

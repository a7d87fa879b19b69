// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/resultwindow.h"

#include "autotests/windowtest.h"
#include "quiz/evaluation.h"
#include "record/controls.h"
#include "widgets/paragraphlabel.h"

#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the result window through its static functions: setVerdictText() creates a hidden window
// or reuses the existing one, and showModal() blocks until it is left. Tests that open it
// therefore pass their actions to whenModal() first and check most results after showModal()
// returns. The window is shared state, found by its object name through form2(): Retry hides it
// and keeps it, a title-bar close destroys it. cleanup() deletes what is left, so that the next
// test starts without one.
class ResultWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpAsTheProgramDoes(); }
    void cleanup();

    void startsAbsentAndIsCreatedHiddenByItsText();
    void textCanBeReplacedWhileHidden();
    void reopensWhereItWasLeftAfterRetry();
    void isBuiltAnewAtItsPlaceAfterATitleBarClose();
    void closeEndsTheProgram();
    void keys_data();
    void keys();
    void focusedButtonShows_data();
    void focusedButtonShows();
    void isAFixedWindowAtItsPlace();
    void everyVerdictIsShownWhole_data();
    void everyVerdictIsShownWhole();
};

namespace {

// Looks the window up afresh and gives null when there is none. A pointer from an earlier call is
// no longer valid after a title-bar close.
QWidget *form2()
{
    return topLevel(u"Form2"_s);
}

QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

ParagraphLabel *verdictLabel(QWidget *window)
{
    return window->findChild<ParagraphLabel *>(u"Label1"_s);
}

} // namespace

void ResultWindowTest::cleanup()
{
    // Deleting null does nothing, so this also suits tests after which the window is already gone.
    delete form2();
}

void ResultWindowTest::startsAbsentAndIsCreatedHiddenByItsText()
{
    // Holds only because cleanup() removes the window of any test that ran before.
    QVERIFY(!form2());
    ResultWindow::setVerdictText(u"نص"_s);
    QWidget *window = form2();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QCOMPARE(verdictLabel(window)->text(), u"نص"_s);
}

void ResultWindowTest::textCanBeReplacedWhileHidden()
{
    ResultWindow::setVerdictText(u"first"_s);
    // A QPointer becomes null when its window is deleted, so the comparison below fails if a
    // second text builds a new window instead of reusing this one.
    QPointer<QWidget> window = form2();
    ResultWindow::setVerdictText(QString());
    QCOMPARE(form2(), window.data());
    QVERIFY(!window->isVisible());
    QCOMPARE(verdictLabel(window)->text(), QString());
}

void ResultWindowTest::reopensWhereItWasLeftAfterRetry()
{
    ResultWindow::setVerdictText(u"verdict"_s);
    whenModal([](QWidget *modal) {
        // Moved where the screen still holds it whole, so that it need not move back.
        modal->move(200, 150);
        button(modal, "Command2")->click();
    });
    ResultWindow::showModal();
    // Retry only hides the window, so its position can still be read after showModal() has
    // returned.
    const QPoint left = form2()->pos();
    QCOMPARE(verdictLabel(form2())->text(), u"verdict"_s);

    QPoint reopened;
    QWidget *focus = nullptr;
    whenModal([&](QWidget *modal) {
        // There is no focus widget to look at until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(modal));
        reopened = modal->pos();
        focus = QApplication::focusWidget();
        button(modal, "Command2")->click();
    });
    ResultWindow::showModal();
    QCOMPARE(reopened, left);
    // Some button holds the focus again, so that the keyboard goes on working.
    QVERIFY(qobject_cast<QPushButton *>(focus));
}

void ResultWindowTest::isBuiltAnewAtItsPlaceAfterATitleBarClose()
{
    ResultWindow::setVerdictText(u"verdict"_s);
    whenModal([](QWidget *modal) {
        // Moved first, so that a position carried over from the destroyed window would show in the
        // check below.
        modal->move(300, 200);
        closeFromTitleBar(modal);
    });
    ResultWindow::showModal();
    QVERIFY(!form2());

    ResultWindow::setVerdictText(u"again"_s);
    QVERIFY(form2());
    // geometry() leaves out the window frame, which pos() would include, so it can be compared
    // with the intended area.
    QCOMPARE(form2()->geometry().topLeft(), kResultArea.topLeft());
    QCOMPARE(verdictLabel(form2())->text(), u"again"_s);
}

void ResultWindowTest::closeEndsTheProgram()
{
    EndRecorder ends;
    ResultWindow::setVerdictText(u"verdict"_s);
    // Tells a handler that never ran, -1, from a click that ended nothing, 0.
    int endsAfterClose = -1;
    whenModal([&](QWidget *modal) {
        button(modal, "Command1")->click();
        // Read straight after the click, so the end must be requested by the click itself and not
        // by the later hiding.
        endsAfterClose = ends.ends();
        modal->hide(); // the real end never returns; let the test go on
    });
    ResultWindow::showModal();
    QCOMPARE(endsAfterClose, 1);
}

void ResultWindowTest::keys_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("ends");
    // Still shown after Close too, because the end is recorded and not carried out. focusAfter is
    // empty where the key hides the window.
    QTest::addColumn<bool>("stillShown");
    QTest::addColumn<QString>("focusAfter");

    const int none = Qt::NoModifier;
    QTest::newRow("Enter on Close")
        << "Command1" << int(Qt::Key_Return) << none << 1 << true << "Command1";
    // The keypad's Enter is a key code of its own, so it needs a row beside Return.
    QTest::newRow("keypad Enter on Close")
        << "Command1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << true << "Command1";
    QTest::newRow("Space on Close")
        << "Command1" << int(Qt::Key_Space) << none << 1 << true << "Command1";
    QTest::newRow("Enter on Retry")
        << "Command2" << int(Qt::Key_Return) << none << 0 << false << "";
    QTest::newRow("Space on Retry") << "Command2" << int(Qt::Key_Space) << none << 0 << false << "";
    // Escape must leave the window open with the focus unmoved, although a dialog usually closes
    // on it.
    QTest::newRow("Esc on Close") << "Command1" << int(Qt::Key_Escape) << none << 0 << true
                                  << "Command1";
    QTest::newRow("Esc on Retry") << "Command2" << int(Qt::Key_Escape) << none << 0 << true
                                  << "Command2";
    QTest::newRow("Tab from Close")
        << "Command1" << int(Qt::Key_Tab) << none << 0 << true << "Command2";
    // With two buttons the focus goes round: Tab from the last one returns to the first.
    QTest::newRow("Tab from Retry")
        << "Command2" << int(Qt::Key_Tab) << none << 0 << true << "Command1";
    // Qt reports Shift+Tab as the key Backtab with the Shift modifier.
    QTest::newRow("Shift+Tab from Retry")
        << "Command2" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 0 << true << "Command1";
}

void ResultWindowTest::keys()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, ends);
    QFETCH(bool, stillShown);
    QFETCH(QString, focusAfter);

    EndRecorder recorder;
    ResultWindow::setVerdictText(u"verdict"_s);
    QString firstFocus, lastFocus;
    bool shown = false;
    whenModal([&](QWidget *modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        // Noted before the row moves the focus, so every row also checks that the window opens
        // with the focus on Close.
        firstFocus = QApplication::focusWidget()->objectName();
        button(modal, focused.toLatin1().constData())->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        // Has to be read before the hide() below, after which no row would find the window shown.
        shown = modal->isVisible();
        lastFocus = shown ? QApplication::focusWidget()->objectName() : QString();
        // Ends the modal loop in the rows whose key leaves the window open, without which
        // showModal() would not return.
        modal->hide();
    });
    ResultWindow::showModal();

    QCOMPARE(firstFocus, u"Command1"_s);
    QCOMPARE(recorder.ends(), ends);
    QCOMPARE(shown, stillShown);
    QCOMPARE(lastFocus, focusAfter);
}

void ResultWindowTest::focusedButtonShows_data()
{
    QTest::addColumn<QString>("style");
    // Fusion draws its focus frame with the bevel, the Windows styles around
    // the label, which the buttons draw themselves.
    QTest::newRow("Fusion") << u"Fusion"_s;
    QTest::newRow("Windows") << u"Windows"_s;
}

// Each button, reached by Tab, looks otherwise than when the other one has the focus.
void ResultWindowTest::focusedButtonShows()
{
    QFETCH(QString, style);
    // Setting a style deletes the one before.
    const QString previous = QApplication::style()->name();
    QStyle *const tried = QStyleFactory::create(style);
    QVERIFY(tried);
    QApplication::setStyle(tried);
    ResultWindow::setVerdictText(u"verdict"_s);
    QMap<QString, QImage> focused, unfocused;
    whenModal([&](QWidget *modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        // The first Tab goes from Command1 to Command2 and the second back, so each button is
        // pictured once with the focus and once without it.
        for (int press = 0; press < 2; ++press) {
            QWidget *before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            QWidget *after = QApplication::focusWidget();
            // Both pictures are taken after the key press, when the focus has already moved.
            focused[after->objectName()] = after->grab().toImage();
            unfocused[before->objectName()] = before->grab().toImage();
        }
        modal->hide();
    });
    ResultWindow::showModal();
    delete form2();
    // Restored before the checks, since a failing check returns at once and would leave the tried
    // style to the tests that follow.
    QApplication::setStyle(previous);

    // QMap returns its keys sorted, so Command1 comes first although Command2 was focused first.
    QCOMPARE(focused.keys(), QStringList({u"Command1"_s, u"Command2"_s}));
    for (const QString &name : focused.keys())
        QVERIFY2(focused[name] != unfocused[name], qPrintable(name + u" shows no focus"_s));
}

void ResultWindowTest::isAFixedWindowAtItsPlace()
{
    ResultWindow::setVerdictText(QString());
    QWidget *window = form2();
    QCOMPARE(window->geometry(), kResultArea);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // The flags are tested together: either button in the title bar makes this fail.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(window->windowTitle().startsWith(QString(26, u' ') + u"النتيجة"_s));
    QVERIFY(window->windowTitle().endsWith(u"الآخرين "_s));

    QPushButton *close = button(window, "Command1");
    QPushButton *retry = button(window, "Command2");
    QCOMPARE(close->geometry(), kResultClose);
    QCOMPARE(retry->geometry(), kRetry);
    QCOMPARE(verdictLabel(window)->geometry(), kVerdictLabel);
    // With no default button, Enter acts on the button that has the focus, as the rows of
    // keys_data() expect.
    for (QPushButton *b : {close, retry}) {
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
    }
    // The buttons lie over the label's lowest pixel, and are drawn above it.
    QVERIFY(window->children().indexOf(close) > window->children().indexOf(verdictLabel(window)));
}

void ResultWindowTest::everyVerdictIsShownWhole_data()
{
    QTest::addColumn<QString>("text");
    // Takes the texts from the result bands themselves, so a verdict added there is checked
    // without a change here.
    for (const quiz::ResultBand &band : quiz::resultBands()) {
        QTest::newRow(band.verdict.name.data()) << QString::fromUtf8(band.verdict.text);
    }
}

void ResultWindowTest::everyVerdictIsShownWhole()
{
    QFETCH(QString, text);
    ResultWindow::setVerdictText(text);
    const ParagraphLabel *label = verdictLabel(form2());
    // The font after any reduction to fit the label. Fitting alone would pass with a smaller one,
    // so the size is checked as well.
    const QFont font = label->fittedFont();
    QVERIFY2(textfit::layout(font, label->caption()).fits(), qPrintable(font.family()));
    // With the fonts the set-up installs, no verdict needs to be drawn smaller.
    QCOMPARE(font.pointSizeF(), 20.25);
    // Forces the direction whatever characters the verdict begins with, instead of deriving it
    // from the text.
    QVERIFY(label->textFlags & Qt::TextForceRightToLeft);
}

// Creates the QApplication before initTestCase() runs, which the widgets, fonts and styles used
// here need.
QTEST_MAIN(ResultWindowTest)
#include "resultwindow_test.moc"

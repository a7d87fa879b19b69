// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/questionnairewindow.h"

#include "autotests/windowtest.h"
#include "quiz/catalogue.h"
#include "record/controls.h"
#include "widgets/optionbutton.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Drives the questionnaire window with mouse clicks, key presses and title-bar closes, then checks
// the chosen options, the texts of the score slots and the verdict shown. init() opens the window
// for a test or data row and cleanup() discards it, so tests share no answers. Choosing an option
// writes its question's slot, while the slot tot stays at 0 until Command1 totals the answers and
// opens the modal Form2. That click blocks until Form2 is left, so pressResult() arranges
// beforehand what happens inside. The last tests check fonts, painted pixels and geometry.
class QuestionnaireWindowTest : public QObject, QuestionnaireFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithNothingChosenAndTheFocusOnTheFirstOption();
    void clickingAnOption_data();
    void clickingAnOption();
    void clickingTheChosenOptionAgainChangesNothing();
    void keyboardSelectionRecordsTheAnswer();
    void tabVisitsTheQuestionsInReadingOrder();
    void tabFromAChosenOptionVisitsEveryOtherQuestion_data();
    void tabFromAChosenOptionVisitsEveryOtherQuestion();
    void result_data();
    void result();
    void changingAnAnswerBetweenResultsChangesTheVerdict();
    void programmerButtonTogglesItsCaptionOnly();
    void endingTheProgram_data();
    void endingTheProgram();
    void escapeDoesNothing();
    void everyCaptionFitsItsBox_data();
    void everyCaptionFitsItsBox();
    void buttonCaptionsFitOnceShown_data();
    void buttonCaptionsFitOnceShown();
    void layout();

private:
    QStringList answerSlots() const;
    void choose(std::initializer_list<std::string_view> options);
    QPushButton *button(const char *name) const;
};

namespace {

// What the result window showed, copied while it was open: a title-bar close destroys the window,
// so nothing can be read from it afterwards.
struct ModalSeen {
    QString objectName;
    QString verdict;
};

} // namespace

void QuestionnaireWindowTest::initTestCase()
{
    setUpAsTheProgramDoes();
}

void QuestionnaireWindowTest::init()
{
    // Qt Test calls init() again for each data row, so a row starts without the answers of the row
    // before.
    openQuestionnaire();
}

void QuestionnaireWindowTest::cleanup()
{
    discardQuestionnaire();
}

// One text per question, in the catalogue's order, so that two lists taken at different times can
// be compared directly.
QStringList QuestionnaireWindowTest::answerSlots() const
{
    QStringList texts;
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions())
        texts << slot(QString::fromUtf8(question.scoreSlot));
    return texts;
}

QPushButton *QuestionnaireWindowTest::button(const char *name) const
{
    // The search goes through all descendants and gives null for an unknown name, so name must be
    // that of an existing push button.
    return m_window->findChild<QPushButton *>(QLatin1String(name));
}

// Clicks the options in the order given, so a later option of the same question replaces an
// earlier one.
void QuestionnaireWindowTest::choose(std::initializer_list<std::string_view> options)
{
    for (auto name : options)
        QTest::mouseClick(option(name), Qt::LeftButton, {}, option(name)->rect().center());
}

// Presses Result and leaves the result window by Retry or from its title bar.
static ModalSeen pressResult(QPushButton *result, bool retry)
{
    ModalSeen seen;
    // Has to be set up before the click below, which does not return until the result window is
    // left. Capturing seen by reference works because the handler runs within that click.
    whenModal([&](QWidget *modal) {
        seen.objectName = modal->objectName();
        seen.verdict = modal->findChild<ParagraphLabel *>(u"Label1"_s)->text();
        if (retry)
            modal->findChild<QPushButton *>(u"Command2"_s)->click();
        else
            closeFromTitleBar(modal);
    });
    result->click();
    return seen;
}

void QuestionnaireWindowTest::opensWithNothingChosenAndTheFocusOnTheFirstOption()
{
    QCOMPARE(QApplication::focusWidget(), option("s1a"));
    for (OptionButton *button : m_window->findChildren<OptionButton *>())
        QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    for (auto name : quiz::ScoreSheet::slotNames)
        QCOMPARE(slot(QString::fromUtf8(name)), u"0"_s);
}

void QuestionnaireWindowTest::clickingAnOption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("score");
    // The score each records, as the record has it.
    for (const record::Option &option : record::kOptions) {
        // One number gives both names: an option of question 3 belongs to frame "s3" and writes
        // slot "n3".
        const QString number = QString::number(option.question);
        QTest::newRow(option.name.data())
            << QString::fromUtf8(option.name) << u"s"_s + number << u"n"_s + number << option.score;
    }
}

void QuestionnaireWindowTest::clickingAnOption()
{
    QFETCH(QString, name);
    QFETCH(QString, frame);
    QFETCH(QString, slot);
    QFETCH(int, score);

    // An answer to another question, and one to this question, chosen before.
    const std::string_view other = frame == u"s1"_s ? "s2a" : "s1c";
    const auto *question = quiz::QuestionCatalogue::question(frame.toStdString());
    // The question's last option, or its first when the row tests the last, so the sibling differs
    // from the option under test.
    const std::string_view sibling = question->options.back().name == name.toStdString()
                                         ? question->options.front().name
                                         : question->options.back().name;
    // The click under test must replace the sibling and leave the other question's answer alone.
    choose({other, sibling});

    // Far from the mark, at the left end of the box.
    OptionButton *button = m_window->findChild<OptionButton *>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, button->height() / 2));

    QVERIFY(button->isChecked());
    // The parent is the question's frame, so this covers its options and no others: exactly the
    // clicked one may be checked.
    for (OptionButton *inFrame : button->parentWidget()->findChildren<OptionButton *>())
        QCOMPARE(inFrame->isChecked(), inFrame == button);
    QVERIFY(option(other)->isChecked());
    // The local variable slot hides the fixture's slot() method, hence this->.
    QCOMPARE(this->slot(slot), QString::number(score));
    // Choosing an answer must not touch the total, which is worked out when Result is pressed.
    QCOMPARE(this->slot(u"tot"_s), u"0"_s);
}

void QuestionnaireWindowTest::clickingTheChosenOptionAgainChangesNothing()
{
    // The second click on s3d must neither uncheck it nor count it twice: n3 stays at 7, not 0 or
    // 14.
    choose({"s3b", "s3d", "s3d"});
    QVERIFY(option("s3d")->isChecked());
    QVERIFY(!option("s3b")->isChecked());
    QCOMPARE(slot(u"n3"_s), u"7"_s);
}

void QuestionnaireWindowTest::keyboardSelectionRecordsTheAnswer()
{
    QWidget *first = option("s1a");
    QTest::keyClick(first, Qt::Key_Space);
    QVERIFY(option("s1a")->isChecked());
    QCOMPARE(slot(u"n1"_s), u"2"_s);

    // An arrow key moves the focus and chooses in one step. The slot takes the new option's score,
    // 4, in place of the old 2, rather than their sum.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), option("s1b"));
    QVERIFY(option("s1b")->isChecked());
    QCOMPARE(slot(u"n1"_s), u"4"_s);

    // Going back restores 2, so the slot depends on the current choice and not on the path to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QVERIFY(option("s1a")->isChecked());
    QCOMPARE(slot(u"n1"_s), u"2"_s);
}

void QuestionnaireWindowTest::tabVisitsTheQuestionsInReadingOrder()
{
    // Tab enters each question once, at its first option by tab index, then the buttons.
    const QStringList expected{u"s1"_s,       u"s3"_s,       u"s2"_s,       u"s4"_s, u"s8"_s,
                               u"s7"_s,       u"s6"_s,       u"s5"_s,       u"s9"_s, u"s10"_s,
                               u"Command1"_s, u"Command2"_s, u"Command3"_s, u"s1"_s};
    QStringList visited;
    // The focus is noted before Tab is pressed, so the list begins with the starting question. The
    // fourteenth entry, s1 again, shows that Tab wraps round after the three buttons.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        // An option is listed by its frame's name. If Tab stopped at two options of one question,
        // that frame would appear twice and the comparison would fail.
        visited << (qobject_cast<OptionButton *>(focus) ? focus->parentWidget()->objectName()
                                                        : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
    // Receiving the focus by Tab must not choose an option, unlike the arrow keys.
    for (OptionButton *button : m_window->findChildren<OptionButton *>())
        QVERIFY(!button->isChecked());
}

void QuestionnaireWindowTest::tabFromAChosenOptionVisitsEveryOtherQuestion_data()
{
    QTest::addColumn<QString>("name");
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        for (const quiz::AnswerOption &option : question.options)
            QTest::newRow(option.name.data()) << QString::fromUtf8(option.name);
    }
}

void QuestionnaireWindowTest::tabFromAChosenOptionVisitsEveryOtherQuestion()
{
    QFETCH(QString, name);
    // Whichever option is chosen, Tab goes on through every later question to
    // Result, and Shift+Tab back through every earlier one to the first.
    const QStringList questions{u"s1"_s, u"s3"_s, u"s2"_s, u"s4"_s, u"s8"_s,
                                u"s7"_s, u"s6"_s, u"s5"_s, u"s9"_s, u"s10"_s};
    OptionButton *chosen = m_window->findChild<OptionButton *>(name);
    QTest::mouseClick(chosen, Qt::LeftButton, {}, chosen->rect().center());
    QVERIFY(chosen->isChecked());
    // The walks below start from the focused widget, so the click must have moved the focus to the
    // chosen option.
    QCOMPARE(QApplication::focusWidget(), chosen);
    const qsizetype at = questions.indexOf(chosen->parentWidget()->objectName());

    // Presses key until the focus reaches end and returns the stops, without the starting
    // question. The limit of eleven stops, the ten questions and one button, makes a focus that
    // never reaches end fail the comparison instead of looping for ever.
    const auto walk = [&](Qt::Key key, const QString &end) {
        QStringList visited;
        while (visited.size() < questions.size() + 1 && !visited.contains(end)) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QWidget *focus = QApplication::focusWidget();
            visited << (qobject_cast<OptionButton *>(focus) ? focus->parentWidget()->objectName()
                                                            : focus->objectName());
        }
        // The next walk has to start from the same option, not from where this one stopped.
        chosen->setFocus();
        return visited;
    };
    // For an option of s2, at is 2: later becomes s4, s8, s7, s6, s5, s9, s10, Command1, and
    // earlier, once reversed, s3, s1.
    QStringList later = questions.mid(at + 1);
    later << u"Command1"_s;
    QCOMPARE(walk(Qt::Key_Tab, u"Command1"_s), later);
    QStringList earlier = questions.first(at);
    std::reverse(earlier.begin(), earlier.end());
    // The first question has nothing before it, and walk() presses the key at least once, so it
    // could not return the empty list expected.
    if (at > 0)
        QCOMPARE(walk(Qt::Key_Backtab, u"s1"_s), earlier);
    QVERIFY(chosen->isChecked());
}

void QuestionnaireWindowTest::result_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("retry");

    QTest::newRow("nothing answered, Retry") << QStringList{} << 0 << true;
    // Unanswered questions count 0: the seven left out here add nothing to the 20.
    QTest::newRow("three answered, title-bar close")
        << QStringList{u"s1c"_s, u"s2c"_s, u"s3d"_s} << 20 << false;
    QTest::newRow("all answered, Retry")
        << QStringList{u"s1b"_s, u"s2a"_s, u"s3c"_s, u"s4a"_s, u"s5d"_s,
                       u"s6b"_s, u"s7c"_s, u"s8c"_s, u"s9c"_s, u"s10a"_s}
        << 45 << true;
    QTest::newRow("all highest, title-bar close")
        << QStringList{u"s1c"_s, u"s2c"_s, u"s3d"_s, u"s4b"_s, u"s5a"_s,
                       u"s6a"_s, u"s7a"_s, u"s8b"_s, u"s9a"_s, u"s10e"_s}
        << 64 << false;
}

void QuestionnaireWindowTest::result()
{
    QFETCH(QStringList, answers);
    QFETCH(int, total);
    QFETCH(bool, retry);

    // Created before any input, so that an end requested at any point of the test is counted.
    EndRecorder ends;
    // The temporary string lives until choose() returns, which is as long as the view of it is
    // needed.
    for (const QString &answer : answers)
        choose({answer.toStdString()});
    // Taken before Result is pressed, to show that totalling reads the answers without changing
    // them.
    const QStringList slotsBefore = answerSlots();

    const ModalSeen seen = pressResult(button("Command1"), retry);

    QCOMPARE(seen.objectName, u"Form2"_s);
    QCOMPARE(seen.verdict, verdictText(total));
    QCOMPARE(slot(u"tot"_s), QString::number(total));
    QCOMPARE(answerSlots(), slotsBefore);
    for (const QString &answer : answers)
        QVERIFY(option(answer.toStdString())->isChecked());
    // Leaving the result window by either way must give back a visible, enabled questionnaire with
    // its answers kept.
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->isEnabled());
    QCOMPARE(ends.ends(), 0);
}

void QuestionnaireWindowTest::changingAnAnswerBetweenResultsChangesTheVerdict()
{
    // The second press must give 20 again and not 40, as the total is worked out afresh. Adding
    // s4b, worth 6, then makes it 26.
    choose({"s1c", "s2c", "s3d"});
    QCOMPARE(pressResult(button("Command1"), true).verdict, verdictText(20));
    QCOMPARE(pressResult(button("Command1"), true).verdict, verdictText(20));
    choose({"s4b"});
    QCOMPARE(pressResult(button("Command1"), false).verdict, verdictText(26));
    QCOMPARE(slot(u"tot"_s), u"26"_s);
}

void QuestionnaireWindowTest::programmerButtonTogglesItsCaptionOnly()
{
    choose({"s5a"});
    QPushButton *programmer = button("Command2");
    const QString caption = programmer->text();
    QStringList seen;
    for (int click = 0; click < 3; ++click) {
        programmer->click();
        seen << programmer->text();
    }
    // Three clicks must give the other caption, the original, and the other again. The captions
    // are compared with each other, so the test does not depend on their wording.
    QCOMPARE(seen, (QStringList{seen[0], caption, seen[0]}));
    QVERIFY(seen[0] != caption);
    QVERIFY(option("s5a")->isChecked());
    QCOMPARE(slot(u"n5"_s), u"6"_s);
    QCOMPARE(slot(u"tot"_s), u"0"_s);
}

void QuestionnaireWindowTest::endingTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close clicked") << u"click"_s;
    QTest::newRow("Enter on Close") << u"enter"_s;
    QTest::newRow("title-bar close") << u"title bar"_s;
}

void QuestionnaireWindowTest::endingTheProgram()
{
    QFETCH(QString, how);
    // Has to exist before the program is told to end, because the real end would not return to the
    // test.
    EndRecorder ends;
    choose({"s1a"});
    if (how == u"click"_s) {
        button("Command3")->click();
    } else if (how == u"enter"_s) {
        button("Command3")->setFocus();
        QTest::keyClick(button("Command3"), Qt::Key_Return);
    } else {
        closeFromTitleBar(m_window.get());
    }
    // Exactly one: a single action must not request the end twice, for instance from both the
    // button and the closing window.
    QCOMPARE(ends.ends(), 1);
    QVERIFY(!topLevel(u"Form2"_s));
}

void QuestionnaireWindowTest::escapeDoesNothing()
{
    EndRecorder ends;
    // Escape is tried with the focus on each button and then on an option, since the focused
    // widget is the first to receive the key.
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        button(name)->setFocus();
        QTest::keyClick(button(name), Qt::Key_Escape);
    }
    QTest::keyClick(option("s1a"), Qt::Key_Escape);
    QCOMPARE(ends.ends(), 0);
    QVERIFY(!topLevel(u"Form2"_s));
    QVERIFY(m_window->isVisible());
    QVERIFY(!option("s1a")->isChecked());
}

void QuestionnaireWindowTest::everyCaptionFitsItsBox_data()
{
    // Uses the same rows, one per recorded option. The test fetches the name and ignores the other
    // columns.
    clickingAnOption_data();
}

void QuestionnaireWindowTest::everyCaptionFitsItsBox()
{
    QFETCH(QString, name);
    const OptionButton *button = m_window->findChild<OptionButton *>(name);
    const QRect box = button->captionRect();
    const QFont font = button->font();
    QVERIFY2(textfit::layout(font, button->caption()).fits(), qPrintable(font.family()));
    QVERIFY(button->rect().contains(box));
    // The mark stands at the right edge, the caption to its left.
    const QRect mark = button->markRect();
    // QRect::right() is the last column inside the rectangle, so a strictly greater left edge
    // means that the two share no pixel.
    QVERIFY(mark.left() > box.right());
    // In a button 100 pixels wide the last column is 99, so the mark has to reach column 98 at
    // least.
    QVERIFY(mark.right() >= button->width() - 2);
    // The style draws the round mark whole within the button, at 100 % and at
    // 200 %, where a mark too large for the lowest buttons showed cut flat.
    for (const qreal scale : {1.0, 2.0}) {
        // A margin around the button in the image, so that paint falling outside the button is
        // kept and can be found rather than clipped away.
        constexpr int kAround = 4;
        // Sized in device pixels: a button of 100 by 20 gives 108 by 28 at 100 % and 216 by 56 at
        // 200 %.
        QImage drawn((button->size() + QSize(2 * kAround, 2 * kAround)) * scale,
                     QImage::Format_ARGB32_Premultiplied);
        // Lets the painting below use the button's own units at both scales.
        drawn.setDevicePixelRatio(scale);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        QStyleOptionButton option;
        // initFrom() also sets the rectangle and the state, so the mark's rectangle and the
        // checked state have to follow it.
        option.initFrom(button);
        option.rect = mark.translated(kAround, kAround);
        option.state |= QStyle::State_On;
        button->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, button);
        // Painting must be finished before the pixels are read.
        painter.end();
        const QRect inside = button->rect().translated(kAround, kAround);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Converts back to the button's units, rounding down: at 200 % the pixels 8 and 9
                // both become 4, the first column inside the margin, and pixel 7 becomes 3,
                // outside.
                const QPoint at(x / scale, y / scale);
                // Even a faint, antialiased pixel beyond the button fails. The message takes the
                // margin off again to give the position relative to the button.
                QVERIFY2(
                    qAlpha(drawn.pixel(x, y)) == 0 || inside.contains(at),
                    qPrintable(u"at %1: the mark drawn at %2,%3, beyond the button"_s.arg(scale)
                                   .arg(at.x() - kAround)
                                   .arg(at.y() - kAround)));
            }
        }
    }
    // With the fonts the set-up installs, the captions stay readable.
    QVERIFY2(font.pointSizeF() >= 7.0, qPrintable(font.family()));
}

void QuestionnaireWindowTest::buttonCaptionsFitOnceShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Result") << u"Command1"_s;
    QTest::newRow("Programmer") << u"Command2"_s;
}

// The captions are in large bold type, made smaller where the button is too narrow.
void QuestionnaireWindowTest::buttonCaptionsFitOnceShown()
{
    QFETCH(QString, name);
    const auto *button = m_window->findChild<PushButton *>(name);
    const QFont font = button->font();
    QVERIFY(font.bold());
    // The size may shrink from 18 points to fit the button, but must stay above that of the
    // window's ordinary text.
    QVERIFY(font.pointSizeF() <= 18);
    QVERIFY(font.pointSizeF() > m_window->font().pointSizeF());
    QVERIFY(textfit::layout(font, button->caption()).fits());
}

void QuestionnaireWindowTest::layout()
{
    const QRect client = m_window->rect();
    QCOMPARE(m_window->geometry(), kQuestionnaireArea);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());

    for (OptionButton *button : m_window->findChildren<OptionButton *>()) {
        // An option's geometry is relative to its frame, so its corner is mapped to the window
        // before it is compared with the client area.
        const QRect onWindow(button->mapTo(m_window.get(), QPoint()), button->size());
        QVERIFY2(client.contains(onWindow), qPrintable(button->objectName()));
        QVERIFY(button->parentWidget()->rect().contains(button->geometry()));
    }
    // The last row of questions is cut off by the window's lower edge.
    for (const char *frame : {"s9", "s10"})
        QVERIFY(m_window->findChild<QGroupBox *>(QLatin1String(frame))->geometry().bottom()
                > client.bottom());
    for (auto name : quiz::ScoreSheet::slotNames) {
        // The score slots are labels placed wholly outside the visible area. Only direct children
        // are searched, because their geometry is in the window's coordinates and can be compared
        // with client.
        QLabel *label =
            m_window->findChild<QLabel *>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
        QVERIFY2(!client.intersects(label->geometry()), name.data());
    }

    // Question 7's prompt covers the frame's blank caption, whole.
    auto *frame7 = m_window->findChild<QGroupBox *>(u"s7"_s);
    auto *prompt = frame7->findChild<ParagraphLabel *>(u"Label1"_s);
    QCOMPARE(frame7->title().trimmed(), QString());
    QCOMPARE(prompt->text(), QString::fromUtf8(quiz::QuestionCatalogue::question(7)->prompt));
    // Without a filled background the frame's top line would show through the prompt, which starts
    // at the frame's upper edge.
    QVERIFY(prompt->autoFillBackground());
    QCOMPARE(prompt->y(), 0);
    QVERIFY(textfit::layout(prompt->fittedFont(), prompt->caption()).fits());
}

// Creates the application object before the tests run. The moc file is included because the class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(QuestionnaireWindowTest)
#include "questionnairewindow_test.moc"

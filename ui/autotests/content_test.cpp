// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What each window shows, and what a screen reader is told of it, against the
// tests' own record of the content (record/content.h): titles, prompts,
// captions with their spaces and line breaks, the instructions, the buttons,
// and the verdict Result shows at both ends of every band of totals.

#include "accessibility/accessibility.h"
#include "autotests/windowtest.h"
#include "record/content.h"
#include "widgets/paragraphlabel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

class ContentTest : public QObject, QuestionnaireFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpAsTheProgramDoes(); }
    void init() { openQuestionnaire(); }
    void cleanup() { discardQuestionnaire(); }

    void everyControlShowsItsRecordedText_data();
    void everyControlShowsItsRecordedText();
    void programmerShowsTheRecordedName();
    void resultShowsTheVerdictOfTheBand_data();
    void resultShowsTheVerdictOfTheBand();

private:
    QString pressResult();
};

namespace {

QString text(std::string_view recorded)
{
    return QString::fromUtf8(recorded);
}

// What the control shows: a window's title, a frame's caption, a button's or
// a label's text.
QString shownText(const QWidget *control)
{
    if (control->isWindow())
        return control->windowTitle();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return qobject_cast<const QLabel *>(control)->text();
}

QString accessibleName(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    return interface ? interface->text(QAccessible::Name) : u"(no accessible object)"_s;
}

// Answers that add up to total, found among the recorded scores: each question
// answered by one option or left out.
bool answersFor(int total, std::size_t from, QStringList &answers)
{
    if (total == 0)
        return true;
    if (from == std::size(record::kOptions))
        return false;
    const int question = record::kOptions[from].question;
    std::size_t next = from;
    while (next < std::size(record::kOptions) && record::kOptions[next].question == question)
        ++next;
    for (std::size_t i = from; i < next; ++i) {
        answers << text(record::kOptions[i].name);
        if (answersFor(total - record::kOptions[i].score, next, answers))
            return true;
        answers.removeLast();
    }
    return answersFor(total, next, answers);
}

} // namespace

// Presses Result and leaves the result window by Retry; the verdict it showed.
QString ContentTest::pressResult()
{
    QString verdict;
    whenModal([&verdict](QWidget *modal) {
        verdict = modal->findChild<ParagraphLabel *>(u"Label1"_s)->text();
        modal->findChild<QAbstractButton *>(u"Command2"_s)->click();
    });
    m_window->findChild<QAbstractButton *>(u"Command1"_s)->click();
    return verdict;
}

void ContentTest::everyControlShowsItsRecordedText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("path"); // objectNames from the window down; empty for the window
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken"); // the text the accessible name is said from

    for (const record::Caption &title : record::kTitles) {
        QTest::addRow("%s title", title.window.data())
            << text(title.window) << QString() << text(title.text) << text(title.text);
    }
    for (const record::Caption &button : record::kButtons) {
        QTest::addRow("%s %s", button.window.data(), button.control.data())
            << text(button.window) << text(button.control) << text(button.text)
            << text(button.text);
    }
    // The frames are named by their prompts, question 7's too, whose frame
    // shows only spaces and a label with the prompt inside.
    for (const record::Question &question : record::kQuestions) {
        QTest::addRow("%s caption", question.frame.data())
            << u"Form1"_s << text(question.frame) << text(question.frameCaption)
            << text(question.prompt);
    }
    QTest::newRow("s7 prompt") << u"Form1"_s << u"s7/Label1"_s << text(record::kQuestions[6].prompt)
                               << text(record::kQuestions[6].prompt);
    for (const record::Option &option : record::kOptions) {
        const QString caption = text(option.caption) + (option.lineBreak ? u"\r\n"_s : QString());
        const QString path = u"s%1/"_s.arg(option.question) + text(option.name);
        QTest::addRow("%s", option.name.data()) << u"Form1"_s << path << caption << caption;
    }
    QTest::newRow("instructions") << u"Form3"_s << u"Label1"_s << text(record::kInstructions)
                                  << text(record::kInstructions);
}

void ContentTest::everyControlShowsItsRecordedText()
{
    QFETCH(QString, window);
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);

    // The result window exists once Result has been pressed; the instructions
    // stay, hidden, after Start.
    if (window == u"Form2"_s)
        pressResult();
    QWidget *control = topLevel(window);
    QVERIFY2(control, qPrintable(window));
    for (const QString &name : path.split(u'/', Qt::SkipEmptyParts)) {
        control = control->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(control, qPrintable(path));
    }
    QCOMPARE(shownText(control), shown);
    QCOMPARE(accessibleName(control), accessibility::spokenText(spoken));
}

void ContentTest::programmerShowsTheRecordedName()
{
    auto *programmer = m_window->findChild<QAbstractButton *>(u"Command2"_s);
    programmer->click();
    QCOMPARE(programmer->text(), text(record::kProgrammerName));
    QCOMPARE(accessibleName(programmer), accessibility::spokenText(text(record::kProgrammerName)));
    programmer->click();
    QCOMPARE(programmer->text(), text(record::caption("Form1", "Command2")));
}

void ContentTest::resultShowsTheVerdictOfTheBand_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("verdict");
    for (const record::Band &band : record::kBands) {
        for (const int total : {band.lowest, band.highest}) {
            QStringList answers;
            QVERIFY(answersFor(total, 0, answers));
            QTest::addRow("%s at %d", band.verdict.data(), total) << answers << text(band.text);
        }
    }
}

void ContentTest::resultShowsTheVerdictOfTheBand()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, verdict);
    for (const QString &answer : answers)
        QTest::mouseClick(option(answer), Qt::LeftButton, {}, option(answer)->rect().center());
    QCOMPARE(pressResult(), verdict);
    auto *label = topLevel(u"Form2"_s)->findChild<ParagraphLabel *>(u"Label1"_s);
    QCOMPARE(accessibleName(label), accessibility::spokenText(verdict));
}

QTEST_MAIN(ContentTest)
#include "content_test.moc"

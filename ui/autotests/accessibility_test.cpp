// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows tell assistive technology, read through Qt's accessibility
// interfaces as a screen reader's bridge reads them. The whole run through the
// accessibility bus itself is atspi_test.py.

#include "windows/questionnairewindow.h"

#include "autotests/windowtest.h"
#include "quiz/catalogue.h"
#include "quiz/evaluation.h"
#include "widgets/optionbutton.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every object of the tree under root, depth first, each before its children:
// the order in which a screen reader's review reads them.
QList<QAccessibleInterface *> readingOrder(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> order{root};
    for (int i = 0; i < root->childCount(); ++i)
        order << readingOrder(root->child(i));
    return order;
}

// What a screen reader reads as the text of the object shown as widget.
QString shownText(QObject *object)
{
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    if (auto *window = qobject_cast<QWidget *>(object); window && window->isWindow())
        return window->windowTitle();
    return {};
}

// The text without what only draws it out or lays it out: tatweel, full stops
// and ellipses, spaces and line breaks.
QString letters(QString text)
{
    static const QRegularExpression marks(u"[\\x{0640}.\\x{2026}\\s]"_s);
    return text.remove(marks);
}

struct WindowSeen {
    QAccessible::Role role = QAccessible::NoRole;
    bool modal = false;
    QStringList labels;
    // Names a voice or a braille display reads badly, or that lose a letter of
    // the text on screen.
    QStringList badNames;
    // Buttons that pointing at them does not find.
    QStringList missedByPointing;
};

// The role and state of a window on screen, the labels in it, and how its
// objects are named and found by pointing.
WindowSeen see(QWidget *window)
{
    WindowSeen seen;
    QAccessibleInterface *interface = accessible(window);
    seen.role = interface->role();
    seen.modal = interface->state().modal;
    static const QRegularExpression readBadly(u"\\x{0640}|\\.\\.|^\\s|\\s$|\\s\\s|\\n"_s);
    for (QAccessibleInterface *object : readingOrder(interface)) {
        const QString name = object->text(QAccessible::Name);
        if (object->role() == QAccessible::StaticText)
            seen.labels << name;
        const QString shown = shownText(object->object());
        if (name.contains(readBadly) || (!shown.isEmpty() && letters(name) != letters(shown)))
            seen.badNames << name;
    }
    // As the accessibility bridge looks: from the window down, child by child.
    // Its centre and its top corners, which the Start, Close and Retry buttons
    // draw over a label (the buttons' lowest row lies outside the window).
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QRect box = button->rect();
        for (const QPoint point : {box.center(), box.topLeft(), box.topRight()}) {
            const QPoint at = button->mapToGlobal(point);
            QAccessibleInterface *found = interface;
            while (QAccessibleInterface *child = found->childAt(at.x(), at.y()))
                found = child;
            if (found->object() != button)
                seen.missedByPointing
                    << button->objectName() + u" finds "_s + found->object()->objectName();
        }
    }
    return seen;
}

} // namespace

class AccessibilityTest : public QObject, QuestionnaireFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void theQuestionnaireIsTheMainWindow();
    void instructionsAndResultAreModalDialogs();
    void anOptionsActionRecordsItsAnswer_data();
    void anOptionsActionRecordsItsAnswer();
    void questionsAndOptionsAreNamedForAVoice();
    void optionsStandWhereAClickSelectsThem();
    void promptsComeBeforeTheirOptions();
    void scoreSlotsAreNotOffered();
    void namesReadWell_data();
    void namesReadWell();
    void resultIsFoundByItsWord();
    void pointingFindsTheControlOnTop_data();
    void pointingFindsTheControlOnTop();
    void aBlockedWindowTakesNoAction();
    void aButtonHeldDownIsPressed_data();
    void aButtonHeldDownIsPressed();

private:
    WindowSeen seeResult();
    WindowSeen seeWindow(const QString &objectName);

    WindowSeen m_instructions;
};

void AccessibilityTest::initTestCase()
{
    setUpAsTheProgramDoes();
}

void AccessibilityTest::init()
{
    openQuestionnaire([this](QWidget *instructions) { m_instructions = see(instructions); });
}

void AccessibilityTest::cleanup()
{
    discardQuestionnaire();
}

// The result window as it is shown for no answers, then left by Retry.
WindowSeen AccessibilityTest::seeResult()
{
    WindowSeen result;
    whenModal([&](QWidget *window) {
        result = see(window);
        window->findChild<QPushButton *>(u"Command2"_s)->click();
    });
    m_window->findChild<QPushButton *>(u"Command1"_s)->click();
    return result;
}

WindowSeen AccessibilityTest::seeWindow(const QString &objectName)
{
    if (objectName == u"Form3"_s)
        return m_instructions;
    return objectName == u"Form2"_s ? seeResult() : see(m_window.get());
}

void AccessibilityTest::theQuestionnaireIsTheMainWindow()
{
    QAccessibleInterface *window = accessible(m_window.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QVERIFY(!window->state().modal);
    QVERIFY(!window->text(QAccessible::Name).isEmpty());
}

void AccessibilityTest::instructionsAndResultAreModalDialogs()
{
    QCOMPARE(m_instructions.role, QAccessible::Dialog);
    QVERIFY(m_instructions.modal);
    QCOMPARE(m_instructions.labels.size(), 1);
    QVERIFY(m_instructions.labels[0].startsWith(u"قم بهذا الاختبار"_s));

    const WindowSeen result = seeResult();
    QCOMPARE(result.role, QAccessible::Dialog);
    QVERIFY(result.modal);
    QCOMPARE(result.labels, QStringList{verdictText(0)});
}

void AccessibilityTest::anOptionsActionRecordsItsAnswer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sibling");
    QTest::addColumn<int>("siblingScore");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("score");
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        for (const quiz::AnswerOption &option : question.options) {
            const quiz::AnswerOption &sibling = &option == &question.options.front()
                                                    ? question.options.back()
                                                    : question.options.front();
            QTest::newRow(option.name.data())
                << QString::fromUtf8(option.name) << QString::fromUtf8(sibling.name)
                << sibling.score << QString::fromUtf8(question.scoreSlot) << option.score;
        }
    }
}

void AccessibilityTest::anOptionsActionRecordsItsAnswer()
{
    QFETCH(QString, name);
    QFETCH(QString, sibling);
    QFETCH(int, siblingScore);
    QFETCH(QString, slot);
    QFETCH(int, score);

    QAccessibleActionInterface *actions = accessible(option(name))->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::toggleAction());

    // Another answer to the question first, chosen the way Qt's own action
    // for a radio button chooses: with no click.
    option(sibling)->toggle();
    QVERIFY(option(sibling)->isChecked());
    QCOMPARE(this->slot(slot), QString::number(siblingScore));

    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(option(name)->isChecked());
    QVERIFY(!option(sibling)->isChecked());
    QVERIFY(accessible(option(name))->state().checked);
    QCOMPARE(this->slot(slot), QString::number(score));

    // The action again leaves the answer as it is, as a second click does.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(option(name)->isChecked());
    QCOMPARE(this->slot(slot), QString::number(score));

    // Moving the focus there is no answer.
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(QApplication::focusWidget(), option(name));
    accessible(option(sibling))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY(option(name)->isChecked());
    QCOMPARE(this->slot(slot), QString::number(score));
}

void AccessibilityTest::questionsAndOptionsAreNamedForAVoice()
{
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        // Question 7's frame has a blank caption, and its prompt all the same.
        auto *frame = m_window->findChild<QGroupBox *>(QString::fromUtf8(question.frameName));
        QCOMPARE(letters(accessible(frame)->text(QAccessible::Name)),
                 letters(QString::fromUtf8(question.prompt)));
        for (const quiz::AnswerOption &option : question.options) {
            OptionButton *button = this->option(QString::fromUtf8(option.name));
            QCOMPARE(button->text(), QString::fromUtf8(option.caption));
            // Without the spaces and line break some captions end in.
            QCOMPARE(accessible(button)->text(QAccessible::Name),
                     QString::fromUtf8(option.caption).simplified());
        }
    }
}

void AccessibilityTest::optionsStandWhereAClickSelectsThem()
{
    QList<OptionButton *> buttons = m_window->findChildren<OptionButton *>();
    for (OptionButton *button : buttons)
        QCOMPARE(accessible(button)->rect(), QRect(button->mapToGlobal(QPoint()), button->size()));

    // A click at a far corner of that box selects the option: top left going
    // down each question, bottom right going back up.
    const auto clickAt = [](OptionButton *button, QPoint corner) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFromGlobal(corner));
        QVERIFY2(button->isChecked(), qPrintable(button->objectName()));
    };
    for (OptionButton *button : buttons)
        clickAt(button, accessible(button)->rect().topLeft());
    std::reverse(buttons.begin(), buttons.end());
    for (OptionButton *button : buttons)
        clickAt(button, accessible(button)->rect().bottomRight());
}

void AccessibilityTest::promptsComeBeforeTheirOptions()
{
    QStringList read;
    for (QAccessibleInterface *object : readingOrder(accessible(m_window.get())))
        read << object->text(QAccessible::Name);

    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        const QString prompt =
            accessible(m_window->findChild<QGroupBox *>(QString::fromUtf8(question.frameName)))
                ->text(QAccessible::Name);
        // The last time the prompt is read, for question 7 its label in the frame.
        const qsizetype promptAt = read.lastIndexOf(prompt);
        QVERIFY2(promptAt >= 0, question.frameName.data());
        for (const quiz::AnswerOption &option : question.options) {
            const qsizetype optionAt = read.indexOf(
                accessible(this->option(QString::fromUtf8(option.name)))->text(QAccessible::Name));
            QVERIFY2(promptAt < optionAt, option.name.data());
        }
    }
    // Question 7's label is read within its frame, first.
    QAccessibleInterface *frame7 = accessible(m_window->findChild<QGroupBox *>(u"s7"_s));
    QCOMPARE(frame7->child(0)->object()->objectName(), u"Label1"_s);
}

void AccessibilityTest::scoreSlotsAreNotOffered()
{
    // Answers first, so that the slots hold scores that could give them away.
    for (const char *name : {"s1c", "s5a", "s9a"})
        accessible(option(QLatin1String(name)))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(slot(u"n9"_s), u"7"_s);

    QSet<QObject *> offered;
    for (QAccessibleInterface *object : readingOrder(accessible(m_window.get()))) {
        offered << object->object();
        if (object->object() != m_window.get())
            QVERIFY(object->parent()->indexOfChild(object) >= 0);
    }
    for (auto name : quiz::ScoreSheet::slotNames) {
        QLabel *label =
            m_window->findChild<QLabel *>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
        QVERIFY2(!offered.contains(label), name.data());
        // Qt hands its accessibility bridge an event only with an object to tell of.
        QAccessibleEvent event(label, QAccessible::NameChanged);
        QVERIFY2(!event.accessibleInterface(), name.data());
    }
}

void AccessibilityTest::namesReadWell_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("instructions") << u"Form3"_s;
    QTest::newRow("questionnaire") << u"Form1"_s;
    QTest::newRow("result") << u"Form2"_s;
}

void AccessibilityTest::namesReadWell()
{
    QFETCH(QString, window);
    const QStringList bad = seeWindow(window).badNames;
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u" | "_s)));
}

void AccessibilityTest::resultIsFoundByItsWord()
{
    // The word is drawn out on screen, and read plain.
    auto *result = m_window->findChild<QPushButton *>(u"Command1"_s);
    QCOMPARE(result->text().count(QChar(0x0640)), 22);
    QCOMPARE(accessible(result)->text(QAccessible::Name), result->text().remove(QChar(0x0640)));
}

void AccessibilityTest::pointingFindsTheControlOnTop_data()
{
    namesReadWell_data();
}

void AccessibilityTest::pointingFindsTheControlOnTop()
{
    QFETCH(QString, window);
    const QStringList missed = seeWindow(window).missedByPointing;
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u", "_s)));
}

void AccessibilityTest::aBlockedWindowTakesNoAction()
{
    // Every action of every object of the questionnaire, while the result
    // window blocks it: none may press, choose or take the focus, as no click
    // or key can.
    QStringList acted;
    whenModal([&](QWidget *resultWindow) {
        QWidget *focus = QApplication::focusWidget();
        for (QAccessibleInterface *object : readingOrder(accessible(m_window.get()))) {
            if (QAccessibleActionInterface *actions = object->actionInterface()) {
                for (const QString &action : actions->actionNames())
                    actions->doAction(action);
            }
        }
        for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>()) {
            if (button->isDown() || button->isChecked())
                acted << button->objectName();
        }
        if (QApplication::focusWidget() != focus)
            acted << u"focus"_s;
        resultWindow->findChild<QPushButton *>(u"Command2"_s)->click();
    });
    m_window->findChild<QPushButton *>(u"Command1"_s)->click();
    QVERIFY2(acted.isEmpty(), qPrintable(u"acted while blocked: "_s + acted.join(u", "_s)));
}

void AccessibilityTest::aButtonHeldDownIsPressed_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("Programmer") << u"Command2"_s;
    QTest::newRow("an option") << u"s4/s4b"_s;
}

// Pressed while the mouse holds it down, and no longer once it is let go.
void AccessibilityTest::aButtonHeldDownIsPressed()
{
    QFETCH(QString, path);
    QWidget *button = m_window.get();
    for (const QString &name : path.split(u'/'))
        button = button->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(!accessible(button)->state().pressed);
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(accessible(button)->state().pressed);
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(!accessible(button)->state().pressed);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

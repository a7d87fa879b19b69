// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows tell assistive technology, read through Qt's accessibility
// interfaces as a screen reader's bridge reads them. The whole run through the
// accessibility bus itself is atspi_test.py.

#include "questionnairewindow.h"

#include "catalogue.h"
#include "evaluation.h"
#include "optionbutton.h"
#include "windowtest.h"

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

struct ModalSeen {
    QAccessible::Role role = QAccessible::NoRole;
    bool modal = false;
    QStringList labels;
};

// The role and state of the modal window on screen, and the labels in it.
ModalSeen seeModal(QWidget *window)
{
    ModalSeen seen;
    QAccessibleInterface *interface = accessible(window);
    seen.role = interface->role();
    seen.modal = interface->state().modal;
    for (QAccessibleInterface *object : readingOrder(interface)) {
        if (object->role() == QAccessible::StaticText)
            seen.labels << object->text(QAccessible::Name);
    }
    return seen;
}

} // namespace

class AccessibilityTest : public QObject, QuestionnaireFixture {
    Q_OBJECT

private slots:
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

private:
    ModalSeen m_instructions;
};

void AccessibilityTest::initTestCase()
{
    setUpAsTheProgramDoes();
}

void AccessibilityTest::init()
{
    openQuestionnaire([this](QWidget *instructions) { m_instructions = seeModal(instructions); });
}

void AccessibilityTest::cleanup()
{
    discardQuestionnaire();
}

void AccessibilityTest::theQuestionnaireIsTheMainWindow()
{
    QAccessibleInterface *window = accessible(m_window.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QVERIFY(!window->state().modal);
    QCOMPARE(window->text(QAccessible::Name), m_window->windowTitle());
}

void AccessibilityTest::instructionsAndResultAreModalDialogs()
{
    QCOMPARE(m_instructions.role, QAccessible::Dialog);
    QVERIFY(m_instructions.modal);
    QCOMPARE(m_instructions.labels.size(), 1);
    QVERIFY(m_instructions.labels[0].startsWith(u"قم بهذا الاختبار"_s));

    ModalSeen result;
    whenModal([&](QWidget *window) {
        result = seeModal(window);
        window->findChild<QPushButton *>(u"Command2"_s)->click();
    });
    m_window->findChild<QPushButton *>(u"Command1"_s)->click();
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
    static const QRegularExpression trailingSpace(u"\\s+$"_s);
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        // Question 7's frame has a blank caption, and its prompt all the same.
        auto *frame = m_window->findChild<QGroupBox *>(QString::fromUtf8(question.frameName));
        QCOMPARE(accessible(frame)->text(QAccessible::Name), QString::fromUtf8(question.prompt));
        for (const quiz::AnswerOption &option : question.options) {
            OptionButton *button = this->option(QString::fromUtf8(option.name));
            QCOMPARE(button->text(), QString::fromUtf8(option.caption));
            const QString name = accessible(button)->text(QAccessible::Name);
            QCOMPARE(name, QString::fromUtf8(option.caption).remove(trailingSpace));
            QVERIFY2(!name.contains(u'\n') && !name.endsWith(u' '), option.name.data());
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
        const QString prompt = QString::fromUtf8(question.prompt);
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
        // Reached some other way, through an event say, it shows and says nothing.
        QAccessibleInterface *interface = accessible(label);
        QVERIFY(interface->state().invisible);
        QVERIFY(interface->state().offscreen);
        QCOMPARE(interface->text(QAccessible::Name), QString());
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

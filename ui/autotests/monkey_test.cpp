// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random user input over the real windows, from the instructions on: clicks on
// options, buttons and anywhere else, arrow keys, Tab, Space, Enter, Esc and
// title-bar closes, with the program's invariants checked after every event.
//
// The run is seeded and prints its seed. NIROMAR_MONKEY_SEED=<number> repeats
// a run, NIROMAR_MONKEY_SEED=random draws a new seed, and
// NIROMAR_MONKEY_EVENTS=<count> sets the number of events.
#include "autotests/userinput.h"
#include "autotests/windowtest.h"
#include "quiz/catalogue.h"
#include "quiz/scoresheet.h"
#include "record/content.h"
#include "widgets/optionbutton.h"
#include "widgets/pushbutton.h"
#include "windows/questionnairewindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kFixedSeed = 20'240'611;
constexpr int kEvents = 10'000;
constexpr int kLogLength = 25;

const QString kProgrammer = QString::fromUtf8(record::caption("Form1", "Command2"));
const QString kProgrammerName = QString::fromUtf8(record::kProgrammerName);

int count(const QString &objectName)
{
    int found = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        found += widget->objectName() == objectName;
    return found;
}

// A random point of widget where its window shows it.
QPoint randomPoint(QRandomGenerator &random, const QWidget *widget)
{
    const QWidget *window = widget->window();
    const QRect shown =
        QRect(widget->mapTo(window, QPoint()), widget->size()).intersected(window->rect());
    return {shown.left() + int(random.bounded(shown.width())),
            shown.top() + int(random.bounded(shown.height()))};
}

// What the user can see of the program's state, and how often it asked to end.
struct Snapshot {
    QStringList chosen;     // s1..s10: the selected options' names, "-" for none
    QStringList slotLabels; // n1..n10, tot
    QString programmer;
    QString verdict; // null while there is no result window
    bool questionnaireShown = false;
    bool resultShown = false;
    bool instructionsShown = false;
    bool instructionsExist = false;
    int ends = 0;

    QString verdictName() const
    {
        if (verdict.isNull())
            return u"(no window)"_s;
        for (const record::Band &band : record::kBands) {
            if (QString::fromUtf8(band.text) == verdict)
                return QString::fromUtf8(band.verdict);
        }
        return u"(unknown text)"_s;
    }

    QString toString() const
    {
        return u"chosen %1 | slots %2 | programmer %3 | verdict %4 | shown: questionnaire %5, "
               "result %6, instructions %7 (%8) | ends %9"_s
                   .arg(chosen.join(u' '), slotLabels.join(u' '),
                        programmer == kProgrammer ? u"caption"_s : u"name"_s, verdictName())
                   .arg(questionnaireShown)
                   .arg(resultShown)
                   .arg(instructionsShown)
                   .arg(instructionsExist ? u"exists"_s : u"gone"_s)
                   .arg(ends);
    }
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};

const Key kKeys[] = {
    {Qt::Key_Up, {}, "Up"},
    {Qt::Key_Down, {}, "Down"},
    {Qt::Key_Left, {}, "Left"},
    {Qt::Key_Right, {}, "Right"},
    {Qt::Key_Tab, {}, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Space, {}, "Space"},
    {Qt::Key_Return, {}, "Enter"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    {Qt::Key_Escape, {}, "Esc"},
};

// Plays the events. Events that open a modal window are followed, from the
// modal window's own event loop, by the next events, as a user goes on
// clicking in the window that has just opened.
class Monkey : public QObject {
public:
    Monkey(quint64 seed, int events)
        : m_random(seed)
        , m_events(events)
    {
        m_expected.chosen = QStringList(10, u"-"_s);
        m_expected.slotLabels = QStringList(11, u"0"_s);
        m_expected.programmer = kProgrammer;
        m_expected.instructionsShown = m_expected.instructionsExist = true;
    }

    ~Monkey() override
    {
        // The windows the program keeps for its whole run.
        delete topLevel(u"Form2"_s);
        delete topLevel(u"Form3"_s);
    }

    void run()
    {
        driveInNextModalWindow();
        m_questionnaire.show(); // the instructions first, modally
        drive();
        // The same seed ends in the same state.
        qInfo("after %d events: %s", m_played, qPrintable(snapshot().toString()));
    }

    int played() const { return m_played; }

private:
    void drive();
    void driveInNextModalWindow();
    void playOne();
    void verify();
    Snapshot snapshot() const;
    QWidget *inputWindow();
    QWidget *keyWindow();

    void click();
    void pressKey();
    void closeInputWindowFromTitleBar();

    void expectClickOn(QWidget *receiver);
    void expectChoice(const QWidget *option);
    void expectPress(const QWidget *button);
    void expectArrowMove();

    QRandomGenerator m_random;
    const int m_events;
    int m_played = 0;
    bool m_stopping = false;
    QStringList m_log;

    QuestionnaireWindow m_questionnaire;
    EndRecorder m_ends;
    Snapshot m_expected;
    // An arrow key pressed on an option: Qt moves the focus within the frame
    // and, if that option was selected, selects the one it moves to.
    QPointer<QWidget> m_arrowFrom;
    bool m_arrowFromSelected = false;
};

void Monkey::drive()
{
    QWidget *const level = QApplication::activeModalWidget();
    while (!m_stopping) {
        QCoreApplication::processEvents(); // what the last event set off
        if (QApplication::activeModalWidget() != level)
            return; // the modal window this runs in is gone: its caller goes on and checks
        verify();
        if (QTest::currentTestFailed()) {
            qWarning("after event %d; the last events, oldest first:\n  %s", m_played,
                     qPrintable(m_log.join(u"\n  "_s)));
            m_stopping = true;
        } else if (m_played == m_events) {
            m_stopping = true;
        } else {
            driveInNextModalWindow();
            playOne();
        }
    }
    if (level)
        level->hide(); // lets the call that showed it return
}

void Monkey::driveInNextModalWindow()
{
    QTimer::singleShot(0, this, [this, before = QPointer(QApplication::activeModalWidget())] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != before)
            drive();
    });
}

void Monkey::playOne()
{
    ++m_played;
    m_arrowFrom = nullptr;
    const quint32 pick = m_random.bounded(100);
    if (pick < 55)
        click();
    else if (pick < 95)
        pressKey();
    else
        closeInputWindowFromTitleBar();
    if (m_log.size() > kLogLength)
        m_log.removeFirst();
}

QWidget *Monkey::inputWindow()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : &m_questionnaire;
}

// Keys go to the window with the keyboard focus. When that window goes away
// the desktop gives the focus to the window that takes input, which the
// offscreen platform leaves to the program.
QWidget *Monkey::keyWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowHandle() == QGuiApplication::focusWindow())
            return window;
    }
    return inputWindow();
}

void Monkey::click()
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window;
    }
    // Qt lists them in the order of their addresses, which differ from run to run.
    std::ranges::sort(shown, {}, &QWidget::objectName);
    QWidget *window = shown.at(m_random.bounded(int(shown.size())));
    const auto options = window->findChildren<OptionButton *>();
    const auto buttons = window->findChildren<PushButton *>();
    const quint32 pick = m_random.bounded(100);
    const QWidget *target = window;
    if (pick < 60 && !options.isEmpty())
        target = options.at(m_random.bounded(int(options.size())));
    else if (pick < 85)
        target = buttons.at(m_random.bounded(int(buttons.size())));
    const QPoint pos = randomPoint(m_random, target);

    QWidget *receiver = window->childAt(pos);
    m_log << u"%1: click at (%2,%3) of %4 on %5"_s.arg(m_played).arg(pos.x()).arg(pos.y()).arg(
        window->objectName(), receiver ? receiver->objectName() : u"the window"_s);
    if (!userinput::blocked(window))
        expectClickOn(receiver);
    userinput::click(window, pos);
}

void Monkey::pressKey()
{
    const Key &key = kKeys[m_random.bounded(int(std::size(kKeys)))];
    QWidget *window = keyWindow();
    QWidget *receiver = window->focusWidget();
    m_log << u"%1: %2 in %3 on %4"_s.arg(m_played).arg(QLatin1StringView(key.name),
                                                       window->objectName(),
                                                       receiver ? receiver->objectName() : u"-"_s);
    if (!userinput::blocked(window) && receiver) {
        const bool arrow = key.key == Qt::Key_Up || key.key == Qt::Key_Down
                           || key.key == Qt::Key_Left || key.key == Qt::Key_Right;
        const bool press =
            key.key == Qt::Key_Space || key.key == Qt::Key_Return || key.key == Qt::Key_Enter;
        if (qobject_cast<OptionButton *>(receiver) && key.key == Qt::Key_Space) {
            expectChoice(receiver);
        } else if (qobject_cast<OptionButton *>(receiver) && arrow) {
            m_arrowFrom = receiver;
            m_arrowFromSelected = qobject_cast<OptionButton *>(receiver)->isChecked();
        } else if (qobject_cast<PushButton *>(receiver) && press) {
            expectPress(receiver);
        }
    }
    userinput::key(window, key.key, key.modifiers);
}

void Monkey::closeInputWindowFromTitleBar()
{
    QWidget *window = inputWindow();
    m_log << u"%1: title-bar close of %2"_s.arg(m_played).arg(window->objectName());
    if (window == &m_questionnaire) {
        ++m_expected.ends;
    } else if (window->objectName() == u"Form2"_s) {
        m_expected.resultShown = false;
        m_expected.verdict = QString();
    } else {
        m_expected.instructionsShown = m_expected.instructionsExist = false;
        m_expected.questionnaireShown = true;
    }
    closeFromTitleBar(window);
}

void Monkey::expectClickOn(QWidget *receiver)
{
    if (qobject_cast<OptionButton *>(receiver))
        expectChoice(receiver);
    else if (qobject_cast<PushButton *>(receiver))
        expectPress(receiver);
}

void Monkey::expectChoice(const QWidget *option)
{
    const quiz::Question *question =
        quiz::QuestionCatalogue::questionOf(option->objectName().toStdString());
    const int index = question->number - 1;
    m_expected.chosen[index] = option->objectName();
    m_expected.slotLabels[index] =
        QString::number(record::scoreOf(option->objectName().toStdString()));
}

void Monkey::expectPress(const QWidget *button)
{
    const QString window = button->window()->objectName();
    const QString name = button->objectName();
    if (window == u"Form1"_s && name == u"Command1"_s) {
        int total = 0;
        for (int i = 0; i < 10; ++i)
            total += m_expected.slotLabels[i].toInt();
        m_expected.slotLabels[10] = QString::number(total);
        m_expected.resultShown = true;
        m_expected.verdict = verdictText(total);
    } else if (window == u"Form1"_s && name == u"Command2"_s) {
        m_expected.programmer =
            m_expected.programmer == kProgrammerName ? kProgrammer : kProgrammerName;
    } else if ((window == u"Form1"_s && name == u"Command3"_s)
               || (window == u"Form2"_s && name == u"Command1"_s)) {
        ++m_expected.ends;
    } else if (window == u"Form2"_s && name == u"Command2"_s) {
        m_expected.resultShown = false;
    } else if (window == u"Form3"_s && name == u"Command1"_s) {
        m_expected.instructionsShown = false;
        m_expected.questionnaireShown = true;
    }
}

void Monkey::expectArrowMove()
{
    QWidget *focus = m_arrowFrom->window()->focusWidget();
    if (m_arrowFromSelected && focus != m_arrowFrom && qobject_cast<OptionButton *>(focus)
        && focus->parent() == m_arrowFrom->parent())
        expectChoice(focus);
}

Snapshot Monkey::snapshot() const
{
    Snapshot now;
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        QStringList chosen;
        const auto *frame =
            m_questionnaire.findChild<QGroupBox *>(QString::fromUtf8(question.frameName));
        for (const OptionButton *option : frame->findChildren<OptionButton *>()) {
            if (option->isChecked())
                chosen << option->objectName();
        }
        now.chosen << (chosen.isEmpty() ? u"-"_s : chosen.join(u'+'));
    }
    for (std::string_view slot : quiz::ScoreSheet::slotNames) {
        now.slotLabels << m_questionnaire
                              .findChild<QLabel *>(QString::fromUtf8(slot),
                                                   Qt::FindDirectChildrenOnly)
                              ->text();
    }
    now.programmer = m_questionnaire.findChild<PushButton *>(u"Command2"_s)->text();
    if (const QWidget *result = topLevel(u"Form2"_s)) {
        now.verdict = result->findChild<QLabel *>(u"Label1"_s)->text();
        now.resultShown = result->isVisible();
    }
    if (const QWidget *instructions = topLevel(u"Form3"_s)) {
        now.instructionsExist = true;
        now.instructionsShown = instructions->isVisible();
    }
    now.questionnaireShown = m_questionnaire.isVisible();
    now.ends = m_ends.ends();
    return now;
}

void Monkey::verify()
{
    if (m_arrowFrom)
        expectArrowMove();
    const Snapshot now = snapshot();

    QCOMPARE(count(u"Form1"_s), 1);
    QVERIFY2(count(u"Form2"_s) <= 1, "two result windows");
    QVERIFY2(count(u"Form3"_s) <= 1, "two instructions windows");
    QVERIFY2(!(now.instructionsShown && now.questionnaireShown),
             "the questionnaire is shown while the instructions are open");

    // Each frame's selection and its slot agree.
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        const QString &chosen = now.chosen[question.number - 1];
        const quiz::AnswerOption *option = quiz::QuestionCatalogue::option(chosen.toStdString());
        QVERIFY2(chosen == u"-"_s || option, qPrintable(u"several options selected: "_s + chosen));
        QCOMPARE(now.slotLabels[question.number - 1],
                 QString::number(record::scoreOf(chosen.toStdString())));
    }
    // The verdict shown is the one for the total.
    if (!now.verdict.isNull())
        QCOMPARE(now.verdict, verdictText(now.slotLabels[10].toInt()));

    // The event did what it does and nothing else: tot holds the sum at the
    // last Result, Retry and title-bar closes reset nothing, input to a
    // blocked window changes nothing.
    QCOMPARE(now.toString(), m_expected.toString());
}

quint64 seedFromEnvironment()
{
    const QByteArray seed = qgetenv("NIROMAR_MONKEY_SEED");
    if (seed.isEmpty())
        return kFixedSeed;
    if (seed == "random")
        return (quint64(std::random_device()()) << 32) | std::random_device()();
    bool ok = false;
    const quint64 value = seed.toULongLong(&ok);
    if (!ok)
        qFatal("NIROMAR_MONKEY_SEED must be a number or \"random\", not \"%s\"", seed.constData());
    return value;
}

int eventsFromEnvironment()
{
    const QByteArray events = qgetenv("NIROMAR_MONKEY_EVENTS");
    if (events.isEmpty())
        return kEvents;
    bool ok = false;
    const int value = events.toInt(&ok);
    if (!ok || value < 1)
        qFatal("NIROMAR_MONKEY_EVENTS must be a positive number, not \"%s\"", events.constData());
    return value;
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpAsTheProgramDoes(); }
    void randomUserInput();
};

void MonkeyTest::randomUserInput()
{
    const quint64 seed = seedFromEnvironment();
    const int events = eventsFromEnvironment();
    qInfo(
        "seed %llu, %d events; NIROMAR_MONKEY_SEED=%llu NIROMAR_MONKEY_EVENTS=%d repeats this run",
        seed, events, seed, events);
    Monkey monkey(seed, events);
    monkey.run();
    QCOMPARE(monkey.played(), events);
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"

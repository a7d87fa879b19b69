// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program end to end: its real binary on a real X server with a window
// manager, driven by real input and judged by what the X server holds and
// shows. The headless window tests cannot see title bars, window-manager hints,
// task-bar state or real clicks; these tests do.
#include "desktop/xsession.h"
#include "record/controls.h"
#include "twips/twips.h"

#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using Window = XSession::Window;

// Runs a helper that checks as it goes, and ends the test where the helper failed.
#define STEP(call) \
    do { \
        call; \
        if (QTest::currentTestFailed()) \
            return; \
    } while (false)

namespace {

const QString kProgram = QString::fromUtf8(NIROMAR_PROGRAM);

// Where the user drags the result window in the tests.
constexpr QPoint kMovedTo(300, 250);

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// Whether a label shows anything inside its border but its plain background.
bool showsText(const QImage &label)
{
    const QRect inside = label.rect().adjusted(2, 2, -2, -2);
    const QRgb background = label.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (label.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// _MOTIF_WM_HINTS: flags, functions, decorations. A field counts only where its
// flag is set, and its "all" bit turns the other bits into exclusions.
enum MotifField { Functions = 1, Decorations = 2 };
enum MotifFunction : quint32 { FunctionMinimize = 8, FunctionMaximize = 16, FunctionClose = 32 };
enum MotifDecoration : quint32 {
    DecorationTitle = 8,
    DecorationMenu = 16,
    DecorationMinimize = 32,
    DecorationMaximize = 64
};

bool motifAllows(const QList<quint32> &hints, MotifField field, quint32 bit)
{
    if (hints.size() <= field || !(hints[0] & (1u << (field - 1))))
        return true;
    const quint32 value = hints[field];
    return (value & 1) ? !(value & bit) : bool(value & bit);
}

// The program's "program specified minimum/maximum size" in WM_NORMAL_HINTS.
QSize sizeHint(const QString &hints, const QString &which)
{
    const auto match =
        QRegularExpression(u"program specified %1 size: (\\d+) by (\\d+)"_s.arg(which))
            .match(hints);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

enum class Stage { Instructions, Questionnaire, Result };

} // namespace

Q_DECLARE_METATYPE(Stage)

class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void instructionsLeadOn_data();
    void instructionsLeadOn();
    void windowProperties_data();
    void windowProperties();
    void optionClicksSelect();
    void verdictFollowsAnswers();
    void resultWindowPlace_data();
    void resultWindowPlace();
    void closeEndsProgram_data();
    void closeEndsProgram();
    void resultCannotBeLost_data();
    void resultCannotBeLost();
    void commandLineChangesNothing();

private:
    // These check as they go: call them in STEP().
    static void open(XSession &session, Stage stage, const QStringList &arguments = {});
    static void pressResult(XSession &session);
    static void pressRetry(XSession &session);
    static QImage verdict(const XSession &session);
    static QStringList marked(const XSession &session, Window window, const QImage &unmarked);
};

// Brings a new session to a stage the way a user does: the program starts with
// its instructions, Start leads on, Result shows the verdict.
void EndToEndTest::open(XSession &session, Stage stage, const QStringList &arguments)
{
    QVERIFY2(session.start(kProgram, arguments), qPrintable(session.error()));
    XTRY_COMPARE(session.shownTitles(), QStringList{kInstructionsTitle});
    if (stage == Stage::Instructions)
        return;
    session.click(on(session.clientArea(session.shownWindow(kInstructionsTitle)), kStart));
    XTRY_COMPARE(session.shownTitles(), QStringList{kQuestionnaireTitle});
    if (stage == Stage::Result)
        pressResult(session);
}

void EndToEndTest::pressResult(XSession &session)
{
    session.click(on(session.clientArea(session.shownWindow(kQuestionnaireTitle)), kResult));
    XTRY_COMPARE(session.shownTitles(), sorted({kQuestionnaireTitle, kResultTitle}));
}

void EndToEndTest::pressRetry(XSession &session)
{
    session.click(on(session.clientArea(session.shownWindow(kResultTitle)), kRetry));
    XTRY_COMPARE(session.shownTitles(), QStringList{kQuestionnaireTitle});
}

// The verdict label as shown, once it shows text and has stopped changing; a
// null image if it never does.
QImage EndToEndTest::verdict(const XSession &session)
{
    const Window window = session.shownWindow(kResultTitle);
    QImage shown;
    const bool settled = QTest::qWaitFor(
        [&] {
        const QImage previous = std::exchange(shown, session.grab(window).copy(kVerdict));
        return shown == previous && showsText(shown);
        },
        XSession::kTimeout);
    return settled ? shown : QImage();
}

// The options whose look differs from their unmarked look.
QStringList EndToEndTest::marked(const XSession &session, Window window, const QImage &unmarked)
{
    const QImage shown = session.grab(window);
    QStringList names;
    for (int question = 1; question <= kFrames.size(); ++question) {
        for (int index = 0; index < kFrames[question - 1].options.size(); ++index) {
            // One pixel in from every edge: neighbouring options may share a row.
            const QRect box = option(optionName(question, index)).adjusted(1, 1, -1, -1);
            if (shown.copy(box) != unmarked.copy(box))
                names.append(optionName(question, index));
        }
    }
    return sorted(names);
}

void EndToEndTest::instructionsLeadOn_data()
{
    // Pressed on the instructions; none: the close button of its title bar is clicked.
    QTest::addColumn<QString>("keys");
    QTest::newRow("Enter") << u"Return"_s;
    QTest::newRow("Space") << u"space"_s;
    QTest::newRow("title-bar close button") << QString();
    QTest::newRow("desktop's close key") << u"alt+F4"_s;
}

void EndToEndTest::instructionsLeadOn()
{
    QFETCH(QString, keys);
    XSession session;
    // The questionnaire is not shown while the instructions are.
    STEP(open(session, Stage::Instructions));
    const Window instructions = session.shownWindow(kInstructionsTitle);
    if (keys.isEmpty()) {
        session.closeFromTitleBar(instructions);
    } else {
        // Keys go to the window with the focus, which openbox gives a new window.
        XTRY_COMPARE(session.focusedWindow(), instructions);
        session.key(keys);
    }
    XTRY_COMPARE(session.shownTitles(), QStringList{kQuestionnaireTitle});
    // The keyboard goes on to the questionnaire, not into the void.
    XTRY_COMPARE(session.focusedWindow(), session.shownWindow(kQuestionnaireTitle));
}

void EndToEndTest::windowProperties_data()
{
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("clientArea");
    QTest::addColumn<bool>("taskBarButton");
    QTest::addColumn<bool>("modal");
    QTest::newRow("instructions") << Stage::Instructions << kInstructionsTitle << kInstructionsArea
                                  << false << true;
    QTest::newRow("questionnaire")
        << Stage::Questionnaire << kQuestionnaireTitle << kQuestionnaireArea << false << false;
    QTest::newRow("result") << Stage::Result << kResultTitle << kResultArea << true << true;
}

void EndToEndTest::windowProperties()
{
    QFETCH(Stage, stage);
    QFETCH(QString, title);
    QFETCH(QRect, clientArea);
    QFETCH(bool, taskBarButton);
    QFETCH(bool, modal);
    XSession session;
    STEP(open(session, stage));
    const Window window = session.shownWindow(title);
    QVERIFY(window);

    QCOMPARE(session.clientArea(window), session.onScreen(clientArea, window));

    // Fixed size: the program asks for its size as both least and most, and
    // the window manager offers neither resizing nor maximizing.
    const QString hints = session.decoded(window, "WM_NORMAL_HINTS");
    QCOMPARE(sizeHint(hints, u"minimum"_s), clientArea.size());
    QCOMPARE(sizeHint(hints, u"maximum"_s), clientArea.size());
    const QStringList actions = session.atoms(window, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY2(!actions.contains(u"_NET_WM_ACTION_RESIZE"_s), qPrintable(actions.join(u' ')));
    QVERIFY2(!actions.contains(u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s), qPrintable(actions.join(u' ')));
    // GNOME's and Xfce's window managers follow the program's hints below; openbox
    // offers minimizing whatever they say.
    if (XSession::windowManager() != u"openbox"_s)
        QVERIFY2(!actions.contains(u"_NET_WM_ACTION_MINIMIZE"_s), qPrintable(actions.join(u' ')));

    // Close button and system menu, but neither minimize nor maximize.
    const QList<quint32> motif = session.cardinals(window, "_MOTIF_WM_HINTS");
    QVERIFY(!motifAllows(motif, Functions, FunctionMinimize));
    QVERIFY(!motifAllows(motif, Functions, FunctionMaximize));
    QVERIFY(motifAllows(motif, Functions, FunctionClose));
    QVERIFY(!motifAllows(motif, Decorations, DecorationMinimize));
    QVERIFY(!motifAllows(motif, Decorations, DecorationMaximize));
    QVERIFY(motifAllows(motif, Decorations, DecorationTitle));
    QVERIFY(motifAllows(motif, Decorations, DecorationMenu));

    const QStringList state = session.atoms(window, "_NET_WM_STATE");
    QCOMPARE(!state.contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s), taskBarButton);
    QCOMPARE(state.contains(u"_NET_WM_STATE_MODAL"_s), modal);
}

// A selected option's mark looks different from an unselected one's. The test
// compares every option's box with its look before anything was selected: the
// clicked option must change, its frame's others must look unselected again,
// and the choices in the other frames must keep their change, which tells a
// selection from the mere focus that the click moves.
void EndToEndTest::optionClicksSelect()
{
    XSession session;
    STEP(open(session, Stage::Questionnaire));
    const Window window = session.shownWindow(kQuestionnaireTitle);
    const QRect area = session.clientArea(window);

    // Programmer changes only its own caption; pressing it takes the keyboard
    // focus, and the focus frame with it, away from the first option.
    const QImage before = session.grab(window);
    session.click(on(area, kProgrammer));
    XTRY_VERIFY(session.grab(window).copy(kProgrammer) != before.copy(kProgrammer));
    const QImage unmarked = session.grab(window);

    // Round the frames, one option of each at a time, until every option has been clicked.
    QMap<int, QString> chosen; // by question
    const qsizetype rounds = std::ranges::max(kFrames, {}, [](const Frame &frame) {
                                 return frame.options.size();
                             }).options.size();
    for (int index = 0; index < rounds; ++index) {
        for (int question = 1; question <= kFrames.size(); ++question) {
            if (index >= kFrames[question - 1].options.size())
                continue;
            const QString name = optionName(question, index);
            session.click(on(area, option(name)));
            chosen[question] = name;
            XTRY_COMPARE(marked(session, window, unmarked), sorted(chosen.values()));
        }
    }
}

void EndToEndTest::verdictFollowsAnswers()
{
    XSession session;
    STEP(open(session, Stage::Result));
    const QImage unanswered = verdict(session);
    QVERIFY(!unanswered.isNull());

    // Back and Result again: nothing was reset, the same verdict shows.
    STEP(pressRetry(session));
    STEP(pressResult(session));
    QCOMPARE(verdict(session), unanswered);

    // The highest score of every question: the clicks reach the verdict.
    STEP(pressRetry(session));
    const QRect area = session.clientArea(session.shownWindow(kQuestionnaireTitle));
    for (const QString &name : {u"s1c"_s, u"s2c"_s, u"s3d"_s, u"s4b"_s, u"s5a"_s, u"s6a"_s,
                                u"s7a"_s, u"s8b"_s, u"s9a"_s, u"s10e"_s})
        session.click(on(area, option(name)));
    STEP(pressResult(session));
    const QImage answered = verdict(session);
    QVERIFY(!answered.isNull());
    QVERIFY(answered != unanswered);
}

void EndToEndTest::resultWindowPlace_data()
{
    QTest::addColumn<bool>("retry"); // else closed from its title bar
    QTest::addColumn<QPoint>("reopensAt");
    QTest::newRow("Retry keeps the place it was moved to") << true << kMovedTo;
    QTest::newRow("title-bar close forgets it") << false << kResultArea.topLeft();
}

void EndToEndTest::resultWindowPlace()
{
    QFETCH(bool, retry);
    QFETCH(QPoint, reopensAt);
    XSession session;
    STEP(open(session, Stage::Result));
    const Window result = session.shownWindow(kResultTitle);
    session.move(result, kMovedTo);
    XTRY_COMPARE(session.clientArea(result).topLeft(), kMovedTo);

    // Either way the result window goes and the questionnaire stays.
    if (retry) {
        STEP(pressRetry(session));
    } else {
        session.closeFromTitleBar(result);
        XTRY_COMPARE(session.shownTitles(), QStringList{kQuestionnaireTitle});
    }
    // The keyboard comes back to the questionnaire.
    XTRY_COMPARE(session.focusedWindow(), session.shownWindow(kQuestionnaireTitle));
    STEP(pressResult(session));
    QCOMPARE(session.clientArea(session.shownWindow(kResultTitle)),
             QRect(reopensAt, kResultArea.size()));
}

void EndToEndTest::closeEndsProgram_data()
{
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("button"); // none: the close button of the title bar
    QTest::newRow("questionnaire's Close")
        << Stage::Questionnaire << kQuestionnaireTitle << kQuestionnaireClose;
    QTest::newRow("questionnaire's title-bar close")
        << Stage::Questionnaire << kQuestionnaireTitle << QRect();
    QTest::newRow("result window's Close") << Stage::Result << kResultTitle << kResultClose;
}

void EndToEndTest::closeEndsProgram()
{
    QFETCH(Stage, stage);
    QFETCH(QString, title);
    QFETCH(QRect, button);
    XSession session;
    STEP(open(session, stage));
    const Window window = session.shownWindow(title);
    if (button.isNull())
        session.closeFromTitleBar(window);
    else
        session.click(on(session.clientArea(window), button));
    XTRY_COMPARE(session.program().state(), QProcess::NotRunning);
    QCOMPARE(session.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(session.program().exitCode(), 0);
}

// Whatever the user does to the questionnaire, which takes no input while the
// result window is shown, or to the result window where the window manager
// lets it be minimized, the result comes back on top and focused; minimized,
// it takes the questionnaire with it. Afterwards the program goes on as ever.
void EndToEndTest::resultCannotBeLost_data()
{
    QTest::addColumn<bool>("minimizedFirst");
    QTest::addColumn<bool>("clickQuestionnaire"); // else it is activated, as a task bar does
    QTest::addColumn<bool>("activateResult");
    QTest::newRow("the questionnaire clicked") << false << true << false;
    QTest::newRow("the questionnaire activated") << false << false << false;
    QTest::newRow("the result minimized, the questionnaire activated") << true << false << false;
    QTest::newRow("the result minimized, then activated") << true << false << true;
}

void EndToEndTest::resultCannotBeLost()
{
    QFETCH(bool, minimizedFirst);
    QFETCH(bool, clickQuestionnaire);
    QFETCH(bool, activateResult);
    XSession session;
    STEP(open(session, Stage::Result));
    const Window questionnaire = session.shownWindow(kQuestionnaireTitle);
    const Window result = session.shownWindow(kResultTitle);
    XTRY_COMPARE(session.focusedWindow(), result);
    if (minimizedFirst) {
        if (!session.atoms(result, "_NET_WM_ALLOWED_ACTIONS")
                 .contains(u"_NET_WM_ACTION_MINIMIZE"_s))
            QSKIP("The window manager offers no minimizing of the result, as the program asks");
        session.minimize(result);
        XTRY_COMPARE(session.state(result), 3);
        XTRY_COMPARE(session.state(questionnaire), 3);
    }
    if (activateResult)
        session.activate(result);
    else if (clickQuestionnaire)
        session.click(session.clientArea(questionnaire).topLeft() + QPoint(20, 20));
    else
        session.activate(questionnaire);
    XTRY_VERIFY(session.state(result) == 1 && session.state(questionnaire) == 1);
    XTRY_COMPARE(session.focusedWindow(), result);
    const QList<Window> stack = session.stacking();
    QVERIFY2(stack.indexOf(result) > stack.indexOf(questionnaire),
             "the result under the questionnaire");

    STEP(pressRetry(session));
    session.click(on(session.clientArea(questionnaire), kQuestionnaireClose));
    XTRY_COMPARE(session.program().state(), QProcess::NotRunning);
    QCOMPARE(session.program().exitCode(), 0);
}

// Beyond --version and --help, which answer before any window (startup_test),
// the command line changes nothing: neither Qt's own options (mirrored
// layouts, another style or style sheet, a title or a place of their own) nor
// an unknown one change what the program shows.
void EndToEndTest::commandLineChangesNothing()
{
    XSession plain;
    STEP(open(plain, Stage::Questionnaire));
    XSession withArguments;
    STEP(open(withArguments, Stage::Questionnaire,
              {u"-reverse"_s, u"-style"_s, u"windows"_s, u"-stylesheet"_s, u"/nonexistent.qss"_s,
               u"-qwindowtitle"_s, u"other"_s, u"-qwindowgeometry"_s, u"300x200+50+60"_s,
               u"-geometry"_s, u"300x200+50+60"_s, u"--foo"_s}));
    const Window window = withArguments.shownWindow(kQuestionnaireTitle);
    QVERIFY(window);
    QCOMPARE(withArguments.clientArea(window), withArguments.onScreen(kQuestionnaireArea, window));
    QCOMPARE(withArguments.grab(window), plain.grab(plain.shownWindow(kQuestionnaireTitle)));
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "e2e_test.moc"

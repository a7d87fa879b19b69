// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows build end to end: the portable zip unpacked into a folder of its
// own and its niromar.exe run under Wine, in a Wine prefix made for the test,
// on a private X server with a window manager. Wine gives every Windows window
// an X window whose title, size hints, decorations and task-bar state follow
// the Windows window's, so the test reads them as on Linux. The verdict shown
// is compared with the Windows build's own drawing of the verdict the test
// expects, by verdictimages.exe in the same prefix. Where it cannot start, it
// says so in Arabic, in a message box laid out right to left, and ends with
// status 1; on a screen too small for it, its scroll bars open no menu of Qt's
// own, in English.
#include "desktop/xsession.h"
#include "quiz/evaluation.h"
#include "quiz/scoresheet.h"
#include "record/controls.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Window = XSession::Window;

// Wine is slow to start in a new prefix: the tests wait up to a minute for a state.
constexpr int kWineTimeout = 60000;
#define WTRY_COMPARE(actual, expected) \
    do { \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }, kWineTimeout)); \
        QCOMPARE(actual, expected); \
    } while (false)

namespace {

const QString kBuild = QString::fromUtf8(NIROMAR_WINDOWS_BUILD);
const QString kZip = kBuild + u"/dist/niromar-" NIROMAR_VERSION "-win64.zip"_s;

// An answer for every question, by the option's place in its frame: the first
// option of each, or the last.
QStringList answers(bool last)
{
    QStringList names;
    for (int question = 1; question <= kFrames.size(); ++question)
        names.append(optionName(question, last ? kFrames[question - 1].options.size() - 1 : 0));
    return names;
}

QString verdictFor(const QStringList &names)
{
    quiz::ScoreSheet sheet;
    for (const QString &name : names)
        sheet.recordAnswer(name.toStdString());
    const std::string_view text = quiz::evaluateResult(sheet).text;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// _MOTIF_WM_HINTS: flags, functions, decorations. Wine sets them from the
// window's Windows styles: resizing for a sizing border, minimize and maximize
// for their buttons, close for the system menu.
enum MotifFunction : quint32 {
    FunctionResize = 2,
    FunctionMinimize = 8,
    FunctionMaximize = 16,
    FunctionClose = 32
};

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // One run of the program, step by step: each step takes it on from where the last left it.
    void instructionsFirstAndAlone();
    void startShowsQuestionnaire();
    void questionnaireButtonsShowFocus();
    void answersGiveTheirVerdict();
    void resultButtonsShowFocus();
    void retryAndOtherAnswersGiveAnother();
    void closeEndsProgram();
    // A run of its own for each way of closing each window from its title bar.
    void titleBarClose_data();
    void titleBarClose();
    // A copy of the program that cannot start, for want of Qt's platform plug-in.
    void cannotStart_data();
    void cannotStart();
    void scrollBarsOpenNoMenu();

private:
    QStringList windowsEnvironment() const;
    // The niromar.exe of FOLDER, the unpacked zip by default; Wine's account of
    // the message boxes it shows goes to TRACE, where one is given.
    bool startProgram(XSession &session, const QString &folder = {},
                      const QString &trace = {}) const;
    // Presses KEY until each of BUTTONS in turn looks otherwise than before the
    // first press; every press must change what the window shows.
    void focusShowsOn(const QString &title, const QString &key, const QList<QRect> &buttons);
    void checkWindow(Window window, const QRect &clientArea, bool taskBarButton);
    void clickAnswers(const QStringList &names);
    // Shows the result, waits for its window, and compares the verdict it shows with the one
    // expected.
    void checkVerdict(const QStringList &names);
    QImage drawnVerdict(const QString &verdict);

    QTemporaryDir m_work;
    QString m_prefix;
    QString m_folder;
    XSession m_session;
};

QStringList WindowsTest::windowsEnvironment() const
{
    // No Wine Mono or Gecko: a new prefix would offer to download them.
    return {u"WINEPREFIX="_s + m_prefix, u"WINEDEBUG=-all"_s,
            u"WINEDLLOVERRIDES=mscoree,mshtml="_s};
}

void WindowsTest::initTestCase()
{
    QVERIFY2(m_work.isValid(), qPrintable(m_work.errorString()));
    m_prefix = m_work.filePath(u"prefix"_s);
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-q"_s, kZip, u"-d"_s, m_work.path()});
    QVERIFY2(unzip.waitForFinished(kWineTimeout) && unzip.exitCode() == 0,
             qPrintable(kZip + u": "_s + QString::fromLocal8Bit(unzip.readAllStandardError())));
    m_folder = m_work.filePath(u"niromar-" NIROMAR_VERSION "-win64"_s);
    QVERIFY2(QFile::exists(m_folder + u"/niromar.exe"_s), qPrintable(m_folder));
    // Drawn with the zip's own Qt, and so its plug-ins, as niromar.exe draws.
    QVERIFY(QFile::copy(kBuild + u"/verdictimages.exe"_s, m_folder + u"/verdictimages.exe"_s));

    QVERIFY2(startProgram(m_session), qPrintable(m_session.error()));
}

// Starts niromar.exe in the session; the prefix is made on its display the
// first time, as a user's first start of Wine makes it, and the Wine server a
// session before left running is ended first, as its desktop is gone.
bool WindowsTest::startProgram(XSession &session, const QString &folder, const QString &trace) const
{
    QString script =
        u"env %1 wineserver -k; env %1 wineserver -w; "
        "env %1 wineboot --init && exec env %1 "_s.arg(windowsEnvironment().join(u' '));
    script +=
        trace.isEmpty() ? u"wine \"$0\""_s : u"WINEDEBUG=-all,trace+msgbox wine \"$0\" 2>\"$1\""_s;
    return session.start(
        u"/bin/sh"_s,
        {u"-c"_s, script, (folder.isEmpty() ? m_folder : folder) + u"/niromar.exe"_s, trace});
}

void WindowsTest::cleanupTestCase()
{
    // The Wine server of the prefix outlives its programs for a while.
    QProcess::execute(u"env"_s, windowsEnvironment() << u"wineserver"_s << u"-k"_s);
}

void WindowsTest::checkWindow(Window window, const QRect &clientArea, bool taskBarButton)
{
    QVERIFY(window);
    QCOMPARE(m_session.clientArea(window), clientArea);
    // A fixed border with the close button and the system menu, neither
    // minimize nor maximize.
    const QList<quint32> motif = m_session.cardinals(window, "_MOTIF_WM_HINTS");
    QVERIFY2(motif.size() >= 2 && (motif[0] & 1), qPrintable(u"%1"_s.arg(motif.size())));
    QVERIFY2(!(motif[1] & (FunctionResize | FunctionMinimize | FunctionMaximize)),
             qPrintable(QString::number(motif[1])));
    QVERIFY2(motif[1] & FunctionClose, qPrintable(QString::number(motif[1])));
    const QStringList state = m_session.atoms(window, "_NET_WM_STATE");
    QVERIFY2(state.contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s) != taskBarButton,
             qPrintable(state.join(u' ')));
}

void WindowsTest::instructionsFirstAndAlone()
{
    WTRY_COMPARE(m_session.shownTitles(), QStringList{kInstructionsTitle});
    checkWindow(m_session.shownWindow(kInstructionsTitle), kInstructionsArea, false);
}

void WindowsTest::startShowsQuestionnaire()
{
    const Window instructions = m_session.shownWindow(kInstructionsTitle);
    m_session.click(on(m_session.clientArea(instructions), kStart));
    WTRY_COMPARE(m_session.shownTitles(), QStringList{kQuestionnaireTitle});
    checkWindow(m_session.shownWindow(kQuestionnaireTitle), kQuestionnaireArea, false);
}

void WindowsTest::focusShowsOn(const QString &title, const QString &key,
                               const QList<QRect> &buttons)
{
    const Window window = m_session.shownWindow(title);
    QVERIFY(window);
    const QImage unfocused = m_session.grab(window);
    QImage shown = unfocused;
    for (const QRect &button : buttons) {
        // No window of the program has more controls than this.
        for (int press = 0; shown.copy(button) == unfocused.copy(button); ++press) {
            const QString path = QDir::temp().filePath(u"windows_portable_test-focus.png"_s);
            if (press == 60) {
                shown.save(path);
                QFAIL(qPrintable(u"%1 presses of %2 never showed the focus on the button at "
                                 "%3,%4; the window is in %5"_s.arg(press)
                                     .arg(key)
                                     .arg(button.x())
                                     .arg(button.y())
                                     .arg(path)));
            }
            const QImage before = shown;
            m_session.key(key);
            if (!QTest::qWaitFor([&] { return (shown = m_session.grab(window)) != before; },
                                 kWineTimeout)) {
                shown.save(path);
                QFAIL(qPrintable(key + u" showed the focus nowhere: the window is in "_s + path));
            }
        }
    }
}

void WindowsTest::questionnaireButtonsShowFocus()
{
    // Backwards from the first control: Close and Programmer are the last in
    // the keyboard order, Result a few controls before them.
    focusShowsOn(kQuestionnaireTitle, u"shift+Tab"_s, {kQuestionnaireClose, kProgrammer, kResult});
}

void WindowsTest::resultButtonsShowFocus()
{
    focusShowsOn(kResultTitle, u"Tab"_s, {kRetry, kResultClose});
}

void WindowsTest::clickAnswers(const QStringList &names)
{
    const QRect area = m_session.clientArea(m_session.shownWindow(kQuestionnaireTitle));
    for (const QString &name : names)
        m_session.click(on(area, option(name)));
}

// The verdict label as verdictimages.exe draws the text VERDICT; it draws
// every verdict the first time one is asked for.
QImage WindowsTest::drawnVerdict(const QString &verdict)
{
    const QDir drawings(m_work.filePath(u"verdicts"_s));
    if (!drawings.exists() && QDir().mkpath(drawings.path())) {
        QProcess draw;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &setting : windowsEnvironment())
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        draw.setProcessEnvironment(environment);
        draw.setProcessChannelMode(QProcess::ForwardedChannels);
        // Wine reaches the host's folders through drive Z:.
        draw.start(u"wine"_s, {m_folder + u"/verdictimages.exe"_s, u"Z:"_s + drawings.path()});
        if (!draw.waitForFinished(kWineTimeout) || draw.exitCode() != 0)
            return {};
    }
    for (const QString &name : drawings.entryList({u"*.txt"_s})) {
        QFile text(drawings.filePath(name));
        if (text.open(QIODevice::ReadOnly) && QString::fromUtf8(text.readAll()) == verdict)
            return QImage(drawings.filePath(name.chopped(3) + u"png"_s))
                .convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

void WindowsTest::checkVerdict(const QStringList &names)
{
    const QString expected = verdictFor(names);
    const QImage drawn = drawnVerdict(expected);
    QVERIFY2(!drawn.isNull(), "verdictimages.exe drew nothing for this verdict");
    const QImage other = drawnVerdict(verdictFor(answers(names != answers(true))));
    QVERIFY2(drawn.copy(kVerdict) != other.copy(kVerdict),
             "the two verdicts look alike: the test could not tell them apart");

    const Window questionnaire = m_session.shownWindow(kQuestionnaireTitle);
    m_session.click(on(m_session.clientArea(questionnaire), kResult));
    WTRY_COMPARE(m_session.shownTitles(), QStringList({kResultTitle, kQuestionnaireTitle}));
    const Window result = m_session.shownWindow(kResultTitle);
    checkWindow(result, kResultArea, true);
    // The label is painted once the window is mapped: wait until it shows the expected verdict.
    QImage shown;
    static_cast<void>(QTest::qWaitFor(
        [&] {
        shown = m_session.grab(result).copy(kVerdict);
        return shown == drawn.copy(kVerdict);
        },
        kWineTimeout));
    if (shown != drawn.copy(kVerdict)) {
        const QString path = QDir::temp().filePath(u"windows_portable_test-verdict.png"_s);
        shown.save(path);
        QFAIL(qPrintable(u"the result window does not show the verdict for %1: \"%2\"; "
                         "what it shows is in %3"_s.arg(names.join(u' '), expected, path)));
    }
}

void WindowsTest::answersGiveTheirVerdict()
{
    QVERIFY(verdictFor(answers(false)) != verdictFor(answers(true)));
    clickAnswers(answers(false));
    checkVerdict(answers(false));
}

void WindowsTest::retryAndOtherAnswersGiveAnother()
{
    const Window result = m_session.shownWindow(kResultTitle);
    m_session.click(on(m_session.clientArea(result), kRetry));
    WTRY_COMPARE(m_session.shownTitles(), QStringList{kQuestionnaireTitle});
    clickAnswers(answers(true));
    checkVerdict(answers(true));
}

void WindowsTest::closeEndsProgram()
{
    const Window result = m_session.shownWindow(kResultTitle);
    QVERIFY(result);
    // Esc must leave the result window where it is: had it closed the window,
    // the click below would land on the questionnaire instead, and the program
    // would go on.
    m_session.key(u"Escape"_s);
    m_session.click(on(m_session.clientArea(result), kResultClose));
    const QProcess &program = m_session.program();
    static_cast<void>(
        QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, kWineTimeout));
    QCOMPARE(program.state(), QProcess::NotRunning);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void WindowsTest::titleBarClose_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("keys");     // none: the title bar's close button is clicked
    QTest::addColumn<QStringList>("left"); // the windows shown after, none once the program ends
    const QStringList questionnaire{kQuestionnaireTitle};
    QTest::newRow("instructions, close button") << kInstructionsTitle << QString() << questionnaire;
    QTest::newRow("instructions, Alt+F4") << kInstructionsTitle << u"alt+F4"_s << questionnaire;
    QTest::newRow("questionnaire, close button")
        << kQuestionnaireTitle << QString() << QStringList();
    QTest::newRow("questionnaire, Alt+F4") << kQuestionnaireTitle << u"alt+F4"_s << QStringList();
    QTest::newRow("result, close button") << kResultTitle << QString() << questionnaire;
    QTest::newRow("result, Alt+F4") << kResultTitle << u"alt+F4"_s << questionnaire;
}

// Closing the instructions or the result window leads back to the
// questionnaire, and the program goes on until its own Close; closing the
// questionnaire ends it.
void WindowsTest::titleBarClose()
{
    QFETCH(QString, title);
    QFETCH(QString, keys);
    QFETCH(QStringList, left);
    XSession session;
    QVERIFY2(startProgram(session), qPrintable(session.error()));
    WTRY_COMPARE(session.shownTitles(), QStringList{kInstructionsTitle});
    if (title != kInstructionsTitle) {
        session.click(on(session.clientArea(session.shownWindow(kInstructionsTitle)), kStart));
        WTRY_COMPARE(session.shownTitles(), QStringList{kQuestionnaireTitle});
    }
    if (title == kResultTitle) {
        session.click(on(session.clientArea(session.shownWindow(kQuestionnaireTitle)), kResult));
        WTRY_COMPARE(session.shownTitles(), QStringList({kResultTitle, kQuestionnaireTitle}));
    }
    const Window window = session.shownWindow(title);
    if (keys.isEmpty()) {
        session.click(session.closeButton(window));
    } else {
        // Keys go to the window with the focus, which openbox gives a new window.
        WTRY_COMPARE(session.focusedWindow(), window);
        session.key(keys);
    }
    const QProcess &program = session.program();
    if (left.isEmpty()) {
        WTRY_COMPARE(program.state(), QProcess::NotRunning);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        return;
    }
    WTRY_COMPARE(session.shownTitles(), left);
    // Still running, and still at the user's service: Result shows the result
    // window, built anew where it was closed, and its Close ends the program.
    session.click(on(session.clientArea(session.shownWindow(kQuestionnaireTitle)), kResult));
    WTRY_COMPARE(session.shownTitles(), QStringList({kResultTitle, kQuestionnaireTitle}));
    const Window result = session.shownWindow(kResultTitle);
    QCOMPARE(session.clientArea(result), kResultArea);
    session.click(on(session.clientArea(result), kResultClose));
    WTRY_COMPARE(program.state(), QProcess::NotRunning);
    QCOMPARE(program.exitCode(), 0);
}

void WindowsTest::cannotStart_data()
{
    QTest::addColumn<QByteArray>("plugin"); // what stands in platforms/qwindows.dll, if anything
    QTest::newRow("plug-in taken away") << QByteArray();
    QTest::newRow("plug-in damaged") << QByteArray("MZ, and then nothing of a library");
}

// Qt would show its own box, in English, and only then give up: the program
// tells why itself, in its own language, and ends with status 1.
void WindowsTest::cannotStart()
{
    QFETCH(QByteArray, plugin);
    const QString folder = m_work.filePath(u"cannot-start"_s);
    QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(QProcess::execute(u"cp"_s, {u"-r"_s, m_folder, folder}), 0);
    QFile file(folder + u"/platforms/qwindows.dll"_s);
    QVERIFY(file.remove());
    if (!plugin.isEmpty())
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(plugin) == plugin.size());
    file.close();

    const QString trace = m_work.filePath(u"messagebox-trace.txt"_s);
    XSession session;
    QVERIFY2(startProgram(session, folder, trace), qPrintable(session.error()));
    // One window: the box, named as the program's windows name it, and no other.
    const QString name = kQuestionnaireTitle.simplified().section(u' ', 0, 0);
    WTRY_COMPARE(session.shownTitles(), QStringList{name});
    const Window box = session.shownWindow(name);

    // Wine's trace of the box gives its text, its non-ASCII characters as \XXXX.
    QFile traced(trace);
    QVERIFY(traced.open(QIODevice::ReadOnly));
    const QString line = QString::fromLatin1(traced.readAll());
    const qsizetype start = line.indexOf(u"MSGBOX_OnInit L\""_s);
    QVERIFY2(start >= 0, qPrintable(line));
    QString text;
    for (qsizetype at = start + 16; at < line.size() && line[at] != u'"'; ++at) {
        if (line[at] == u'\\' && line.mid(at + 1, 4).toUShort(nullptr, 16)) {
            text += QChar(line.mid(at + 1, 4).toUShort(nullptr, 16));
            at += 4;
        } else if (line[at] == u'\\') {
            text += line[++at];
        } else {
            text += line[at];
        }
    }
    QVERIFY2(text.contains(name), qPrintable(text));
    QVERIFY2(text.contains(u"qwindows.dll"_s), qPrintable(text));
    // In Arabic: no Latin letters but the file's name.
    QVERIFY2(!text.section(u"qwindows.dll"_s, 0, 0)
                  .section(u"platforms"_s, 0, 0)
                  .contains(QRegularExpression(u"[A-Za-z]"_s)),
             qPrintable(text));

    // Laid out right to left: its icon stands on the right, where the text starts.
    const QImage shown = session.grab(box);
    qint64 redColumns = 0, redPixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            if (pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90) {
                redColumns += x;
                ++redPixels;
            }
        }
    }
    QVERIFY2(redPixels > 0 && redColumns / redPixels > shown.width() / 2,
             qPrintable(u"%1 red pixels, on average at x = %2 of %3"_s.arg(redPixels)
                            .arg(redPixels ? redColumns / redPixels : -1)
                            .arg(shown.width())));

    WTRY_COMPARE(session.focusedWindow(), box);
    session.key(u"Return"_s);
    const QProcess &program = session.program();
    WTRY_COMPARE(program.state(), QProcess::NotRunning);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
}

// On a screen too small for the questionnaire, a right click on its scroll
// bar opens nothing. The key pressed next shows that the click was handled:
// Tab moves the focus on to the next question, whose focus the window shows,
// where an open menu would have taken the key and stayed open.
void WindowsTest::scrollBarsOpenNoMenu()
{
    XSession session(u"640x480"_s);
    QVERIFY2(startProgram(session), qPrintable(session.error()));
    WTRY_COMPARE(session.shownTitles(), QStringList{kInstructionsTitle});
    session.click(on(session.clientArea(session.shownWindow(kInstructionsTitle)), kStart));
    WTRY_COMPARE(session.shownTitles(), QStringList{kQuestionnaireTitle});
    const Window window = session.shownWindow(kQuestionnaireTitle);
    const QRect area = session.clientArea(window);
    QVERIFY2(area.width() < kQuestionnaireArea.width(), "the questionnaire fits the screen");
    WTRY_COMPARE(session.focusedWindow(), window);
    // The window reaches past the screen's edges, which the screen's own pixels stop at.
    const QImage before = session.grab(session.root());
    // The vertical bar stands on the left, as right-to-left text ends there.
    session.click({area.left() + 8, area.center().y()}, 3);
    session.key(u"Tab"_s);
    WTRY_COMPARE(session.grab(session.root()) != before, true);
    QCOMPARE(session.shownWindows(), QList<Window>{window});
}

QTEST_GUILESS_MAIN(WindowsTest)
#include "windows_portable_test.moc"

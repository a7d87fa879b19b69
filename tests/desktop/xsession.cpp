// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// In milliseconds. stop() may wait this long twice, once after each signal.
constexpr int kStopTimeout = 3000;
// How much of a log a failure report shows.
constexpr int kLogLines = 10;

// The sessions of the running test, for the failure reports.
QList<const XSession *> live;

// xcb hands out its replies as malloc'ed memory that the caller must release with free(), so the
// default delete would be wrong for them.
struct Free {
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, Free>;

// xprop prints a property as its name, a space and the values in the given
// format, separated by commas; an unset property prints something else.
QStringList values(const QByteArray &printed, const char *property)
{
    const QString text = QString::fromLatin1(printed).trimmed();
    // The space belongs to the prefix, so a longer property name that merely begins the same does
    // not match. "_NET_FRAME_EXTENTS 1, 1, 24, 4" gives the four texts 1, 1, 24 and 4.
    const QString prefix = QString::fromLatin1(property) + u' ';
    if (!text.startsWith(prefix))
        return {};
    return text.mid(prefix.size()).split(u", "_s, Qt::SkipEmptyParts);
}

// Finds "label: number" in xwininfo's output: "Width: 640" gives 640. The sign is allowed for
// windows that reach past the left or top edge. Without a match the captured text is empty and the
// result is 0.
int field(const QString &text, const QString &label)
{
    const QRegularExpression pattern(QRegularExpression::escape(label) + uR"(:\s+(-?\d+))"_s);
    return pattern.match(text).captured(1).toInt();
}

} // namespace

// Starts nothing yet; it prepares the environment that start() completes and registers the session
// for describeAll().
XSession::XSession(const QString &screen)
    : m_screen(screen)
{
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    live.append(this);
}

// The program is stopped before the desktop, so that its display is still there while it ends. The
// session leaves the list first, as the list holds bare pointers.
XSession::~XSession()
{
    live.removeOne(this);
    if (m_connection)
        xcb_disconnect(m_connection);
    stop(m_program);
    // Its input closed, the desktop ends whatever it started, then itself.
    m_desktop.closeWriteChannel();
    // Also false when the desktop is not running at all; stop() then returns at once.
    if (!m_desktop.waitForFinished(kTimeout))
        stop(m_desktop);
}

// Checks the tools, starts the desktop, connects to its display and starts the program, in that
// order, since each step needs the one before. On failure m_error says why, and the destructor
// clears up whatever was started.
bool XSession::start(const QString &program, const QStringList &arguments)
{
    // Checked up front because run() reports no error: a missing tool would look like a display
    // without windows.
    for (const QString &tool :
         {u"Xvfb"_s, windowManager(), u"xdotool"_s, u"xprop"_s, u"xwininfo"_s}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            m_error = tool + u" is not installed"_s;
            return false;
        }
    }

    // The desktop tells the environment its clients need, a line each, and
    // an empty line once it is ready; its own waits bound this one.
    launch(m_desktop, QString::fromUtf8(NIROMAR_DESKTOP),
           m_screen.isEmpty() ? QStringList() : QStringList{m_screen});
    bool ready = false;
    // Lines already buffered are taken before waiting again, as several may arrive at once. The
    // wait has no limit of its own; it fails when the desktop ends, which leaves ready false.
    while (!ready && (m_desktop.canReadLine() || m_desktop.waitForReadyRead(-1))) {
        if (!m_desktop.canReadLine())
            continue;
        const QString line = QString::fromLocal8Bit(m_desktop.readLine()).chopped(1);
        ready = line.isEmpty();
        // Split at the first equals sign, so a value may hold more of them: "A=b=c" sets A to
        // "b=c". A line without one names a variable to remove.
        if (line.contains(u'='))
            m_environment.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        else if (!ready)
            m_environment.remove(line);
    }
    if (!ready) {
        // Lets the desktop finish, so that the exit code and the error output below are complete.
        m_desktop.waitForFinished(kTimeout);
        m_error = u"The desktop did not start (exit code %1): "_s.arg(m_desktop.exitCode())
                  + QString::fromLocal8Bit(m_desktop.readAllStandardError()).trimmed();
        return false;
    }
    const QString display = m_environment.value(u"DISPLAY"_s);
    m_connection = xcb_connect(qPrintable(display), nullptr);
    // xcb_connect() returns an object even when it fails, so the error has to be asked for. The
    // failed connection still needs the disconnect in the destructor.
    if (xcb_connection_has_error(m_connection)) {
        m_error = u"No connection to "_s + display;
        return false;
    }

    // The program's output is dropped, while its error messages appear among the test's own.
    m_program.setStandardOutputFile(QProcess::nullDevice());
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launch(m_program, program, arguments);
    // Tells that the process runs, not that it shows a window yet.
    if (!m_program.waitForStarted(kTimeout)) {
        m_error = program + u": "_s + m_program.errorString();
        return false;
    }
    return true;
}

// The name serves three ends: the tool that start() looks for, the heading in the failure report
// and the name of the log file.
QString XSession::windowManager()
{
    return qEnvironmentVariable("NIROMAR_WINDOW_MANAGER", u"openbox"_s);
}

void XSession::describeAll()
{
    for (const XSession *session : std::as_const(live))
        qWarning().noquote() << session->description();
}

QString XSession::description() const
{
    const QString display = m_environment.value(u"DISPLAY"_s);
    QString text = u"On %1:\n"_s.arg(display);
    // Without a connection there is no screen to list or to photograph; the program's state and
    // the logs are reported all the same.
    if (m_connection) {
        text += u"  shown windows with a title (id, client area, title):\n"_s;
        // The window manager's and other programs' too.
        const QByteArray found =
            run(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"."_s});
        for (const QByteArray &line : found.split('\n')) {
            // The output ends in a line break, which leaves an empty last piece.
            if (line.isEmpty())
                continue;
            const Window window = line.toUInt();
            const QRect area = clientArea(window);
            text += u"    %1 %2x%3+%4+%5 \"%6\"\n"_s.arg(window)
                        .arg(area.width())
                        .arg(area.height())
                        .arg(area.x())
                        .arg(area.y())
                        .arg(title(window));
        }
        // The file has to outlive this object, since the report gives its name for someone to open
        // later.
        QTemporaryFile screenshot(QDir::temp().filePath(u"xsession-XXXXXX.png"_s));
        screenshot.setAutoRemove(false);
        if (screenshot.open() && grab(root()).save(&screenshot, "PNG"))
            text += u"  screenshot: %1\n"_s.arg(screenshot.fileName());
    }
    text += m_program.state() == QProcess::NotRunning
                ? u"  program not running (exit code %1)\n"_s.arg(m_program.exitCode())
                : u"  program running\n"_s;
    text += u"  %1: "_s.arg(windowManager()) + lastLines(windowManager() + u".log"_s);
    text += u"\n  Xvfb: "_s + lastLines(u"Xvfb.log"_s);
    return text;
}

// A log that cannot be opened yields the reason in place of its lines, so the report still says
// something.
QString XSession::lastLines(const QString &log) const
{
    // The desktop keeps its logs in its runtime folder.
    QFile file(QDir(m_environment.value(u"XDG_RUNTIME_DIR"_s)).filePath(log));
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Of 25 lines the first 15 are skipped; with 4 lines the difference is negative and the
    // maximum keeps the start at 0.
    lines = lines.mid(std::max<qsizetype>(0, lines.size() - kLogLines));
    return lines.isEmpty() ? u"(nothing)"_s : lines.join(u"\n    "_s);
}

// Limited to the process id of the program under test, so the window manager's own windows stay
// out. Empty when the tool finds nothing or fails.
QList<XSession::Window> XSession::shownWindows() const
{
    QList<Window> windows;
    const QByteArray found = run(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--pid"_s,
                                                QString::number(m_program.processId())});
    for (const QByteArray &line : found.split('\n')) {
        if (!line.isEmpty())
            windows.append(line.toUInt());
    }
    return windows;
}

// Sorted, so that a comparison does not depend on the order in which the windows are found. Equal
// titles stay in the list as often as they occur.
QStringList XSession::shownTitles() const
{
    QStringList titles;
    for (Window window : shownWindows())
        titles.append(title(window));
    titles.sort();
    return titles;
}

// The first match wins if titles repeat. 0 stands for no such window, as X gives no window that
// id.
XSession::Window XSession::shownWindow(const QString &title) const
{
    for (Window window : shownWindows()) {
        if (this->title(window) == title)
            return window;
    }
    return 0;
}

XSession::Window XSession::focusedWindow() const
{
    return run(u"xdotool"_s, {u"getwindowfocus"_s}).trimmed().toUInt();
}

// The root of the display's first screen. Needs the connection that start() makes.
XSession::Window XSession::root() const
{
    return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

QString XSession::title(Window window) const
{
    // Read as bytes, so that no locale stands between the UTF-8 and the test.
    QByteArray utf8;
    // The format prints the bytes in hexadecimal: "0x73, 0x31" becomes "s1". They are gathered
    // first and decoded together, because a character may take several bytes.
    for (const QString &byte : values(print(window, "_NET_WM_NAME", "8x"), "_NET_WM_NAME"))
        utf8.append(char(byte.toUInt(nullptr, 16)));
    return QString::fromUtf8(utf8);
}

QStringList XSession::atoms(Window window, const char *property) const
{
    return values(print(window, property, "32a"), property);
}

// Printed as unsigned decimals, so window ids can be read this way too, as stacking() does.
QList<quint32> XSession::cardinals(Window window, const char *property) const
{
    QList<quint32> numbers;
    for (const QString &number : values(print(window, property, "32c"), property))
        numbers.append(number.toUInt());
    return numbers;
}

// The property as xprop itself chooses to show it, name and type included, whereas print() forces
// a format on it.
QString XSession::decoded(Window window, const char *property) const
{
    return QString::fromUtf8(
        run(u"xprop"_s, {u"-id"_s, QString::number(window), QString::fromLatin1(property)}));
}

// Position on the screen and size, without the window manager's frame. For a window that is gone,
// the fields all read 0.
QRect XSession::clientArea(Window window) const
{
    const QString info = QString::fromUtf8(run(u"xwininfo"_s, {u"-id"_s, QString::number(window)}));
    return {field(info, u"Absolute upper-left X"_s), field(info, u"Absolute upper-left Y"_s),
            field(info, u"Width"_s), field(info, u"Height"_s)};
}

QPoint XSession::closeButton(Window window) const
{
    // openbox ends the title bar with its close button, a square about as high
    // as the bar, which takes up the frame's top extent.
    const QList<quint32> extents =
        cardinals(window, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
    if (extents.size() != 4)
        return {};
    const QRect area = clientArea(window);
    const int bar = int(extents[2]);
    // With a client area 640 wide at (100, 124) and extents 1, 1, 24, 1, right() is 739, so the
    // point is (739 + 1 - 12, 124 - 12) = (728, 112), the middle of the button.
    return {area.right() + int(extents[1]) - bar / 2, area.top() - bar / 2};
}

// Clicks again after a second without effect, until the window is gone or the time is up; true
// means that it went.
bool XSession::closeFromTitleBar(Window window) const
{
    const auto gone = [&] { return !shownWindows().contains(window); };
    return QTest::qWaitFor(
        [&] {
        // Looked at before the click: a window that is gone has no extents, and closeButton()
        // would give the screen's corner.
        if (gone())
            return true;
        click(closeButton(window));
        return QTest::qWaitFor(gone, 1000);
        },
        kTimeout);
}

// Where a window asked for at this place ends up once its frame is kept on the screen. With
// extents of 1 on the left and 24 on top, (0, 0) becomes (1, 24), while (100, 100) stays. Right
// and bottom are not considered.
QRect XSession::onScreen(const QRect &requested, Window window) const
{
    const QList<quint32> extents = cardinals(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4)
        return requested;
    return requested.translated(std::max(0, int(extents[0]) - requested.left()),
                                std::max(0, int(extents[2]) - requested.top()));
}

QImage XSession::grab(Window window) const
{
    // Straight from the server: a screenshot tool per look would take most of the tests' time.
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    if (!geometry)
        return {};
    // The server refuses this for a window that is not shown, and the reply is then null.
    const Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0u),
                            nullptr));
    const int width = geometry->width, height = geometry->height;
    // The length must match exactly, as the QImage below reads rows of width * 4 bytes with no
    // padding. It merely wraps the reply's memory, which is freed on return, hence the deep copy.
    if (!image || image->depth != 24
        || xcb_get_image_data_length(image.get()) != width * height * 4)
        return {};
    // The 24-bit screen keeps a pixel in 32 bits, blue first: Qt's RGB32 on this byte order.
    return QImage(xcb_get_image_data(image.get()), width, height, QImage::Format_RGB32).copy();
}

void XSession::point(QPoint screenPosition) const
{
    run(u"xdotool"_s,
        {u"mousemove"_s, QString::number(screenPosition.x()), QString::number(screenPosition.y())});
}

void XSession::click(QPoint screenPosition, int button) const
{
    // The server takes the move before the click; no need to wait for it.
    run(u"xdotool"_s, {u"mousemove"_s, QString::number(screenPosition.x()),
                       QString::number(screenPosition.y()), u"click"_s, QString::number(button)});
}

void XSession::activate(Window window) const
{
    run(u"xdotool"_s, {u"windowactivate"_s, QString::number(window)});
}

void XSession::minimize(Window window) const
{
    run(u"xdotool"_s, {u"windowminimize"_s, QString::number(window)});
}

// The property's first value is the state. A missing property reads as 0, the value for a
// withdrawn window.
int XSession::state(Window window) const
{
    const QList<quint32> state = cardinals(window, "WM_STATE");
    return state.isEmpty() ? 0 : int(state.first());
}

QList<XSession::Window> XSession::stacking() const
{
    return cardinals(root(), "_NET_CLIENT_LIST_STACKING");
}

// Names no window, so the keys go to whichever has the focus; activate the intended one first.
void XSession::key(const QString &keys) const
{
    run(u"xdotool"_s, {u"key"_s, keys});
}

void XSession::move(Window window, QPoint clientTopLeft) const
{
    run(u"xdotool"_s, {u"windowmove"_s, QString::number(window), QString::number(clientTopLeft.x()),
                       QString::number(clientTopLeft.y())});
}

// Produces the one line that values() takes apart: the name, a space and, through $0+, the whole
// list of values. Leaving out the type keeps the name directly before that space.
QByteArray XSession::print(Window window, const char *property, const char *format) const
{
    const QString name = QString::fromLatin1(property);
    return run(u"xprop"_s, {u"-id"_s, QString::number(window), u"-notype"_s, u"-f"_s, name,
                            QString::fromLatin1(format), u" $0+\\n"_s, name});
}

// Blocks until the tool ends or the time is up. Failures give whatever was printed, often nothing,
// which callers read as no window or an unset property.
QByteArray XSession::run(const QString &tool, const QStringList &arguments) const
{
    QProcess process;
    // Carries the DISPLAY that the desktop announced, so the tool acts on this session's screen
    // and not on the one the test runs on.
    process.setProcessEnvironment(m_environment);
    process.start(tool, arguments);
    process.waitForFinished(kTimeout);
    return process.readAllStandardOutput();
}

void XSession::launch(QProcess &process, const QString &program, const QStringList &arguments)
{
    // A copy of the environment as it stands now, so variables must be in place before the launch.
    process.setProcessEnvironment(m_environment);
    process.setChildProcessModifier([] {
        // A group of its own, so that stop() ends whatever it starts in turn;
        // and no life beyond the test's, should the test itself be killed.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    process.start(program, arguments);
}

// Signals the whole group that launch() set up, whose id is the process's own id; the minus sign
// addresses the group.
void XSession::stop(QProcess &process)
{
    // Needed for more than speed: the id of a process that is not running is 0, and kill() with 0
    // would signal the test's own group.
    if (process.state() == QProcess::NotRunning)
        return;
    // Terminated rather than killed, so that Xvfb removes its lock file and socket.
    const pid_t group = pid_t(process.processId());
    ::kill(-group, SIGTERM);
    if (!process.waitForFinished(kStopTimeout)) {
        ::kill(-group, SIGKILL);
        process.waitForFinished(kStopTimeout);
    }
}

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A private desktop (tests/desktop/desktop.sh: an X server, a window manager
// and the buses), and the program running on it: the end-to-end tests drive it
// with real input and read the server's state with the X command-line tools
// and its pixels straight from the server, never through the program itself.
// Every process a session starts ends with the session.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTest>

// QTRY_COMPARE and QTRY_VERIFY count their timeout in polling steps, which
// reading the server makes many times longer; these wait by the clock, and
// when the state never comes, tell what the sessions showed instead, then
// check once more to report.
#define XTRY_COMPARE(actual, expected) \
    do { \
        if (!QTest::qWaitFor([&] { return (actual) == (expected); }, XSession::kTimeout)) \
            XSession::describeAll(); \
        QCOMPARE(actual, expected); \
    } while (false)
#define XTRY_VERIFY(condition) \
    do { \
        if (!QTest::qWaitFor([&] { return bool(condition); }, XSession::kTimeout)) \
            XSession::describeAll(); \
        QVERIFY(condition); \
    } while (false)

struct xcb_connection_t;

class XSession {
public:
    using Window = quint32;

    // How long the tests wait for the desktop to catch up with an action: the
    // one deadline for every wait, long enough for the sanitized build on a
    // busy machine with two cores.
    static constexpr int kTimeout = 60000;

    // On a screen of that size, WIDTHxHEIGHT; the desktop's own where none is given.
    explicit XSession(const QString &screen = {});
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Starts the desktop and then the program; false when one of them does
    // not come up, with the reason in error().
    bool start(const QString &program, const QStringList &arguments = {});
    QString error() const { return m_error; }
    // Writes what every running session shows to the test's log: the windows
    // and their titles, a screenshot's path, the last lines of the server and
    // the window manager, and whether the program still runs.
    static void describeAll();
    const QProcess &program() const { return m_program; }
    // The window manager the desktop runs: openbox, or the one
    // NIROMAR_WINDOW_MANAGER names (mutter, xfwm4).
    static QString windowManager();

    // The program's mapped top-level windows, and their titles, sorted.
    QList<Window> shownWindows() const;
    QStringList shownTitles() const;
    // The program's mapped window of that title, or 0.
    Window shownWindow(const QString &title) const;
    Window focusedWindow() const;
    // The whole screen, for a program whose windows the server does not see as its own.
    Window root() const;

    QString title(Window window) const;
    QStringList atoms(Window window, const char *property) const;
    QList<quint32> cardinals(Window window, const char *property) const;
    // xprop's own reading of a property, for those it decodes (WM_NORMAL_HINTS).
    QString decoded(Window window, const char *property) const;
    // The client area, in screen coordinates.
    QRect clientArea(Window window) const;
    // The middle of the window manager's close button in the window's title bar.
    QPoint closeButton(Window window) const;
    // Clicks that button, again until the window goes: mutter takes no click on
    // a frame for a moment after it maps it, which nothing on the screen tells.
    // False when the window never went.
    bool closeFromTitleBar(Window window) const;
    // Where a window asked for at requested stands: GNOME's and Xfce's window
    // managers keep its frame on the screen, the client area below the title bar.
    QRect onScreen(const QRect &requested, Window window) const;
    // The client area's pixels as the screen shows them.
    QImage grab(Window window) const;

    void point(QPoint screenPosition) const;
    // With the left button, or the one numbered as X numbers them (3 is the right).
    void click(QPoint screenPosition, int button = 1) const;
    void key(const QString &keys) const;
    void move(Window window, QPoint clientTopLeft) const;
    // What a task bar does: asks the window manager to activate the window,
    // or to minimize it.
    void activate(Window window) const;
    void minimize(Window window) const;
    // The window's ICCCM state: 1 normal, 3 minimized (iconic), 0 unknown.
    int state(Window window) const;
    // The window manager's windows, from the bottom of the stack to its top.
    QList<Window> stacking() const;

private:
    QString description() const;
    QString lastLines(const QString &log) const;
    QByteArray print(Window window, const char *property, const char *format) const;
    QByteArray run(const QString &tool, const QStringList &arguments) const;
    void launch(QProcess &process, const QString &program, const QStringList &arguments);
    static void stop(QProcess &process);

    QString m_screen;
    QProcessEnvironment m_environment;
    QProcess m_desktop;
    QProcess m_program;
    xcb_connection_t *m_connection = nullptr;
    QString m_error;
};

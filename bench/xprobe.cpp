// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program on the X display and times it: from the start of its
// process to its first window mapped, then from each click to the next window
// mapped. The window manager maps a window when the program shows it, and the
// program gets its expose event at that moment. Prints one line, times in
// milliseconds and the program's peak resident memory in KiB:
//   map=83.2 click=12.9 maxrss=61234
// Usage: xprobe [--click X,Y]... PROGRAM [ARGUMENT]...
// where X,Y is a point of the last mapped window's client area.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = std::chrono::seconds(20);
// Lets the program paint and go idle before the next click.
constexpr auto kSettle = std::chrono::milliseconds(400);

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "xprobe: %s\n", what);
    std::exit(2);
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template<typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template<typename Reply>
Owned<Reply> own(Reply *reply)
{
    return {reply, &std::free};
}

class Display {
public:
    Display()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            fail("cannot open the display");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "WM_STATE";
        m_wmState =
            own(xcb_intern_atom_reply(
                    m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr))
                ->atom;
    }
    ~Display() { xcb_disconnect(m_connection); }

    // The next top-level window mapped, by the window manager or the program.
    xcb_window_t waitForMap()
    {
        const auto deadline = Clock::now() + kTimeout;
        for (;;) {
            while (auto event = own(xcb_poll_for_event(m_connection))) {
                if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                    continue;
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
                if (!map->override_redirect)
                    return map->window;
            }
            if (xcb_connection_has_error(m_connection))
                fail("lost the display");
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || poll(&fd, 1, int(left.count())) == 0)
                fail("no window was mapped");
        }
    }

    // Clicks at x, y of the client window inside frame; returns once the click is sent.
    void click(xcb_window_t frame, int x, int y)
    {
        const xcb_window_t client = clientOf(frame);
        if (client == XCB_NONE)
            fail("the mapped window has no client window");
        const auto at = own(xcb_translate_coordinates_reply(
            m_connection,
            xcb_translate_coordinates(m_connection, client, m_root, int16_t(x), int16_t(y)),
            nullptr));
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, at->dst_x,
                            at->dst_y, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_flush(m_connection);
    }

    // Waits for every request so far to be done.
    void sync()
    {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    // The window manager marks the program's own window with WM_STATE.
    xcb_window_t clientOf(xcb_window_t window)
    {
        const auto state = own(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_wmState, XCB_ATOM_ANY, 0, 0),
            nullptr));
        if (state && state->type != XCB_NONE)
            return window;
        const auto tree =
            own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return XCB_NONE;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (const xcb_window_t client = clientOf(children[i]); client != XCB_NONE)
                return client;
        }
        return XCB_NONE;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_wmState;
};

struct Point {
    int x, y;
};

} // namespace

int main(int argc, char *argv[])
{
    std::vector<Point> clicks;
    int arg = 1;
    for (; arg + 1 < argc && std::strcmp(argv[arg], "--click") == 0; arg += 2) {
        Point point{};
        if (std::sscanf(argv[arg + 1], "%d,%d", &point.x, &point.y) != 2)
            fail("--click takes X,Y");
        clicks.push_back(point);
    }
    if (arg >= argc)
        fail("usage: xprobe [--click X,Y]... PROGRAM [ARGUMENT]...");

    Display display;
    display.sync(); // watching the screen before the program starts

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[arg], argv + arg);
        _exit(127);
    }
    xcb_window_t window = display.waitForMap();
    std::printf("map=%.1f", millisecondsSince(start));

    for (const Point &point : clicks) {
        std::this_thread::sleep_for(kSettle);
        display.click(window, point.x, point.y);
        const Clock::time_point clicked = Clock::now();
        window = display.waitForMap();
        std::printf(" click=%.1f", millisecondsSince(clicked));
    }

    std::this_thread::sleep_for(kSettle);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::printf(" maxrss=%ld\n", usage.ru_maxrss);
    return 0;
}

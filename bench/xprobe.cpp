// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program on the X display and times what the user sees of it: from
// the start of its process to its first window mapped, and to that window's
// content painted, the moment after which its pixels no longer change; then
// from each click to the next window mapped. Prints one line, times in
// milliseconds and the program's peak resident memory in KiB:
//   map=83.2 painted=120.4 click=12.9 maxrss=61234
// Usage: xprobe [--click X,Y]... PROGRAM [ARGUMENT]...
// where X,Y is a point of the last mapped window's client area.
#include <xcb/damage.h>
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
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = std::chrono::seconds(20);
// Lets the program paint and go idle before the next click.
constexpr auto kSettle = std::chrono::milliseconds(400);
// A window whose pixels have not changed for this long has painted its content.
constexpr auto kQuiet = std::chrono::milliseconds(500);

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "xprobe: %s\n", what);
    std::exit(2);
}

double millisecondsSince(Clock::time_point start, Clock::time_point end = Clock::now())
{
    return std::chrono::duration<double, std::milli>(end - start).count();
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
        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the display has no DAMAGE extension");
        m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    }
    ~Display() { xcb_disconnect(m_connection); }

    // The next top-level window mapped, by the window manager or the program.
    xcb_window_t waitForMap()
    {
        xcb_window_t mapped = XCB_NONE;
        waitFor(
            [&](const xcb_generic_event_t &event) {
            if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY)
                return false;
            const auto &map = reinterpret_cast<const xcb_map_notify_event_t &>(event);
            mapped = map.window;
            return !map.override_redirect;
            },
            "no window was mapped");
        return mapped;
    }

    // When the client window inside frame last changed its pixels: each change
    // reported is followed by a look at the window, and the last look that
    // differs from the settled image marks the end of painting.
    Clock::time_point waitForPaint(xcb_window_t frame, Clock::time_point mapped)
    {
        const xcb_window_t client = clientOf(frame);
        if (client == XCB_NONE)
            fail("the mapped window has no client window");
        Clock::time_point painted = mapped;
        std::string shown = pixels(client);
        for (;;) {
            const auto damaged = [&](const xcb_generic_event_t &event) {
                return isDamageTo(event, client);
            };
            if (!waitFor(damaged, nullptr, kQuiet))
                break;
            const Clock::time_point changed = Clock::now();
            while (auto event = own(xcb_poll_for_event(m_connection)))
                handle(*event);
            if (std::string now = pixels(client); now != shown) {
                shown = std::move(now);
                painted = changed;
            }
        }
        return painted;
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
    // Handles events until one satisfies done; false once quiet has passed
    // without it. Fails with timeout, unless null, after kTimeout.
    template<typename Done>
    bool waitFor(Done done, const char *timeout, Clock::duration quiet = kTimeout)
    {
        const auto deadline = Clock::now() + quiet;
        for (;;) {
            while (auto event = own(xcb_poll_for_event(m_connection))) {
                handle(*event);
                if (done(*event))
                    return true;
            }
            if (xcb_connection_has_error(m_connection))
                fail("lost the display");
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || poll(&fd, 1, int(left.count())) == 0) {
                if (timeout)
                    fail(timeout);
                return false;
            }
        }
    }

    // Watches the drawing on every new top-level window from its creation on,
    // before the program can paint it.
    void handle(const xcb_generic_event_t &event)
    {
        if ((event.response_type & 0x7f) != XCB_CREATE_NOTIFY)
            return;
        const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(event);
        if (created.override_redirect || created.parent != m_root)
            return;
        m_created.insert(created.window);
        xcb_damage_create(m_connection, xcb_generate_id(m_connection), created.window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_connection);
    }

    bool isDamageTo(const xcb_generic_event_t &event, xcb_window_t window) const
    {
        return (event.response_type & 0x7f) == m_damageNotify
               && reinterpret_cast<const xcb_damage_notify_event_t &>(event).drawable == window;
    }

    std::string pixels(xcb_window_t window)
    {
        const auto geometry = own(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        if (!geometry)
            return {};
        const auto image =
            own(xcb_get_image_reply(m_connection,
                                    xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                  0, 0, geometry->width, geometry->height, ~0u),
                                    nullptr));
        if (!image)
            return {};
        return {reinterpret_cast<const char *>(xcb_get_image_data(image.get())),
                std::size_t(xcb_get_image_data_length(image.get()))};
    }

    // The program's own window inside the window manager's frame: the one among
    // the frame's descendants that was created at the top.
    xcb_window_t clientOf(xcb_window_t frame)
    {
        const auto tree =
            own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, frame), nullptr));
        if (!tree)
            return XCB_NONE;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (m_created.contains(children[i]))
                return children[i];
            if (const xcb_window_t client = clientOf(children[i]); client != XCB_NONE)
                return client;
        }
        return XCB_NONE;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    uint8_t m_damageNotify;
    std::set<xcb_window_t> m_created;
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
    const Clock::time_point mapped = Clock::now();
    const Clock::time_point painted = display.waitForPaint(window, mapped);
    std::printf("map=%.1f painted=%.1f", millisecondsSince(start, mapped),
                millisecondsSince(start, painted));

    for (const Point &point : clicks) {
        display.click(window, point.x, point.y);
        const Clock::time_point clicked = Clock::now();
        window = display.waitForMap();
        std::printf(" click=%.1f", millisecondsSince(clicked));
        std::this_thread::sleep_for(kSettle);
    }

    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::printf(" maxrss=%ld\n", usage.ru_maxrss);
    return 0;
}

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A private desktop, the one every test and script that needs a screen starts:
# an X server (Xvfb) on a display it picks itself, the openbox window manager,
# a D-Bus session bus and the accessibility bus (at-spi-bus-launcher), all in a
# folder of their own that serves as XDG_RUNTIME_DIR and holds their logs
# (Xvfb.log, openbox.log, buses.log) and the launcher's process id
# (at-spi-bus-launcher.pid). Nothing of the desktop it runs in reaches them.
#
# Once the desktop is ready it prints the environment its clients need, one
# line each, then an empty line: NAME=value to set, a bare NAME to remove. It
# runs until its standard input closes (so also when its caller dies) or it
# is told to end (SIGTERM, SIGINT, SIGHUP); then it ends whatever it started
# and removes its folder. When the desktop does not come up, it says why on
# standard error and exits with status 1.
# Usage: tests/desktop/desktop.sh [WIDTHxHEIGHT]   (1024x768 unless told)
# NIROMAR_WINDOW_MANAGER=mutter or xfwm4 runs GNOME's or Xfce's window manager
# instead of openbox (its log: mutter.log, xfwm4.log).
set -uo pipefail

# A process group of its own, which the end below takes down whole; none of
# the caller's.
if [ "$(ps -o pgid= -p $$ | tr -d ' ')" != "$$" ]; then
    exec setsid "$0" "$@"
fi

screen=${1:-1024x768}
window_manager_name=${NIROMAR_WINDOW_MANAGER:-openbox}
case $window_manager_name in
    openbox | mutter | xfwm4) ;;
    *) echo "unknown window manager: $window_manager_name" >&2; exit 1 ;;
esac
timeout=60 # seconds for each wait; the sanitized build starts slowly
log_lines=10

here=$(mktemp -d "${TMPDIR:-/tmp}/desktop.XXXXXXXX")
# The processes of the group but this script (and its command substitution's
# subshell), in $others: the living, not the zombies that wait for their
# parent or for init to collect them.
others() {
    mapfile -t others < <(pgrep --ignore-ancestors -g $$ --runstates R,S,D,T,t)
    [ ${#others[@]} -gt 0 ]
}
end() {
    trap '' TERM INT HUP
    kill -TERM -- -$$ 2>/dev/null
    # Terminated rather than killed, so that Xvfb removes its lock file and
    # socket; killed after a while if anything holds on.
    local deadline=$((SECONDS + 3))
    while others && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    others && kill -KILL "${others[@]}" 2>/dev/null
    rm -rf "$here"
}
trap 'exit 1' TERM INT HUP
trap end EXIT

# Nothing of the desktop this runs in may leak into the one it starts: neither
# its display nor its buses, nor a user's settings for the window manager.
leaks=(WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER AT_SPI_BUS_ADDRESS)
unset DISPLAY DBUS_SESSION_BUS_ADDRESS "${leaks[@]}"
export XDG_RUNTIME_DIR=$here XDG_CONFIG_HOME=$here/config XDG_CACHE_HOME=$here/cache \
    XDG_DATA_HOME=$here/data GSETTINGS_BACKEND=memory
mkdir "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"

last_lines() { # LOG: its last lines, indented, for a report
    local lines
    lines=$(tail -n "$log_lines" "$here/$1" 2>&1 | grep -v '^$' | sed '2,$s/^/    /')
    echo "${lines:-(nothing)}"
}
# fail WHAT: says what did not come up and what the desktop shows instead (a
# screenshot, the last lines of the logs), then ends it all.
fail() {
    {
        echo "$1"
        if [ -n "${DISPLAY:-}" ]; then
            echo "On $DISPLAY:"
            local shot
            shot=$(mktemp "${TMPDIR:-/tmp}/desktop-XXXXXX.png")
            if import -window root "$shot" 2>/dev/null; then
                echo "  screenshot: $shot"
            else
                rm -f "$shot"
            fi
        fi
        echo "  $window_manager_name: $(last_lines "$window_manager_name.log")"
        echo "  Xvfb: $(last_lines Xvfb.log)"
        [ ! -e "$here/buses.log" ] || echo "  buses: $(last_lines buses.log)"
    } >&2
    exit 1
}
# Starts a command in the background that ends should this script end, even
# killed; its process id goes in $started.
start() {
    setpriv --pdeathsig TERM -- "$@" &
    started=$!
}
# wait_for COMMAND...: true once the command succeeds, false after $timeout.
wait_for() {
    local deadline=$((SECONDS + timeout))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# Xvfb picks a free display itself and writes its number once it takes
# clients. By default an X server resets whenever its last client leaves, and
# drops the connections still being set up: the window manager's own while the
# checks below come and go.
start Xvfb -displayfd 3 -noreset -screen 0 "${screen}x24" -nolisten tcp \
    3>"$here/display" 2>"$here/Xvfb.log"
server=$started
xvfb_up() { [ -s "$here/display" ] || ! kill -0 "$server" 2>/dev/null; }
wait_for xvfb_up
[ -s "$here/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$here/display")"
export DISPLAY

if [ "$window_manager_name" = openbox ]; then
    # openbox says why it gives up on its standard output.
    start openbox --sm-disable >"$here/openbox.log" 2>&1
    window_manager=$started
    # openbox takes the screen and sets its number of desktops before it reads its
    # settings and enters its event loop; what reaches it in between, such as a
    # program's first request to map a window, may lie unhandled until something
    # else comes. Asked for one desktop more, again and again, it answers from its
    # event loop.
    desktops() { xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.* = //p'; }
    more=
    answers() {
        kill -0 "$window_manager" 2>/dev/null || return 0
        local now
        now=$(desktops)
        [ -n "$now" ] || return 1
        [ -n "$more" ] || more=$((now + 1))
        [ "$now" = "$more" ] && return 0
        xdotool set_num_desktops "$more" 2>/dev/null
        return 1
    }
    if ! wait_for answers || ! kill -0 "$window_manager" 2>/dev/null; then
        fail "openbox did not start on $DISPLAY (desktops: ${more:+asked for $more, }$(desktops))"
    fi
    # The first key from the keyboard that xdotool drives (XTEST's) makes the
    # server take up that keyboard's map, and openbox then takes its key bindings
    # away and sets them anew: a key that comes in between, the F4 of a test's
    # alt+F4, reaches the window instead of openbox. A key pressed now, with no
    # window to reach, has that done before the tests begin; openbox has set its
    # bindings anew once it answers a request made after it.
    xdotool key shift
    more=
    if ! wait_for answers || ! kill -0 "$window_manager" 2>/dev/null; then
        fail "openbox did not answer after the first key on $DISPLAY (desktops: asked for $more, $(desktops))"
    fi
fi

# The session bus, on a socket in this folder; then the accessibility bus,
# which a desktop starts before its programs. Its launcher announces the bus on
# the screen (the root window's AT_SPI_BUS) and then takes its name on the
# session bus, where programs ask for it.
start dbus-daemon --session --nofork --address="unix:path=$here/bus" --print-address=1 \
    >"$here/bus.address" 2>"$here/buses.log"
buses=$started
bus_up() { [ -s "$here/bus.address" ] || ! kill -0 "$buses" 2>/dev/null; }
wait_for bus_up
[ -s "$here/bus.address" ] || fail "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$here/bus.address")
start /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$here/buses.log" 2>&1
echo "$started" >"$here/at-spi-bus-launcher.pid"
announced() { xprop -root AT_SPI_BUS 2>/dev/null | grep -q 'AT_SPI_BUS(STRING)'; }
named() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
if ! wait_for announced || ! wait_for named; then
    fail "timed out waiting for the accessibility bus (root window: $(xprop -root AT_SPI_BUS 2>&1))"
fi

# GNOME's and Xfce's window managers come after the session bus, which mutter
# asks for; each is ready once it names itself on the screen and says what it
# supports, among that the activation of a window.
if [ "$window_manager_name" != openbox ]; then
    # Its key bindings set after the server takes up the keyboard's map (see above).
    xdotool key shift
    case $window_manager_name in
        mutter) start mutter --x11 --sm-disable ;;
        xfwm4) start xfwm4 --compositor=off --sm-client-disable ;;
    esac >"$here/$window_manager_name.log" 2>&1
    window_manager=$started
    named_on_screen() {
        local check
        check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p')
        [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qi "\"$window_manager_name\"" &&
            xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW
    }
    if ! wait_for named_on_screen || ! kill -0 "$window_manager" 2>/dev/null; then
        fail "$window_manager_name did not start on $DISPLAY"
    fi
fi

for name in DISPLAY XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME XDG_CACHE_HOME \
            XDG_DATA_HOME GSETTINGS_BACKEND; do
    echo "$name=${!name}"
done
printf '%s\n' "${leaks[@]}" ''

# Until the caller lets go.
while read -r _; do :; done

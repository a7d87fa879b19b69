# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by run.sh and test.sh: installs the Debian packages that are missing,
# then configures and builds the project in build/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

# What building and running the program needs: the compiler, CMake, Qt 6, the
# X11 and Wayland platform plugins, and fonts with Arabic glyphs for the windows:
# DejaVu Sans for the captions and buttons, Amiri's real bold for the paragraphs.
run_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins qt6-wayland
              libgl-dev libxcb1-dev fonts-dejavu-core fonts-hosny-amiri)
# What the tests add: GoogleTest; Qt's SVG renderer, which checks the scalable
# icon; a real X server with a window manager and the tools that drive and
# inspect it; weston, a Wayland compositor that runs on that X server; the Noto
# and KACST faces, which other desktops have instead; the accessibility bus, its
# Python client, the screen reader Orca, and gdb, which counts the program's
# event loops from outside; the desktop entry and AppStream validators, what
# builds and inspects the .deb, Debian's package checker, hardening-check from
# devscripts, and the formatter that keeps the sources in one style;
# ImageMagick takes a screenshot when a test's wait runs out.
test_packages=(libgtest-dev qt6-svg-dev xvfb xauth openbox xdotool x11-utils imagemagick weston
               fonts-noto-core fonts-kacst dbus-daemon at-spi2-core python3 python3-pyatspi orca
               gdb procps desktop-file-utils appstream dpkg-dev lintian devscripts clang-format)
# What docs/screenshots.sh adds: the X server, the window manager, the clicking
# and the capturing, and the faces of the other font set-ups it shows.
screenshot_packages=(xvfb xauth openbox xdotool x11-utils imagemagick fonts-noto-core fonts-kacst)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Background updates may hold apt's locks: wait for them rather than fail.
    # apt waits for the package lock itself, but not for the one on the lists.
    local waited=0 output
    until output=$("${sudo[@]}" apt-get update -qq 2>&1); do
        if ! grep -q 'Could not get lock' <<<"$output" || [ $((waited++)) -ge 600 ]; then
            echo "$output" >&2
            return 1
        fi
        sleep 1
    done
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}

build_project() {
    local generator=(-G Ninja)
    [ -f "$build/CMakeCache.txt" ] && generator=()
    cmake -S "$root" -B "$build" "${generator[@]}" "$@" >/dev/null
    cmake --build "$build"
}

# Starts a private X server with the openbox window manager and points DISPLAY
# at it. The server, the window manager and whatever else the caller adds to
# pids end when the script exits, and the scratch folder $work goes with them.
start_x_session() {
    work=$(mktemp -d)
    pids=()
    trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
    # Without -noreset the server resets when its last client leaves, and drops
    # the connections still being set up: openbox's own while xprop comes and goes.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
        2>"$work/Xvfb.log" &
    pids+=($!)
    local deadline=$((SECONDS + 60))
    until [ -s "$work/display" ]; do
        [ $SECONDS -lt $deadline ] || { cat "$work/Xvfb.log" >&2; return 1; }
        sleep 0.05
    done
    export DISPLAY=":$(cat "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # openbox takes the screen and sets its number of desktops before it reads
    # its settings and enters its event loop; what reaches it in between, such
    # as a program's first request to map a window, may lie unhandled until
    # something else comes. Asked for one desktop more, again and again, it
    # answers from its event loop.
    local desktops='' more=''
    until [ -n "$more" ] && [ "$desktops" = "$more" ]; do
        if [ $SECONDS -ge $deadline ] || ! kill -0 "${pids[1]}" 2>/dev/null; then
            echo "openbox did not start on $DISPLAY:" >&2
            cat "$work/openbox.log" >&2
            return 1
        fi
        desktops=$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.* = //p')
        [ -n "$more" ] || { [ -n "$desktops" ] && more=$((desktops + 1)); }
        [ -z "$more" ] || xdotool set_num_desktops "$more"
        sleep 0.05
    done
}

# Serves the folder $1 over HTTP on the loopback, in the background, on a free
# port, which it puts in $port; the server's process id goes in $server.
serve_on_loopback() {
    local log
    log=$(mktemp)
    python3 -u -m http.server --bind 127.0.0.1 --directory "$1" 0 >"$log" 2>&1 &
    server=$!
    port=
    until [ -n "$port" ]; do
        kill -0 "$server" 2>/dev/null || { cat "$log" >&2; rm -f "$log"; return 1; }
        port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$log")
        sleep 0.05
    done
    rm -f "$log"
}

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
# What docs/screenshots.sh adds: the private desktop (the X server, the window
# manager and the buses), the clicking and the capturing, and the faces of the
# other font set-ups it shows.
screenshot_packages=(xvfb xauth openbox xdotool x11-utils dbus-daemon at-spi2-core procps
                     imagemagick fonts-noto-core fonts-kacst)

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

# Starts the tests' private desktop (tests/desktop.sh: an X server, the openbox
# window manager, a session bus and the accessibility bus) and takes the
# environment it tells: DISPLAY, the buses, XDG_RUNTIME_DIR. The desktop and
# whatever else the caller adds to pids end when the script exits (see
# end_x_session), and the scratch folder $work goes with them.
start_x_session() {
    work=$(mktemp -d)
    pids=()
    trap end_x_session EXIT
    # Ended also should this shell be killed, which leaves its input open.
    coproc desktop { exec setpriv --pdeathsig TERM -- "$root/tests/desktop.sh"; }
    pids+=("$desktop_PID")
    local line
    while IFS= read -r line <&"${desktop[0]}"; do
        case $line in
            '') return 0 ;;
            *=*) export "${line?}" ;;
            *) unset "$line" ;;
        esac
    done
    return 1 # the desktop said why on standard error
}
end_x_session() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # The desktop ends what it started before it goes.
    wait "${pids[@]}" 2>/dev/null || true
    rm -rf "$work"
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

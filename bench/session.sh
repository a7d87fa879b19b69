# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the benchmarks: start_bench BUILD_DIR [PACKAGE...] installs what
# is missing of the program's packages, a private desktop's, the X libraries
# the benchmark's own programs build with and the ones named, builds BUILD_DIR
# with those programs, and starts the desktop: an X server, openbox, a session
# bus and the accessibility bus, up before the programs start, as a desktop
# has them.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/packages.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/apt.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/build.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xsession.sh"

start_bench() {
    local build=$1 fresh=()
    shift
    install_missing "${run_packages[@]}" xvfb xauth openbox dbus-daemon dbus-bin at-spi2-core \
        libxcb-xtest0-dev libxcb-damage0-dev "$@"
    [ -f "$build/CMakeCache.txt" ] || fresh=(-DBUILD_TESTING=OFF)
    build_project "$build" "${fresh[@]}" -DNIROMAR_BENCHMARK=ON >/dev/null
    start_x_session
    export QT_QPA_PLATFORM=xcb
}

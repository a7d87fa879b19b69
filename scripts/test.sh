#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and runs the tests.
#   scripts/test.sh          the quick command, for everyday work: every test
#                            of the desktop program, on the release build in
#                            build/, then on a build with the sanitizers
#   scripts/test.sh --full   the same, then the Windows build under Wine, the
#                            web build in Chromium, Firefox and WebKitGTK, and
#                            the Debian packages built and tested in chroots;
#                            CI runs this
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/apt.sh"
source "$root/scripts/build.sh"
source "$root/scripts/crossqt.sh"
source "$root/scripts/background.sh"

case "${1:-}" in
    '') full=false ;;
    --full) full=true ;;
    *) echo "usage: $0 [--full]" >&2; exit 2 ;;
esac

install_missing "${run_packages[@]}" "${test_packages[@]}"
if "$full"; then
    install_missing "${windows_packages[@]}" "${web_packages[@]}" "${browser_packages[@]}" \
        "${debian_packages[@]}"
    # What takes longest from nothing, Qt for Windows and for the web, and the
    # Debian packages built in chroots of their own, needs nothing of the
    # desktop passes: they run meanwhile, at a lower priority, so that the
    # tests come first and the builds take the processor time the tests leave.
    # The two Qts build at once: on a machine of a few processors each takes
    # them all, so that the one still building has them all once the other is
    # done; on a larger one, half each, which bounds the compilers' memory.
    processors=$(nproc)
    export NIROMAR_QT_JOBS=${NIROMAR_QT_JOBS:-$((processors <= 4 ? processors : (processors + 1) / 2))}
    start_in_background qt-windows 19 build_qt_for_windows
    start_in_background qt-web 19 build_qt_for_web
    start_in_background debian-package 10 "$root/scripts/debian-package.sh"
fi

# The desktop suite on the release build, then again built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
quick_passes

"$full" || exit 0

# The web build, in the browser engines; it reads the verdicts from the plain
# build. Before Windows: Qt for the web, the smaller, is ready first, and the
# browser's runs leave processor time to Qt for Windows.
finish_in_background qt-web
"$root/tests/web/browser_test.sh" "$root/build"

# The Windows build, cross-built by scripts/windows.sh, whose tests the plain
# build holds: they run the zip and the installer under Wine.
finish_in_background qt-windows
"$root/scripts/windows.sh"
build_project "$root/build" -DNIROMAR_WINDOWS_BUILD="$root/build-windows"
ctest --test-dir "$root/build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" -L windows

# The Debian source package, built as Debian builds it in clean Debian 12
# chroots, checked by lintian and autopkgtest, and built twice for the same bytes.
finish_in_background debian-package

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program for 64-bit Windows on Debian: installs what is missing,
# builds Qt for Windows once (into a cache folder that later runs reuse), then
# cross-builds the program in build-windows/ and leaves in build-windows/dist/
# a zip that runs wherever it is unpacked and an installer for one user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/apt.sh"
source "$root/scripts/build.sh"
source "$root/scripts/crossqt.sh"

install_missing "${run_packages[@]}" "${windows_packages[@]}"
build_qt_for_windows

build="$root/build-windows"
build_project "$build" -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
rm -rf "$build/dist"
(cd "$build" && cpack -B "$build/dist" >/dev/null)
rm -rf "$build/dist/_CPack_Packages"
echo "Built for Windows, in $build/dist:"
ls -1 "$build/dist"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program for 64-bit Windows on Debian: installs what is missing,
# builds Qt for Windows once (into a cache folder that later runs reuse), then
# cross-builds the program and leaves in build-windows/dist/ a zip that runs
# wherever it is unpacked and an installer for one user.
source "$(dirname "$0")/setup.sh"
source "$root/scripts/crossqt.sh"

# Debian's MinGW-w64 compilers, the source of Debian's Qt (dpkg-dev unpacks
# it), NSIS for the installer, ImageMagick for its header's bitmap, and zip for
# CPack's zip; wine, and icoutils, whose wrestool reads resources out of an
# executable, for the tests.
windows_packages=(g++-mingw-w64-x86-64-posix dpkg-dev nsis imagemagick zip unzip wine wine64 icoutils)

install_missing "${run_packages[@]}" "${windows_packages[@]}"
build_qt_for_windows

build="$root/build-windows"
build_project -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
rm -rf "$build/dist"
(cd "$build" && cpack -B "$build/dist" >/dev/null)
rm -rf "$build/dist/_CPack_Packages"
echo "Built for Windows, in $build/dist:"
ls -1 "$build/dist"

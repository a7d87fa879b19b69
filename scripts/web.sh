#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program for web browsers: Qt for WebAssembly once (cached, as for
# Windows), then the program, into build-web/site/, one folder of static files
# that any web server can serve.
#   scripts/web.sh           builds the site
#   scripts/web.sh --serve   builds it and serves it on http://127.0.0.1:8080/
#                            (NIROMAR_WEB_PORT chooses another port)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/apt.sh"
source "$root/scripts/build.sh"
source "$root/scripts/crossqt.sh"
source "$root/scripts/serve.sh"

install_missing "${web_packages[@]}"
build_qt_for_web
build="$root/build-web"
toolchain="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake"
# A build folder configured with another Qt (another configure line) starts
# afresh: CMake keeps the toolchain and the Qt it first found.
configured=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ "$configured" = "$toolchain" ] || rm -rf "$build"
build_project "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF
echo "The site is in $build/site"

if [ "${1:-}" = --serve ]; then
    port=${NIROMAR_WEB_PORT:-8080}
    echo "Serving it on http://127.0.0.1:$port/ (Ctrl+C stops)"
    site_header_options
    exec python3 "$root/scripts/siteserver.py" "${header_options[@]}" "$build/site" "$port"
fi

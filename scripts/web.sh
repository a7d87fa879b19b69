#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program for web browsers: Qt for WebAssembly once (cached, as for
# Windows), then the program, into build-web/site/, one folder of static files
# that any web server can serve.
#   scripts/web.sh           builds the site
#   scripts/web.sh --serve   builds it and serves it on http://127.0.0.1:8080/
#                            (NIROMAR_WEB_PORT chooses another port)
source "$(dirname "$0")/setup.sh"
source "$root/scripts/crossqt.sh"

# Emscripten, with the node that runs its tools; what fetches and unpacks Debian's
# source of Qt; the host's Qt tools (moc, rcc) from the desktop's Qt; the fonts
# the site carries and what cuts them down; python3, which serves the site.
web_packages=(emscripten nodejs dpkg-dev xz-utils qt6-base-dev cmake ninja-build fonts-noto-core
              fonts-dejavu-core python3-fonttools python3)

install_missing "${web_packages[@]}"
build_qt_for_web
build="$root/build-web"
generator=(-G Ninja)
[ -f "$build/CMakeCache.txt" ] && generator=()
"$qt_prefix/bin/qt-cmake" -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build"
echo "The site is in $build/site"

if [ "${1:-}" = --serve ]; then
    port=${NIROMAR_WEB_PORT:-8080}
    echo "Serving it on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port"
fi

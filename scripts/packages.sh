# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the commands: the Debian packages each task needs, one list a
# task, which scripts/apt.sh installs where missing.

# Building and running the program: the compiler, CMake, Qt 6, the X11 and
# Wayland platform plugins, and fonts with Arabic glyphs for the windows:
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
# ImageMagick takes a screenshot when a test's wait runs out; node runs the
# web page's own scripts.
test_packages=(libgtest-dev qt6-svg-dev xvfb xauth openbox xdotool x11-utils imagemagick weston
               fonts-noto-core fonts-kacst dbus-daemon at-spi2-core python3 python3-pyatspi orca
               gdb procps desktop-file-utils appstream dpkg-dev lintian devscripts clang-format
               nodejs)
# docs/screenshots.sh: the private desktop (the X server, the window manager
# and the buses), the clicking and the capturing, and the faces of the other
# font set-ups it shows.
screenshot_packages=(xvfb xauth openbox xdotool x11-utils dbus-daemon at-spi2-core procps
                     imagemagick fonts-noto-core fonts-kacst)
# The Windows build: Debian's MinGW-w64 compilers, the source of Debian's Qt
# (dpkg-dev unpacks it), NSIS for the installer, ImageMagick for its header's
# bitmap, and zip for CPack's zip; wine, and icoutils, whose wrestool reads
# resources out of an executable, for the tests.
windows_packages=(g++-mingw-w64-x86-64-posix dpkg-dev nsis imagemagick zip unzip wine wine64 icoutils)
# The web build: emscripten, with the node that runs its tools; what fetches
# and unpacks Debian's source of Qt; the host's Qt tools (moc, rcc) from the
# desktop's Qt; the fonts the site carries (Qt's web platform's own three
# faces among them, Bitstream Vera, DejaVu Sans and DejaVu Sans Mono) and what
# cuts them down; gzip and brotli, which compress the site's copies that
# servers send as they are; python3, which serves the site.
web_packages=(emscripten nodejs dpkg-dev xz-utils qt6-base-dev cmake ninja-build fonts-noto-core
              fonts-dejavu-core ttf-bitstream-vera python3-fonttools gzip brotli python3)
# The browsers the web build is tested and measured in: Chromium, Firefox ESR
# and WebKitGTK's WebDriver (which brings its MiniBrowser), which run on the
# tests' private desktop (the X server, the window manager and the buses),
# where Debian's Python reads their accessibility trees (pyatspi). Debian's
# nodejs brings no npm of its own; another node on the PATH may, hence npm
# apart.
browser_packages=(chromium firefox-esr webkit2gtk-driver xvfb xauth openbox xdotool x11-utils
                  dbus-daemon at-spi2-core procps python3 python3-pyatspi)
# The Debian packages, built in chroots made by mmdebstrap with pbuilder,
# checked by lintian and compared by diffoscope.
debian_packages=(mmdebstrap pbuilder lintian diffoscope-minimal dpkg-dev xz-utils)

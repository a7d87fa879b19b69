#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and runs every test: on the plain build,
# then on one with the sanitizers, then on the Windows build under Wine.
source "$(dirname "$0")/setup.sh"

install_missing "${run_packages[@]}" "${test_packages[@]}"
build_project -DBUILD_TESTING=ON
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE windows

# The same suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
build="$root/build-asan"
build_project -DBUILD_TESTING=ON -DNIROMAR_SANITIZE=ON
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The Windows build, cross-built by scripts/windows.sh, whose tests the plain
# build holds: they run the zip and the installer under Wine.
"$root/scripts/windows.sh"
build="$root/build"
build_project -DNIROMAR_WINDOWS_BUILD="$root/build-windows"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L windows

# The web build, in headless Chromium; it reads the verdicts from the plain build.
"$root/tests/web/browser_test.sh" "$root/build"

# The Debian source package, built as Debian builds it in clean Debian 12
# chroots, checked by lintian and autopkgtest, and built twice for the same bytes.
"$root/scripts/debian-package.sh"

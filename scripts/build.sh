# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the commands: build_project FOLDER [CMAKE_ARGUMENT...] configures
# the project in FOLDER with CMake's arguments, with Ninja the first time, and
# builds it. A folder already configured keeps its settings, and takes the
# arguments given on top of them. quick_passes [CTEST_ARGUMENT...] is the
# quick test command's two passes.

build_project() {
    local folder=$1 generator=(-G Ninja)
    shift
    [ -f "$folder/CMakeCache.txt" ] && generator=()
    cmake -S "$(dirname "${BASH_SOURCE[0]}")/.." -B "$folder" "${generator[@]}" "$@" >/dev/null
    cmake --build "$folder"
}

# Every test of the desktop program but the desktop suite (the desktops
# label, on other window managers), on the release build in build/, then on
# a build with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/,
# CTest given the arguments (as many tests at once as CTEST_PARALLEL_LEVEL
# says, or processors, unless they say). scripts/test.sh runs them, and
# scripts/mutants.sh in each of its clones.
quick_passes() {
    local root jobs
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
    # Each step stops them, also where the caller tests what they return,
    # which suspends errexit. The other desktops' tests are the full command's.
    build_project "$root/build" -DBUILD_TESTING=ON || return
    ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -LE 'windows|desktops' "$@" || return
    build_project "$root/build-asan" -DBUILD_TESTING=ON -DNIROMAR_SANITIZE=ON || return
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -LE desktops "$@"
}

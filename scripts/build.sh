# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the commands: build_project FOLDER [CMAKE_ARGUMENT...] configures
# the project in FOLDER with CMake's arguments, with Ninja the first time, and
# builds it. A folder already configured keeps its settings, and takes the
# arguments given on top of them.

build_project() {
    local folder=$1 generator=(-G Ninja)
    shift
    [ -f "$folder/CMakeCache.txt" ] && generator=()
    cmake -S "$(dirname "${BASH_SOURCE[0]}")/.." -B "$folder" "${generator[@]}" "$@" >/dev/null
    cmake --build "$folder"
}

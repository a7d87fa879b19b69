#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Counts the instructions a niromar build runs from its start to the end of
# its first whole paint (the instructions window's Start button is painted
# last), under callgrind on a private X server with a window manager and a
# session bus, as bench/run.sh starts them. Unlike a time, the count does not
# change with the machine's load, so that two builds can be told apart by a
# few per cent. Each binary is counted in turn; the first is built here.
#   bench/instructions.sh [BUILD_DIR] [OTHER_BINARY...]   (default: build-bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/session.sh"

build=$(realpath -m "${1:-$root/build-bench}")
shift || true
start_bench "$build" valgrind

# count BINARY: callgrind writes its first dump as the Start button's paint
# returns; the program is ended once that dump is whole.
count() {
    local out="$work/callgrind.$RANDOM"
    valgrind --tool=callgrind --callgrind-out-file="$out" \
        --dump-after='PushButton::paintEvent*' "$1" >/dev/null 2>"$out.log" &
    local pid=$!
    until grep -qs '^totals:' "$out.1"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "instructions: $1 ended before its first paint:" >&2
            cat "$out.log" >&2
            return 1
        fi
        sleep 0.2
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '%14s  %s\n' "$(sed -n 's/^totals: *//p' "$out.1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta')" "$1"
}

echo "instructions to the end of the first whole paint"
for binary in "$build/ui/niromar" "$@"; do count "$binary"; done

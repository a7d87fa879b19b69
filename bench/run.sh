#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Times niromar against the toolkit's floor (bench/floor.cpp, a bare Qt dialog
# built with the same flags) on a private X server with a window manager:
# start-up to the first window mapped, peak resident memory, and a click to
# the modal window it opens (Result for niromar). Runs alternate between the
# two programs; the figures are medians.
#   bench/run.sh [RUNS] [BUILD_DIR]     (default: 31 runs, build-bench/)
source "$(dirname "$0")/../scripts/setup.sh"

runs=${1:-31}
build=$(realpath -m "${2:-$root/build-bench}")

install_missing "${run_packages[@]}" xvfb xauth openbox x11-utils libxcb-xtest0-dev
fresh=()
[ -f "$build/CMakeCache.txt" ] || fresh=(-DBUILD_TESTING=OFF)
build_project "${fresh[@]}" -DNIROMAR_BENCHMARK=ON >/dev/null

start_x_session
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"

probe="$build/bench/xprobe"
niromar="$build/ui/niromar"
floor="$build/bench/floor"
# The instructions' Start, then Result; the floor's one button. Centres of
# the buttons, in pixels of the client areas.
niromar_clicks=(--click 236,332 --click 696,452)
floor_clicks=(--click 240,175)

# field NAME LINE: the value of NAME=... in an xprobe line.
field() { sed -n "s/.*\<$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

# A first run of each fills the font caches.
"$probe" "$niromar" >/dev/null
"$probe" "$floor" >/dev/null
for ((run = 0; run < runs; run++)); do
    # Alternate which goes first.
    if ((run % 2)); then order=(floor niromar); else order=(niromar floor); fi
    for program in "${order[@]}"; do
        if [ "$program" = niromar ]; then
            binary=$niromar clicks=("${niromar_clicks[@]}")
        else
            binary=$floor clicks=("${floor_clicks[@]}")
        fi
        start=$("$probe" "$binary")
        # The last click's time: Result's for niromar.
        click=$("$probe" "${clicks[@]}" "$binary")
        echo "$(field map "$start") $(field maxrss "$start") $(field click "$click")" >>"$work/$program"
    done
done

median() { # reads numbers, one a line
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The ratio is the median of the runs' own ratios: each niromar run is set
# against the floor run next to it, so that what else the machine does at the
# time weighs on both.
report() { # title column unit target
    local ours floor ratio
    ours=$(cut -d' ' -f"$2" "$work/niromar" | median)
    floor=$(cut -d' ' -f"$2" "$work/floor" | median)
    ratio=$(paste -d' ' "$work/niromar" "$work/floor" |
            awk -v c="$2" -v n="$(head -1 "$work/niromar" | wc -w)" '{ print $c / $(c + n) }' | median)
    awk -v t="$1" -v a="$ours" -v b="$floor" -v r="$ratio" -v u="$3" -v target="$4" 'BEGIN {
        printf "%-34s %10.1f %-3s %10.1f %-3s %6.2fx  (target %.2fx: %s)\n", t, a, u, b, u, r,
               target, (r <= target) ? "met" : "MISSED"
    }'
}

echo "niromar against the floor, medians of $runs runs each"
printf '%-34s %14s %14s %7s\n' "" niromar floor ratio
report "start-up to first window mapped" 1 ms 1.10
report "peak resident memory" 2 KiB 1.10
report "click to modal window mapped" 3 ms 1.20

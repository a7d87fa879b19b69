#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Times niromar against the toolkit's floors, built with the same flags: a bare
# Qt dialog (bench/floor.cpp), and one that shows the instructions' paragraph
# in the same face above a Start button (bench/paragraphfloor.cpp). They run on
# a private X server with a window manager and a session bus, as on a desktop:
# start-up to the first window mapped and to its content painted, peak
# resident memory, and a click to the modal window it opens (Result for
# niromar). Every round runs each program once, in turns; a figure is the
# median of the rounds, a ratio the median of the rounds' own ratios, with the
# middle half of them beside it.
#   bench/run.sh [ROUNDS] [BUILD_DIR]     (default: 31 rounds, build-bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/session.sh"

rounds=${1:-31}
build=$(realpath -m "${2:-$root/build-bench}")
start_bench "$build" x11-utils xdotool procps

probe="$build/bench/xprobe"
declare -A binary=([niromar]="$build/ui/niromar" [floor]="$build/bench/floor"
                   [paragraph]="$build/bench/paragraphfloor")
at() { "$build/tests/tools/controlat" "$1" | tr ' ' ,; }
# The instructions' Start, then Result; the floor's one button, at its centre.
declare -A clicks=([niromar]="--click $(at start) --click $(at result)" [floor]="--click 240,175")

# field NAME LINE: the value of NAME=... in an xprobe line.
field() { sed -n "s/.*\<$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

# A first run of each fills the font caches.
for program in "${!binary[@]}"; do "$probe" "${binary[$program]}" >/dev/null; done
programs=(niromar floor paragraph)
for ((round = 0; round < rounds; round++)); do
    # Each goes first, second and third in turn.
    for ((turn = 0; turn < 3; turn++)); do
        program=${programs[(round + turn) % 3]}
        start=$("$probe" "${binary[$program]}")
        # The last click's time: Result's for niromar. The paragraph floor has no second window.
        click=0
        if [ -n "${clicks[$program]:-}" ]; then
            # shellcheck disable=SC2086 # the clicks are words of their own
            click=$(field click "$("$probe" ${clicks[$program]} "${binary[$program]}")")
        fi
        echo "$(field map "$start") $(field painted "$start") $(field maxrss "$start") $click" \
            >>"$work/$program"
    done
done

# quartiles: reads numbers, one a line; prints the lower quartile, the median and the upper.
quartiles() {
    sort -g | awk '{ v[NR] = $1 }
        function at(q,   i, j) {
            i = 1 + q * (NR - 1); j = int(i)
            return v[j] + (i - j) * (v[j + 1] - v[j])
        }
        END { print at(0.25), at(0.5), at(0.75) }'
}
median() { quartiles | cut -d' ' -f2; }

# report TITLE COLUMN UNIT AGAINST TARGET: the figure of niromar and the floor
# AGAINST, and the ratio of the rounds, with their middle half.
report() {
    local ours theirs ratio
    ours=$(cut -d' ' -f"$2" "$work/niromar" | median)
    theirs=$(cut -d' ' -f"$2" "$work/$4" | median)
    ratio=$(paste -d' ' "$work/niromar" "$work/$4" | awk -v c="$2" '{ print $c / $(c + 4) }' |
            quartiles)
    awk -v t="$1" -v a="$ours" -v b="$theirs" -v u="$3" -v r="$ratio" -v target="${5:-}" '
    BEGIN {
        split(r, q, " ")
        printf "%-40s %8.1f %-3s %8.1f %-3s %6.3fx  (%.3f-%.3f)", t, a, u, b, u, q[2], q[1], q[3]
        if (target != "") printf "  target %.2fx: %s", target, (q[2] <= target) ? "met" : "MISSED"
        printf "\n"
    }'
}

echo "niromar against the floors, $rounds rounds; ratio: median (middle half)"
printf '%-40s %12s %12s %7s\n' "" niromar floor ratio
report "start-up to first window mapped" 1 ms floor 1.20
report "start-up to first content painted" 2 ms floor 1.10
report "peak resident memory" 3 KiB floor 1.10
report "Result click to result window mapped" 4 ms floor 1.20
echo "against the floor with the instructions' paragraph:"
report "start-up to first window mapped" 1 ms paragraph
report "start-up to first content painted" 2 ms paragraph
report "peak resident memory" 3 KiB paragraph

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the whole test command N times, each on a fresh clone of the committed
# HEAD, as CI does, while stress-ng keeps every core, the disk and the memory
# busy: a test that fails now and then shows here. Reports each run as it ends
# and keeps the logs. Not part of CI.
#   scripts/stress-test.sh [N]     (default: 10 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/apt.sh"

runs=${1:-10}
install_missing git stress-ng

head=$(git -C "$root" rev-parse HEAD)
logs=$(mktemp -d "${TMPDIR:-/tmp}/niromar-stress-XXXXXX")
stress-ng --cpu "$(nproc)" --io 2 --vm 1 >/dev/null 2>&1 &
stress=$!
clone=''
trap 'kill "$stress" 2>/dev/null || true; rm -rf "$clone"' EXIT
echo "$runs runs of CI=true .ci/run on clean clones of $head beside" \
    "stress-ng --cpu $(nproc) --io 2 --vm 1; logs in $logs"

passed=0 streak=0 longest=0
for ((run = 1; run <= runs; run++)); do
    clone=$(mktemp -d)
    git clone -q "$root" "$clone/niromar"
    git -C "$clone/niromar" checkout -q "$head"
    log="$logs/run-$run.log"
    started=$SECONDS
    if (cd "$clone/niromar" && CI=true bash .ci/run) >"$log" 2>&1; then
        outcome=passed
        ((++passed, ++streak))
        ((longest = streak > longest ? streak : longest))
    else
        # ctest lists what failed as "  NN - name (Failed)".
        failed=$(sed -n 's/^[[:space:]]*[0-9]\+ - \(.*\)$/\1/p' "$log" | paste -sd, -)
        outcome="FAILED: ${failed:-see the log}"
        streak=0
    fi
    echo "run $run: $outcome, $((SECONDS - started)) s, load $(cut -d' ' -f1-3 /proc/loadavg)," \
        "log $log"
    rm -rf "$clone"
done
echo "$passed of $runs runs passed; longest streak without a failure: $longest"
[ "$passed" -eq "$runs" ]

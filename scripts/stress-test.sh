#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the whole test command N times, each on fresh clones of the committed
# HEAD, as CI does, while stress-ng keeps every core, the disk and the memory
# busy: a test that fails now and then shows here. With CLONES, each round runs
# that many clones side by side, as two developers' or CI runs on one machine
# would: nothing of one may reach the other's. Reports each run as it ends and
# keeps the logs. Not part of CI.
#   scripts/stress-test.sh [N [CLONES]]     (default: 10 rounds of 1 clone)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/apt.sh"

runs=${1:-10} clones=${2:-1}
install_missing git stress-ng

head=$(git -C "$root" rev-parse HEAD)
logs=$(mktemp -d "${TMPDIR:-/tmp}/niromar-stress-XXXXXX")
stress-ng --cpu "$(nproc)" --io 2 --vm 1 >/dev/null 2>&1 &
stress=$!
work=''
trap 'kill "$stress" 2>/dev/null || true; rm -rf "$work"' EXIT
echo "$runs rounds of $clones side by side of CI=true .ci/run on clean clones of $head beside" \
    "stress-ng --cpu $(nproc) --io 2 --vm 1; logs in $logs"

passed=0 streak=0 longest=0
for ((run = 1; run <= runs; run++)); do
    work=$(mktemp -d)
    started=$SECONDS
    pids=()
    for ((clone = 1; clone <= clones; clone++)); do
        git clone -q "$root" "$work/$clone/niromar"
        git -C "$work/$clone/niromar" checkout -q "$head"
        (cd "$work/$clone/niromar" && CI=true bash .ci/run) >"$logs/run-$run.$clone.log" 2>&1 &
        pids+=($!)
    done
    outcomes=() round=passed
    for ((clone = 1; clone <= clones; clone++)); do
        log="$logs/run-$run.$clone.log"
        if wait "${pids[clone - 1]}"; then
            outcomes+=("clone $clone passed")
        else
            # ctest lists what failed as "  NN - name (Failed)".
            failed=$(sed -n 's/^[[:space:]]*[0-9]\+ - \(.*\)$/\1/p' "$log" | paste -sd, -)
            outcomes+=("clone $clone FAILED: ${failed:-see $log}")
            round=failed
        fi
    done
    if [ "$round" = passed ]; then
        ((++passed, ++streak))
        ((longest = streak > longest ? streak : longest))
    else
        streak=0
    fi
    outcome=$(printf '%s; ' "${outcomes[@]}")
    echo "round $run: ${outcome%; }, $((SECONDS - started)) s, load $(cut -d' ' -f1-3 /proc/loadavg)," \
        "logs $logs/run-$run.*.log"
    rm -rf "$work"
done
echo "$passed of $runs rounds passed; longest streak without a failure: $longest"
[ "$passed" -eq "$runs" ]

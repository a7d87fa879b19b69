# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the test command: long steps run side by side with the tests.
#   start_in_background NAME NICENESS COMMAND...   runs COMMAND (a function of
#       the caller's too) in a process group of its own, at that niceness, its
#       output in build-logs/NAME.log
#   finish_in_background NAME   waits for it; if it failed, shows the end of
#       its log and ends the caller
# Whatever is still running when the caller ends, however it ends, is ended too.

declare -A background=()
background_logs="${root:?must be the project folder}/build-logs"

start_in_background() {
    local name=$1 niceness=$2
    shift 2
    mkdir -p "$background_logs"
    echo "Started in the background: $name (its log: $background_logs/$name.log)"
    set -m
    ( renice -n "$niceness" -p "$BASHPID" >/dev/null && "$@" ) </dev/null >"$background_logs/$name.log" 2>&1 &
    set +m
    background[$name]=$!
}

finish_in_background() {
    local name=$1 status=0 started=$SECONDS
    wait "${background[$name]}" || status=$?
    unset "background[$name]"
    if [ $status -ne 0 ]; then
        echo "$name failed with status $status; the end of $background_logs/$name.log:" >&2
        tail -n 60 "$background_logs/$name.log" >&2
        exit 1
    fi
    echo "Finished in the background: $name (waited $((SECONDS - started)) s for it)"
    cat "$background_logs/$name.log"
}

end_background() {
    local group
    for group in "${background[@]}"; do
        kill -TERM -- "-$group" 2>/dev/null || true
    done
}
trap end_background EXIT

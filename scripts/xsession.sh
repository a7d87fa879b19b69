# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the scripts that drive the program on a screen of their own
# (docs/screenshots.sh, bench/run.sh, the Windows installer's test).

# Starts the tests' private desktop (tests/desktop/desktop.sh: an X server, the openbox
# window manager, a session bus and the accessibility bus) and takes the
# environment it tells: DISPLAY, the buses, XDG_RUNTIME_DIR. The desktop and
# whatever else the caller adds to pids end when the script exits (see
# end_x_session), and the scratch folder $work goes with them.
start_x_session() {
    work=$(mktemp -d)
    pids=()
    trap end_x_session EXIT
    # Ended also should this shell be killed, which leaves its input open.
    coproc desktop { exec setpriv --pdeathsig TERM -- "$(dirname "${BASH_SOURCE[0]}")/../tests/desktop/desktop.sh"; }
    pids+=("$desktop_PID")
    local line
    while IFS= read -r line <&"${desktop[0]}"; do
        case $line in
            '') return 0 ;;
            *=*) export "${line?}" ;;
            *) unset "$line" ;;
        esac
    done
    return 1 # the desktop said why on standard error
}
end_x_session() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # The desktop ends what it started before it goes.
    wait "${pids[@]}" 2>/dev/null || true
    rm -rf "$work"
}

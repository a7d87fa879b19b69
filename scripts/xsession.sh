# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that drive the program on a screen of their own
# (docs/screenshots.sh, bench/run.sh, the Windows installer's test).

# Starts a private X server with the openbox window manager and points DISPLAY
# at it. The server, the window manager and whatever else the caller adds to
# pids end when the script exits, and the scratch folder $work goes with them.
start_x_session() {
    work=$(mktemp -d)
    pids=()
    trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
    # Without -noreset the server resets when its last client leaves, and drops
    # the connections still being set up: openbox's own while xprop comes and goes.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
        2>"$work/Xvfb.log" &
    pids+=($!)
    local deadline=$((SECONDS + 60))
    until [ -s "$work/display" ]; do
        [ $SECONDS -lt $deadline ] || { cat "$work/Xvfb.log" >&2; return 1; }
        sleep 0.05
    done
    export DISPLAY=":$(cat "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # openbox takes the screen and sets its number of desktops before it reads
    # its settings and enters its event loop; what reaches it in between, such
    # as a program's first request to map a window, may lie unhandled until
    # something else comes. Asked for one desktop more, again and again, it
    # answers from its event loop.
    local desktops='' more=''
    until [ -n "$more" ] && [ "$desktops" = "$more" ]; do
        if [ $SECONDS -ge $deadline ] || ! kill -0 "${pids[1]}" 2>/dev/null; then
            echo "openbox did not start on $DISPLAY:" >&2
            cat "$work/openbox.log" >&2
            return 1
        fi
        desktops=$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.* = //p')
        [ -n "$more" ] || { [ -n "$desktops" ] && more=$((desktops + 1)); }
        [ -z "$more" ] || xdotool set_num_desktops "$more"
        sleep 0.05
    done
}

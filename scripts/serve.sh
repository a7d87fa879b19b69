# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that take the web build through a browser
# (tests/web/browser_test.sh, bench/web.sh).

# serve_on_loopback DIR [--header 'Name: value']...: serves the folder DIR
# over HTTP on the loopback as a static host would (siteserver.py: the
# compressed copies to browsers that take them, the headers given), in the
# background, on a free port, which it puts in $port; the server's process id
# goes in $server.
serve_on_loopback() {
    local log folder=$1
    shift
    log=$(mktemp)
    python3 -u "$(dirname "${BASH_SOURCE[0]}")/siteserver.py" "$@" "$folder" 0 >"$log" 2>&1 &
    server=$!
    port=
    until [ -n "$port" ]; do
        kill -0 "$server" 2>/dev/null || { cat "$log" >&2; rm -f "$log"; return 1; }
        port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$log")
        sleep 0.05
    done
    rm -f "$log"
}

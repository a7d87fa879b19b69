# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that serve the web build (scripts/web.sh --serve,
# tests/web/browser_test.sh, bench/web.sh).

# What a host should send with the site (docs/web.md): the page runs under a
# policy that allows nothing but its own files and the compiling of its
# WebAssembly, and no file is taken for another type than it is served as.
site_headers=(
    "Content-Security-Policy: default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'"
    "X-Content-Type-Options: nosniff"
)

# The headers a host should send, as options of siteserver.py, in $header_options.
site_header_options() {
    local line
    header_options=()
    for line in "${site_headers[@]}"; do
        header_options+=(--header "$line")
    done
}

# serve_on_loopback DIR [--header 'Name: value']...: serves the folder DIR
# over HTTP on the loopback as a static host would (siteserver.py: the
# compressed copies to browsers that take them, the headers a host should
# send and those given), in the background, on a free port, which it puts in
# $port; the server's process id goes in $server.
serve_on_loopback() {
    local log folder=$1
    shift
    site_header_options
    log=$(mktemp)
    python3 -u "$(dirname "${BASH_SOURCE[0]}")/siteserver.py" "${header_options[@]}" "$@" "$folder" 0 >"$log" 2>&1 &
    server=$!
    port=
    until [ -n "$port" ]; do
        kill -0 "$server" 2>/dev/null || { cat "$log" >&2; rm -f "$log"; return 1; }
        port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$log")
        sleep 0.05
    done
    rm -f "$log"
}

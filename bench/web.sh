#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Measures the web build: what a browser downloads, gzipped as web servers send
# it, file by file; and, in headless Chromium over the loopback, the time from
# navigation to the program's first frame drawn (the instructions window), in a
# new browser context every round so that nothing is cached. A figure is the
# median of the rounds, with the middle half of them beside it.
#   bench/web.sh [ROUNDS]      (default: 15 rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/apt.sh"
source "$root/scripts/serve.sh"

rounds=${1:-15}
install_missing "${browser_packages[@]}"
command -v npm >/dev/null || install_missing npm
"$root/scripts/web.sh" >/dev/null
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
site="$root/build-web/site"

echo "Download, gzipped (gzip -9):"
total=0
for file in "$site"/*; do
    raw=$(stat -c %s "$file")
    packed=$(gzip -9 -c "$file" | wc -c)
    total=$((total + packed))
    printf '  %-16s %10d bytes, %10d gzipped\n' "$(basename "$file")" "$raw" "$packed"
done
awk -v t="$total" 'BEGIN { printf "  %-16s %10s        %10d gzipped (%.2f MiB)\n", "all", "", t, t / 1048576 }'

work=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server"; rm -rf "$work"' EXIT
serve_on_loopback "$site"
node "$root/bench/webstart.mjs" "http://127.0.0.1:$port/" "$rounds" "$work/profile"

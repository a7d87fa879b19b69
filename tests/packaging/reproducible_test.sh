#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The same build tree gives the same .deb, byte for byte, however far apart the
# two cpack runs: every file carries the time of SOURCE_DATE_EPOCH, or, when it
# is unset, of the last commit.
# Usage: reproducible_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/package.sh"

# The distinct modification times in the package's data, in seconds.
times() {
    dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -tv --full-time | awk '{print $4 " " $5}' | sort -u |
        while read -r stamp; do TZ=UTC date -d "$stamp" +%s; done
}

unset SOURCE_DATE_EPOCH
first=$(build_deb "$build" "$work/first")
# Into the next second, so that a time taken from the clock would differ.
start=$(date +%s)
until [ "$(date +%s)" != "$start" ]; do sleep 0.1; done
second=$(build_deb "$build" "$work/second")
cmp "$first" "$second" || fail "two cpack runs gave different packages"

commit=$(git -C "$source" log -1 --format=%ct 2>/dev/null || stat -c %Y "$source/CMakeLists.txt")
[ "$(times "$first")" = "$commit" ] ||
    fail "files carry $(times "$first" | xargs), not the last commit's $commit"

given=1700000000
[ "$(times "$(SOURCE_DATE_EPOCH=$given build_deb "$build" "$work/given")")" = "$given" ] ||
    fail "files do not carry SOURCE_DATE_EPOCH=$given"
echo "ok: the same .deb twice; its files carry the last commit's time, or SOURCE_DATE_EPOCH"

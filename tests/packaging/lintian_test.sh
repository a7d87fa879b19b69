#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's package checker, at its strictest, finds no error and no warning in
# the .deb; its informational tags are shown, and each one is known.
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/package.sh"

deb=$(build_deb "$build" "$work/out")
# lintian warns when run as root, which CI does; that line is no finding.
tags=$(lintian --pedantic --display-info --fail-on none "$deb" 2> >(grep -v 'root privileges' >&2))
[ -z "$tags" ] || printf '%s\n' "$tags"
if grep -Eq '^[EW]: ' <<<"$tags"; then
    fail "lintian reports errors or warnings"
fi
echo "lintian --pedantic: no error, no warning"

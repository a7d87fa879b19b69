#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake --install from the build tree into a throwaway prefix installs what the
# package holds, and the licence's full text, which the package leaves to Debian.
# Usage: install_test.sh BUILD_DIR APP_ID VERSION THEME_ICONS_TEST SOURCE_DIR
set -euo pipefail
build=$1 id=$2 version=$3 icons_test=$4 source=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/package.sh"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_installed "$work/prefix" "$id" "$version" "$icons_test"
cmp "$source/LICENSE" "$work/prefix/share/licenses/niromar/LICENSE" ||
    fail "the licence text is not installed"

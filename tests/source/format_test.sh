#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The C++ sources are in the project's one style: as clang-format (14, Debian's)
# lays them out with the settings in .clang-format, and every header opens with
# the licence lines, a blank line, the comment that says what it holds, and then
# #pragma once.
# Usage: format_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
failures=0

mapfile -t sources < <(find quiz ui assets tests bench -name '*.cpp' -o -name '*.h' | sort)
[ ${#sources[@]} -gt 0 ] || { echo "FAIL: no sources found"; exit 1; }
if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "FAIL: not formatted; clang-format -i on the files above lays them out"
    failures=$((failures + 1))
fi

for header in $(printf '%s\n' "${sources[@]}" | grep '\.h$'); do
    pragma=$(grep -n -m1 '^#pragma once$' "$header" | cut -d: -f1)
    if [ -z "$pragma" ] || [ "$pragma" -lt 5 ] ||
        ! sed -n "1p;2p" "$header" | grep -c '^// SPDX-' | grep -qx 2 ||
        [ -n "$(sed -n 3p "$header")" ] ||
        sed -n "4,$((pragma - 1))p" "$header" | grep -qv '^//'; then
        echo "FAIL: $header does not open with the licence, a blank line, its comment" \
             "and #pragma once"
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every shell script of the project passes shellcheck (0.9, Debian's): those
# with a shell's #! line and the sourced ones, which say their shell in a
# "# shellcheck shell=bash" line. What a script sources is followed from the
# script's own folder, so that a path that leads nowhere is found too.
# Left out, each for what it cannot tell apart:
#   SC2015  "A && B || C is not if-then-else": the scripts write it for
#           "unless A and B, C", which is what it does.
#   SC2016  "expressions don't expand in single quotes": the scripts quote so
#           on purpose, for the shell they hand a command to (bash -c, the
#           hooks run in a chroot).
# Usage: shellcheck_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1

# The scripts: files named .sh, and the executables a shell runs. The build
# folders, Git's own and the browser test's downloaded modules are no part of
# the sources.
mapfile -t scripts < <(
    find . -type d \( -name .git -o -name 'build*' -o -name 'obj-*' -o -name node_modules \) -prune \
        -o -type f \( -name '*.sh' -o -perm -u+x \) -print |
        while IFS= read -r file; do
            case $file in
                *.sh) echo "$file" ;;
                *) head -n 1 "$file" | grep -qE '^#!.*\b(ba|da)?sh$' && echo "$file" ;;
            esac
        done | sort)
for expected in ./scripts/test.sh ./scripts/packages.sh ./.ci/run ./debian/tests/smoke; do
    printf '%s\n' "${scripts[@]}" | grep -qxF "$expected" || { echo "FAIL: $expected not found"; exit 1; }
done

if ! shellcheck --external-sources --source-path=SCRIPTDIR --exclude=SC2015,SC2016 "${scripts[@]}"; then
    echo "FAIL: shellcheck found the above in ${#scripts[@]} scripts"
    exit 1
fi
echo "shellcheck: ${#scripts[@]} scripts, nothing found"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the program was built hardened: hardening_test.sh BINARY COMPILE_COMMANDS_JSON
set -uo pipefail
binary=$1 commands=$2
failures=0

expect() { # description, command that must succeed
    local what=$1; shift
    if "$@" >/dev/null; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

expect "position-independent executable (ELF type DYN)" \
    grep -q 'Type: *DYN' <(readelf -h "$binary")
expect "relocations read-only after start-up (GNU_RELRO segment)" \
    grep -q 'GNU_RELRO' <(readelf -lW "$binary")
expect "every symbol bound at start-up (BIND_NOW, or NOW in FLAGS_1)" \
    grep -Eq '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\<NOW\>' <(readelf -dW "$binary")
expect "stack protector linked in (__stack_chk_fail)" \
    grep -q '__stack_chk_fail' <(readelf --dyn-syms -W "$binary")
expect "no executable stack" \
    grep -Eq 'GNU_STACK.* RW  ' <(readelf -lW "$binary")

# The build must say the rest: the checked libc variants show up in the binary
# only where the compiler knew an object's size at a call.
mapfile -t compiles < <(grep '"command":' "$commands")
expect "compile commands found" test "${#compiles[@]}" -gt 0
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
    expect "every object compiled with $flag" \
        test -z "$(printf '%s\n' "${compiles[@]}" | grep -v -e "$flag")"
done
expect "every object optimised, which _FORTIFY_SOURCE needs" \
    test -z "$(printf '%s\n' "${compiles[@]}" | grep -Ev -e ' -O[123s]( |$)')"

exit $((failures > 0))

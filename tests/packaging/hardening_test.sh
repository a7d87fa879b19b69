#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the program was built hardened, by Debian's own hardening-check
# and by how every object was compiled.
# Usage: hardening_test.sh BINARY COMPILE_COMMANDS_JSON CXX_COMPILER
set -uo pipefail
binary=$1 commands=$2 compiler=$3
failures=0

expect() { # description, command that must succeed
    local what=$1; shift
    if "$@" >/dev/null; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
note() { echo "note: $*"; }

# hardening-check's verdicts, one line each; --verbose lists the functions
# that were not checked. It exits non-zero on any "no"; its lines decide here.
report=$(hardening-check --verbose "$binary")
printf '%s\n' "$report"
verdict() { sed -n "s/^ $1: //p" <<<"$report"; }

for property in "Position Independent Executable" "Stack protected" "Read-only relocations" \
                "Immediate binding"; do
    expect "hardening-check: $property" test "$(verdict "$property")" = yes
done

# The rest may be "no" or "unknown" for want of anything to find, not for want
# of hardening; where so, the line below says why, and the compile commands
# checked after it show that the build asked for it.
fortify=$(verdict "Fortify Source functions")
if [ "$fortify" = "no, only unprotected functions found!" ]; then
    unprotected=$(sed -n 's/^\tunprotected: //p' <<<"$report" | xargs)
    note "Fortify Source functions: every call to ${unprotected:-a checkable function}" \
         "writes where the compiler cannot know the size of the destination, so _FORTIFY_SOURCE left it" \
         "unchecked; every object is built with it"
else
    expect "hardening-check: Fortify Source functions" test "${fortify%% *}" = yes
fi

clash=$(verdict "Stack clash protection")
if [[ $clash == unknown* ]]; then
    note "Stack clash protection: no function has a stack frame large enough to need probes," \
         "so there are none to find; every object is built with -fstack-clash-protection"
else
    expect "hardening-check: Stack clash protection" test "$clash" = yes
fi

flags=(-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection)
if [ "$(uname -m)" = x86_64 ]; then
    flags+=(-fcf-protection=full)
    # The linker marks a program as protected only if every object in it is,
    # the C library's start files too.
    unmarked=()
    for file in Scrt1.o crti.o crtn.o; do
        readelf -n "$("$compiler" -print-file-name="$file")" | grep -q 'x86 feature: IBT, SHSTK' ||
            unmarked+=("$file")
    done
    cfi=$(verdict "Control flow integrity")
    if [ "$cfi" != yes ] && [ ${#unmarked[@]} -gt 0 ]; then
        note "Control flow integrity: the C library's start files (${unmarked[*]}) carry no" \
             "IBT and SHSTK marks on this system, so no program linked here is marked;" \
             "every object of the program's own is built with -fcf-protection=full"
    else
        expect "hardening-check: Control flow integrity" test "$cfi" = yes
    fi
fi

# The build must say the rest: the checked libc variants show up in the binary
# only where the compiler knew an object's size at a call.
mapfile -t compiles < <(grep '"command":' "$commands")
expect "compile commands found" test "${#compiles[@]}" -gt 0
for flag in "${flags[@]}"; do
    expect "every object compiled with $flag" \
        test -z "$(printf '%s\n' "${compiles[@]}" | grep -v -e "$flag")"
done
expect "every object optimised, which _FORTIFY_SOURCE needs" \
    test -z "$(printf '%s\n' "${compiles[@]}" | grep -Ev -e ' -O[123s]( |$)')"

exit $((failures > 0))

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# clazy (1.11, Debian's) finds nothing in the C++ sources the build compiles,
# as its compile commands give them: level 1, which takes in level 0, and two
# checks of level 2, a QObject subclass without Q_OBJECT (qobject_cast and the
# class's name go wrong) and a copyable polymorphic class (a copy slices).
# Every check of level 1 runs on the program. Left out on the tests and the
# tools: non-pod-global-static, for the constants a test program builds once
# before its one thread starts cost nothing that matters there.
# Usage: clazy_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$(realpath "$1") build_dir=$(realpath "$2")
checks=level1,missing-qobject-macro,copyable-polymorphic

# The sources compiled, but for those the build generates: the program's,
# then the tests' and the tools'.
files() {
    python3 - "$source_dir" "$build_dir" "$1" <<'PYTHON'
import json, os, sys
source, build, wanted = sys.argv[1:]
for command in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.realpath(os.path.join(command["directory"], command["file"]))
    if not path.startswith(source + "/") or path.startswith(build + "/"):
        continue
    relative = os.path.relpath(path, source)
    test = "/autotests/" in relative or relative.startswith(("tests/", "bench/"))
    if test == (wanted == "tests"):
        print(path)
PYTHON
}
mapfile -t program < <(files program | sort -u)
mapfile -t tests < <(files tests | sort -u)
[[ " ${program[*]} " == *" $source_dir/ui/main.cpp "* && ${#tests[@]} -gt 0 ]] ||
    { echo "FAIL: the compile commands in $build_dir hold no program and tests"; exit 1; }

# analyse CHECKS FILE...: a few files a clazy, as many at once as processors;
# clazy ends with status 0 whatever it finds, and another only where it could
# not read a file.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
analyse() {
    printf '%s\0' "${@:2}" |
        xargs -0 -n 4 -P "$(nproc)" clazy-standalone -p "$build_dir" --checks="$1" >>"$output" 2>&1 ||
        status=1
}
analyse "$checks" "${program[@]}"
analyse "$checks,no-non-pod-global-static" "${tests[@]}"
if [ $status -ne 0 ] || grep -qE ': (warning|error):' "$output"; then
    grep -E ': (warning|error):' "$output" | sort -u | grep . || cat "$output"
    echo "FAIL: clazy found the above in ${#program[@]} sources of the program and ${#tests[@]} of the tests"
    exit 1
fi
echo "clazy: ${#program[@]} sources of the program and ${#tests[@]} of the tests, nothing found"

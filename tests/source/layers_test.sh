#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The layers never reach up: every include of the program's own headers names
# its folder (widgets/fixedwindow.h), and a floor includes only its own folder
# and the floors it links, as its CMakeLists.txt says; the questionnaire core
# includes no Qt at all.
# Usage: layers_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
failures=0

# The folder, and the folders its files may include from besides its own.
declare -A below=(
    [quiz]=""
    [assets]=""
    [ui/twips]=""
    [ui/platform]=""
    [ui/text]=""
    [ui/widgets]="text platform twips quiz"
    [ui/accessibility]="widgets text platform twips quiz"
    [ui/windows]="accessibility widgets text platform twips quiz assets"
    [ui]="windows accessibility widgets text platform twips quiz assets"
)

for folder in "${!below[@]}"; do
    own=${folder#ui/}
    allowed=" $own ${below[$folder]} "
    for file in "$folder"/*.cpp "$folder"/*.h; do
        [ -e "$file" ] || continue
        while IFS= read -r line; do
            header=${line#*\"}
            header=${header%\"*}
            case $header in
                */*) ;;
                "$(basename "${file%.*}").h" | *.moc) continue ;;
                *)
                    echo "FAIL: $file:$line names no folder"
                    failures=$((failures + 1))
                    continue
                    ;;
            esac
            if [[ $allowed != *" ${header%%/*} "* ]]; then
                echo "FAIL: $file:$line reaches $header, which $folder does not link"
                failures=$((failures + 1))
            fi
        done < <(grep '^#include "' "$file")
    done
done

if grep -n '^#include <Q' quiz/*.cpp quiz/*.h; then
    echo "FAIL: the questionnaire core includes Qt (above)"
    failures=$((failures + 1))
fi
exit $((failures > 0))

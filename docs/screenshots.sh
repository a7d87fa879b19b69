#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the three windows of the real program to PNG files in docs/: the
# instructions as the program starts, the questionnaire with a set of answers
# clicked, and the result window with the verdict for them; then the same
# under each font set-up the tests try (tests/fonts/*.conf), in docs/fonts/.
# It runs its own X server and window manager, so the shots look the same
# wherever it runs.
# Usage: docs/screenshots.sh [BUILD_DIR]   (build/ unless told)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/apt.sh"
source "$root/scripts/build.sh"
source "$root/scripts/xsession.sh"
build=$(realpath -m "${1:-$root/build}")
docs=$root/docs

install_missing "${run_packages[@]}" "${screenshot_packages[@]}"
if [ -f "$build/CMakeCache.txt" ]; then
    build_project "$build" # keeps that build's own settings
else
    build_project "$build" -DBUILD_TESTING=OFF
fi

start_x_session

# The program's windows on the screen now, one id a line.
visible() { xdotool search --sync --onlyvisible --class '^niromar$' | sort; }
# Waits until the window has painted, then saves it with its title bar.
shoot() { sleep 1; import -window "$1" -frame "$work/$2.png"; }
# Clicks a control by its name (see tests/tools/controlat.cpp) in a window, where the
# end-to-end tests click it.
# shellcheck disable=SC2046 # controlat prints the two coordinates
click() { xdotool mousemove --sync --window "$1" $("$build/tests/tools/controlat" "$2") click 1; }

# One answer a question; the scores add up to 49.
answers=(
    s1b  # midday and early evening
    s2c  # not so fast, head up
    s3c  # hands on the hips
    s4b  # legs crossed
    s5a  # a big laugh
    s6b  # enter quietly, look for a friend
    s7c  # mixed feelings
    s8d  # green
    s9c  # on one side, curled up
    s10d # flying or floating
)
# Takes the three shots, with the font set-up the environment names, into $1.
shoot_windows() {
    local into=$1
    "$build/ui/niromar" &
    local program=$!

    # The instructions window shows first; Start leads to the questionnaire.
    instructions=$(visible)
    shoot "$instructions" instructions
    click "$instructions" start
    until questionnaire=$(visible | grep -vx "$instructions"); do sleep 0.1; done

    for answer in "${answers[@]}"; do
        click "$questionnaire" "$answer"
    done
    shoot "$questionnaire" questionnaire

    # Result shows the verdict in the result window, whose Close ends the program.
    click "$questionnaire" result
    until result=$(visible | grep -vx "$questionnaire"); do sleep 0.1; done
    shoot "$result" result
    click "$result" result-close
    wait "$program"
    mkdir -p "$into"
    mv "$work"/{instructions,questionnaire,result}.png "$into/"
}

shoot_windows "$docs"
for setup in "$root"/tests/fonts/*.conf; do
    name=$(basename "$setup" .conf)
    [ "$name" = latin ] && continue # nothing there can draw Arabic
    FONTCONFIG_FILE=$setup shoot_windows "$docs/fonts/$name"
done
echo "Wrote docs/{instructions,questionnaire,result}.png and the same for each set-up in docs/fonts/"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the three windows of the real program to PNG files in docs/: the
# instructions as the program starts, the questionnaire with a set of answers
# clicked, and the result window with the verdict for them. It runs its own X
# server and window manager, so the shots look the same wherever it runs.
# Usage: docs/screenshots.sh [BUILD_DIR]   (build/ unless told)
source "$(dirname "$0")/../scripts/setup.sh"
build=$(realpath -m "${1:-$build}")
docs=$root/docs

install_missing "${run_packages[@]}" "${screenshot_packages[@]}"
if [ -f "$build/CMakeCache.txt" ]; then
    build_project # keeps that build's own settings
else
    build_project -DBUILD_TESTING=OFF
fi

start_x_session

"$build/ui/niromar" &
pids+=($!)

# The program's windows on the screen now, one id a line.
visible() { xdotool search --sync --onlyvisible --class '^niromar$' | sort; }
# Waits until the window has painted, then saves it with its title bar.
shoot() { sleep 1; import -window "$1" -frame "$work/$2.png"; }
# Clicks the point given in twips from the top-left corner of a window's client area.
click() { xdotool mousemove --sync --window "$1" $(($2 / 15)) $(($3 / 15)) click 1; }

# The instructions window shows first; Start (Command1) leads to the questionnaire.
instructions=$(visible)
shoot "$instructions" instructions
click "$instructions" $((2880 + 1335 / 2)) $((4800 + 375 / 2))
until questionnaire=$(visible | grep -vx "$instructions"); do sleep 0.1; done

# One answer a question, clicked at the option's centre: the frame's left and
# top, then the option's left, top, width and height in the frame, in twips.
# The scores add up to 49.
answers=(
    "9000 0    120 960  2535 495"  # s1b: midday and early evening
    "6120 0    120 1320 2535 495"  # s2c: not so fast, head up
    "3240 0    120 1320 2535 375"  # s3c: hands on the hips
    "360  0    240 960  2295 255"  # s4b: legs crossed
    "9000 3000 240 360  2415 255"  # s5a: a big laugh
    "6120 3000 240 1560 2535 375"  # s6b: enter quietly, look for a friend
    "3240 3000 120 2160 2415 375"  # s7c: mixed feelings
    "360  3000 240 1440 2295 255"  # s8d: green
    "6120 6000 120 1200 2535 495"  # s9c: on one side, curled up
    "3240 6000 240 1560 2295 255"  # s10d: flying or floating
)
for answer in "${answers[@]}"; do
    read -r frameLeft frameTop left top width height <<<"$answer"
    click "$questionnaire" $((frameLeft + left + width / 2)) $((frameTop + top + height / 2))
done
shoot "$questionnaire" questionnaire

# Result (Command1) shows the verdict in the result window, whose Close ends the program.
click "$questionnaire" $((9120 + 2655 / 2)) $((6120 + 1335 / 2))
until result=$(visible | grep -vx "$questionnaire"); do sleep 0.1; done
shoot "$result" result
click "$result" $((1920 + 1815 / 2)) $((5400 + 495 / 2))
wait "${pids[2]}"

mv "$work"/{instructions,questionnaire,result}.png "$docs/"
echo "Wrote $docs/instructions.png, questionnaire.png and result.png"

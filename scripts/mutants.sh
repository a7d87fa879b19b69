#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Breaks the program one realistic fault at a time, each a small change that
# a slip of the hand could make, and runs the quick test command's two passes
# on it, to see whether the tests notice what a user would. Prints a table:
# each fault, what a user would suffer, and the test that caught it first, or
# "survived". Not part of CI: it takes half an hour or so.
#   scripts/mutants.sh [--workers N] [--jobs N] [--check] [FAULT...]
# It works on clones of the committed HEAD, in NIROMAR_MUTANTS_DIR (default
# /tmp/niromar-mutants), one per worker (default 3), each building its own two
# trees once and again only what a fault changes; the workers share N
# processors (default 6) between their builds and tests. Every fault starts
# from a clean checkout, and the checkout is restored after it. The quick
# passes stop at the first failing test. The first job is the program as it
# is, which must pass. --check only tries that every fault still applies.
# Each clone's Orca test takes the machine's one Orca lock in turn: run it
# where no other suite runs, or theirs wait.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

workers=3 jobs=6 check=false chosen=()
while (($#)); do
    case $1 in
        --workers) workers=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --check) check=true; shift ;;
        -*) echo "usage: $0 [--workers N] [--jobs N] [--check] [FAULT...]" >&2; exit 2 ;;
        *) chosen+=("$1"); shift ;;
    esac
done

# The faults. Each: its name, the file, and one or more changes: the text
# "from" (exactly once in the file, or in the one line that holds "line"
# where given) becomes "to". Non-ASCII letters are written \uXXXX, a
# backslash \\; "user" says what a user would suffer.
faults() {
    cat <<'EOF'
fault   score-s2d
file    quiz/catalogue.h
line    {"s2d",
from    , 2},
to      , 3},
user    walking slowly with the head down counts 3 rather than 2: totals, and some verdicts, come out wrong

fault   caption-hamza-s8d
file    quiz/catalogue.h
line    {"s8d",
from    \u0627\u0644\u0623\u062e\u0636\u0631
to      \u0627\u0644\u0627\u062e\u0636\u0631
user    the colour green is misspelt, its hamza gone

fault   prompt-space-q9
file    quiz/catalogue.h
line    {9, "s9",
from    \u0020\u061f
to      \u061f
user    question 9's prompt loses the space before its question mark

fault   caption-line-break-s7a
file    quiz/catalogue.h
line    {"s7a",
from    \\r\\n
to
user    the first answer to question 7 loses the line break that ends it

fault   catalogue-options-swapped
file    quiz/catalogue.h
line    {"s5a",
from    6},
to      5},
user    a big laugh scores what a shy smile does: two answers of question 5 weigh the same

fault   verdict-letter-v3
file    quiz/evaluation.cpp
from    \u0634\u062e\u0635\u064a\u0629 \u0646\u0634\u064a\u0637\u0629
to      \u0634\u062e\u0635\u064a\u0647 \u0646\u0634\u064a\u0637\u0629
user    the verdict for 41 to 50 is misspelt

fault   band-v1-given-as-v2
file    quiz/evaluation.cpp
from    {61, std::numeric_limits<int>::max(),
to      {65, std::numeric_limits<int>::max(),
from    {51, 60,
to      {51, 64,
user    61 to 64 points get the verdict for 51 to 60

fault   band-limit-exclusive
file    quiz/evaluation.cpp
from    total >= band.lowest
to      total > band.lowest
user    a total at the bottom of a band, 51 or 11, gets the verdict of the band below

fault   total-not-stored
file    quiz/evaluation.cpp
from    sheet.setTotal(sum);
to      sheet.setTotal(0);
user    every questionnaire is told its answers are incomplete

fault   question-ten-not-added
file    quiz/evaluation.cpp
from    for (const Question &question : QuestionCatalogue::questions())
to      for (const Question &question : QuestionCatalogue::questions().first(9))
user    the last question's answer never counts

fault   first-choice-wins
file    quiz/scoresheet.cpp
from    setSlot(std::size_t(question->number - 1), option.score);
to      if (m_slots[std::size_t(question->number - 1)] == "0")\n        setSlot(std::size_t(question->number - 1), option.score);
user    changing an answer keeps the first one's score

fault   slot-of-the-next-question
file    quiz/scoresheet.cpp
from    setSlot(std::size_t(question->number - 1), option.score);
to      setSlot(std::size_t(question->number % 10), option.score);
user    each answer is scored as the next question's

fault   instructions-hamza
file    ui/windows/instructionswindow.cpp
from    \u0623\u0645\u0631\u064a\u0643\u0627
to      \u0627\u0645\u0631\u064a\u0643\u0627
user    the instructions misspell America

fault   result-title-space
file    ui/windows/resultwindow.cpp
from    \u0627\u0644\u0622\u062e\u0631\u064a\u0646 "_s,
to      \u0627\u0644\u0622\u062e\u0631\u064a\u0646"_s,
user    the result window's title loses its last space

fault   result-caption-tatweel
file    ui/windows/questionnairewindow.cpp
from    \u0640\u0640\u0629"_s
to      \u0640\u0629"_s
user    the Result button's word is drawn out one stroke less

fault   retry-caption
file    ui/windows/resultwindow.cpp
from    \u0625\u0639\u0627\u062f\u0629 \u0627\u0644\u0645\u062d\u0627\u0648\u0644\u0629
to      \u0625\u0639\u0627\u062f\u0629
user    Retry reads "again" only

fault   enter-presses-nothing
file    ui/widgets/pushbutton.cpp
from    click();\n        return;
to      return;
user    Enter on a focused button does nothing; only Space presses it

fault   result-window-pointer-dangles
file    ui/windows/resultwindow.h
from    static inline QPointer<ResultWindow> s_window;
to      static inline ResultWindow *s_window = nullptr;
user    Result, after the result window was closed from its title bar, uses the window that is gone: a crash, or worse

fault   windows-not-modal
file    ui/widgets/fixedwindow.cpp
from    setWindowModality(Qt::ApplicationModal);
to      setWindowModality(Qt::NonModal);
user    answers can be changed, and Result pressed again, behind an open result window

fault   retry-ends-the-program
file    ui/windows/resultwindow.cpp
from    void ResultWindow::command2Click()\n{\n    hide();
to      void ResultWindow::command2Click()\n{\n    program::end();
user    Retry ends the program instead of going back to the answers

fault   close-hides-the-result
file    ui/windows/resultwindow.cpp
from    void ResultWindow::command1Click()\n{\n    program::end();
to      void ResultWindow::command1Click()\n{\n    hide();
user    Close in the result window only goes back to the questionnaire

fault   title-bar-close-ignored
file    ui/windows/questionnairewindow.cpp
from    event->ignore();\n    program::end();
to      event->ignore();
user    the questionnaire cannot be closed from its title bar

fault   spontaneous-hide-ends-the-wait
file    ui/widgets/fixedwindow.cpp
from    if (m_modalLoop && !event->spontaneous() && !m_remapping)
to      if (m_modalLoop && !m_remapping)
user    minimising the result window, or switching workspaces, carries on behind it as after Retry

fault   instructions-not-shown
file    ui/windows/questionnairewindow.cpp
from    InstructionsWindow::showModal();
to      static_cast<void>(&InstructionsWindow::showModal);
user    the instructions never show

fault   programmer-sticks
file    ui/windows/questionnairewindow.cpp
from    m_programmer->text() == kProgrammerName ? kProgrammer : kProgrammerName
to      m_programmer->text() == kProgrammer ? kProgrammerName : kProgrammerName
user    Programmer shows the name once and never its caption again

fault   option-mark-on-the-left
file    ui/widgets/optionbutton.cpp
from    setLayoutDirection(Qt::RightToLeft);
to      setLayoutDirection(Qt::LeftToRight);
user    the options' marks stand on the left of right-to-left captions

fault   frame-moved
file    ui/windows/questionnairewindow.cpp
from    {"s6", {6120, 3000, 2850, 2895}},
to      {"s6", {6120, 3060, 2850, 2895}},
user    question 6's frame stands lower than its row

fault   close-before-result-in-tab-order
file    ui/windows/questionnairewindow.cpp
from    kCommand1Tab = 54,
to      kCommand1Tab = 70,
user    Tab reaches Result only after Close

fault   first-focus-lost
file    ui/windows/questionnairewindow.cpp
from    chain.begin()->second->setFocus();
to      chain.rbegin()->second->setFocus();
user    the keyboard starts on Close instead of the first answer

fault   total-slot-in-view
file    ui/windows/questionnairewindow.cpp
from    {12000, 8280, 255, 255}, // tot
to      {11400, 8280, 255, 255}, // tot
user    the hidden total shows in the questionnaire's corner

fault   result-in-no-task-bar
file    ui/windows/resultwindow.cpp
from    TaskBar::Shown, Kind::Dialog)
to      TaskBar::Hidden, Kind::Dialog)
user    the result window has no task-bar button

fault   view-watcher-not-installed
file    ui/accessibility/accessibility.cpp
from    qApp->installEventFilter(&viewWatcher);
to      static_cast<void>(viewWatcher);
user    a screen reader is not told as the scrolled questionnaire's controls come into view

fault   pressed-never-told
file    ui/accessibility/accessibility.cpp
from    state.pressed = button()->isDown();
to      static_cast<void>(button()->isDown());
user    a screen reader never hears a button held down as pressed

fault   slots-offered-to-screen-readers
file    ui/accessibility/accessibility.cpp
from    bool isValid() const override { return false; }
to      bool isValid() const override { return true; }
user    a screen reader reads out the hidden score slots, giving the scores away

fault   blocked-window-takes-actions
file    ui/accessibility/accessibility.cpp
from    if (modal && modal != widget()->window()->windowHandle())
to      if (modal && !modal)
user    a screen reader's action changes answers behind the open result window

fault   web-option-a-checkbox
file    ui/platform/webdescription.cpp
from    case QAccessible::RadioButton: return u"radio"_s;
to      case QAccessible::RadioButton: return u"checkbox"_s;
user    in the browser, a screen reader announces the options as check boxes

fault   web-frames-panes
file    ui/platform/webdescription.cpp
from    return u"radiogroup"_s;
to      return u"group"_s;
user    in the browser, the questions are plain groups, not groups of choices

fault   web-checked-dropped
file    web/accessibility.js
from    if (node.role === "radio") element.setAttribute("aria-checked", String(!!node.checked));
to      if (node.role === "radio") element.setAttribute("aria-checked", "false");
user    in the browser, a screen reader says every option is unchosen

fault   web-modal-dropped
file    web/accessibility.js
from    if (node.modal) element.setAttribute("aria-modal", "true");
to      if (node.modal) element.removeAttribute("aria-modal");
user    in the browser, the result window is not announced as modal, and the questionnaire behind it is read as usable

fault   cursor-hot-spot
file    assets/arrow.txt
from    hotspot 6 7
to      hotspot 7 7
user    the arrow clicks a pixel right of its tip

fault   smiley-without-tongue
file    assets/smiley.txt
from    colour r #E8202A
to      colour r #FFD800
user    the smiley's red tongue turns yellow

fault   program-icon-one-image
file    assets/program.txt
from    image 8 4
to      image 8
user    the program's icon loses its 16-colour image, the one a desktop of few colours shows
EOF
}

# The fault records, each in a file of its own in the folder given.
split_faults() {
    local folder=$1 name='' key value
    mkdir -p "$folder"
    while IFS= read -r line; do
        [ -n "$line" ] || { name=''; continue; }
        key=${line%%[[:space:]]*}
        value=${line#"$key"}
        value=${value#"${value%%[![:space:]]*}"}
        [ "$key" = fault ] && name=$value
        printf '%s\t%s\n' "$key" "$value" >>"$folder/$name"
    done < <(faults)
}

# Applies the fault recorded in RECORD to the checkout CLONE; status 3 where
# it no longer applies.
apply_fault() {
    python3 - "$1" "$2" <<'EOF' || return 3
import pathlib, sys
record, clone = sys.argv[1], pathlib.Path(sys.argv[2])
unescape = lambda text: text.encode().decode("unicode_escape")
fields = [line.rstrip("\n").split("\t", 1) for line in open(record, encoding="utf-8")]
path = clone / next(v for k, v in fields if k == "file")
text = path.read_text(encoding="utf-8")
line = None
for key, value in fields:
    if key == "line":
        line = unescape(value)
    elif key == "from":
        old = unescape(value)
    elif key == "to":
        new = unescape(value)
        if line is None:
            found = text.count(old)
            if found != 1:
                sys.exit(f"{record}: {old!r} stands {found} times in {path}")
            text = text.replace(old, new)
        else:
            lines = [n for n, held in enumerate(text.split("\n")) if line in held and old in held]
            if len(lines) != 1:
                sys.exit(f"{record}: {len(lines)} lines hold {line!r} and {old!r} in {path}")
            split = text.split("\n")
            split[lines[0]] = split[lines[0]].replace(old, new, 1)
            text = "\n".join(split)
        line = None
path.write_text(text, encoding="utf-8")
EOF
}

commit=$(git -C "$root" rev-parse HEAD)
work=${NIROMAR_MUTANTS_DIR:-${TMPDIR:-/tmp}/niromar-mutants}
mkdir -p "$work"
records=$(mktemp -d "$work/run-XXXXXX")
trap 'rm -rf "$records"' EXIT
split_faults "$records/faults"
names=()
while IFS= read -r name; do names+=("$name"); done < <(faults | sed -n 's/^fault[[:space:]]*//p')
for name in "${chosen[@]}"; do
    [ -e "$records/faults/$name" ] || { echo "no fault named $name" >&2; exit 2; }
done
((${#chosen[@]})) && names=("${chosen[@]}")

# Makes CLONE a clean checkout of the commit, its build trees kept.
checkout() {
    local clone=$1
    [ -d "$clone/.git" ] || git clone -q "$root" "$clone"
    git -C "$clone" fetch -q "$root" "$commit"
    git -C "$clone" checkout -q -f --detach "$commit"
    git -C "$clone" clean -q -fdx -e /build/ -e /build-asan/
}

if "$check"; then
    clone="$work/check"
    checkout "$clone"
    failed=0
    for name in "${names[@]}"; do
        if apply_fault "$records/faults/$name" "$clone"; then echo "applies: $name"
        else failed=1; fi
        git -C "$clone" checkout -q -f "$commit" -- .
    done
    exit "$failed"
fi

# The first test the quick passes' log shows failing, with the pass it failed
# in, or the build step that failed; empty where all passed.
first_failure() {
    local log=$1 test pass=release
    test=$(sed -n '/The following tests FAILED:/{n;s/^[[:space:]]*[0-9]* - \(.*\) (.*/\1/p;q}' "$log")
    grep 'Test project ' "$log" | tail -n 1 | grep -q '/build-asan$' && pass=sanitizers
    if [ -n "$test" ]; then
        echo "$test ($pass)"
    elif grep -q '^FAILED: ' "$log"; then
        echo "the build: $(sed -n 's/^FAILED: \(.*\)/\1/p' "$log" | head -n 1)"
    elif grep -q 'Errors while running CTest' "$log"; then
        echo "CTest ($pass): $(grep -m 1 -i 'error' "$log")"
    fi
}

results="$records/results"
mkdir -p "$results" "$records/claims" "$work/logs"
per=$((jobs / workers > 0 ? jobs / workers : 1))

# One worker: builds its clone's trees, then takes the jobs no other worker
# has taken yet, one at a time, the program as it is first.
worker() {
    local n=$1 clone="$work/clone-$1" name log started status caught
    checkout "$clone"
    for name in none "${names[@]}"; do
        mkdir "$records/claims/$name" 2>/dev/null || continue
        log="$work/logs/$name.log"
        started=$SECONDS
        checkout "$clone"
        : >"$log"
        status=0
        if [ "$name" != none ]; then
            apply_fault "$records/faults/$name" "$clone" >"$log" 2>&1 || status=$?
        fi
        if [ "$status" -eq 3 ]; then
            caught="does not apply"
        else
            # shellcheck source=scripts/build.sh
            (cd "$clone" && source scripts/build.sh &&
                CMAKE_BUILD_PARALLEL_LEVEL=$per CTEST_PARALLEL_LEVEL=$per \
                    quick_passes --stop-on-failure) >>"$log" 2>&1 || status=$?
            caught=$(first_failure "$log")
            [ "$status" -eq 0 ] && caught=survived
            [ -n "$caught" ] || caught="failed (see $log)"
        fi
        printf '%s\t%s\t%s\n' "$name" "$caught" "$((SECONDS - started))" >"$results/$name"
        echo "worker $n: $name: $caught, $((SECONDS - started)) s" >&2
        if [ "$name" = none ] && [ "$caught" != survived ]; then
            echo "the program as it is fails the quick passes: $log" >&2
            touch "$records/broken"
        fi
        [ -e "$records/broken" ] && return 1
    done
    checkout "$clone"
}

echo "mutants of $commit: ${#names[@]} faults, $workers workers of $per processors each," \
    "clones and logs in $work" >&2
started=$SECONDS
pids=()
for ((n = 1; n <= workers; n++)); do
    worker "$n" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ -e "$records/broken" ] && exit 1

caught=0 total=0
echo
echo "Mutation run on $commit, $(date -u +%Y-%m-%d), $(((SECONDS - started) / 60)) min:"
echo
echo "| fault | what a user would suffer | caught by |"
echo "|---|---|---|"
for name in "${names[@]}"; do
    IFS=$'\t' read -r _ by _ <"$results/$name"
    user=$(sed -n 's/^user\t//p' "$records/faults/$name")
    echo "| \`$name\` | $user | $by |"
    [ "$by" = "does not apply" ] && continue
    total=$((total + 1))
    [ "$by" = survived ] || caught=$((caught + 1))
done
echo
echo "Caught $caught of $total ($((caught * 100 / (total > 0 ? total : 1))) %)."
exit "$status"

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Takes the whole questionnaire through the accessibility bus alone, as a
switch-access tool or a screen reader would: no mouse, no keyboard, only the
actions and the tree that AT-SPI offers. Usage: atspi_test.py NIROMAR VERDICT,
VERDICT printing the verdict for the answers named on its command line."""

import re
import subprocess
import sys
import time
import unittest

from a11ysession import Session, application, shown_window, states, wait_for, walk

PROGRAM, VERDICT = sys.argv[1], sys.argv[2]
session = Session()
import pyatspi  # noqa: E402  (only once the session's buses are known)
from gi.repository import GLib  # noqa: E402

TATWEEL = "\u0640"


def do(accessible, action):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    assert action in names, f"{accessible.name!r} offers {names}"
    actions.doAction(names.index(action))


def only(items, what):
    items = list(items)
    assert len(items) == 1, f"{len(items)} {what}"
    return items[0]


class Events:
    """Every object and window event the program sends, as a screen reader that
    listens to all of them gets it."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.seen.append, "object", "window")

    def orphans(self):
        """Events from, or naming, an object that no parent lists or that has no
        name: the ways a score slot would show itself."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        found = []
        for event in self.seen:
            for accessible in (event.source, event.any_data):
                if isinstance(accessible, pyatspi.Accessible) \
                        and accessible.getRole() != pyatspi.ROLE_APPLICATION \
                        and (accessible.getIndexInParent() < 0 or not accessible.name):
                    found.append(f"{event.type} from {accessible.getRoleName()} "
                                 f"{accessible.name!r}")
        return found


def badly_read(window):
    """Names in the window that a voice or a braille display reads badly."""
    return [a.name for a in walk(window)
            if TATWEEL in a.name or ".." in a.name or a.name != a.name.strip()]


def missed_at_centre(window):
    """The buttons that pointing at their centre does not find, and what it finds."""
    missed = []
    for button in walk(window):
        if button.getRole() not in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON):
            continue
        box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        found = window.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if found != button:
            missed.append(f"{button.name!r} at {x},{y}: {found and found.getRoleName()} "
                          f"{found and found.name[:20]!r}")
    return missed


def event_loops(process):
    """How many event loops the program's main thread runs, nested one in another,
    as a debugger attached from outside sees them."""
    trace = subprocess.run(["gdb", "-p", str(process.pid), "-batch", "-ex", "thread 1",
                            "-ex", "bt"], capture_output=True, text=True).stdout
    return trace.count("QEventLoop::exec"), trace


def one_event_loop(process):
    loops, trace = event_loops(process)
    deadline = time.monotonic() + 20
    while loops != 1 and time.monotonic() < deadline:
        loops, trace = event_loops(process)
    assert loops == 1, f"{loops} event loops:\n{trace}"


class AccessibilityBusTest(unittest.TestCase):
    def test_questionnaire_taken_through_the_bus(self):
        events = Events()
        # The program joins the bus of its own accord: the session does not ask Qt to.
        program = session.start_program(PROGRAM)
        wait_for(application, "the program on the accessibility bus")

        # The instructions: a modal dialog, its text in a label, Start pressed by action.
        instructions = wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG), "the instructions")
        self.assertIn(pyatspi.STATE_MODAL, states(instructions))
        label = only((a for a in walk(instructions) if a.getRole() == pyatspi.ROLE_LABEL),
                     "labels in the instructions")
        self.assertGreater(len(label.name.split()), 50)
        start = only((a for a in walk(instructions) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON),
                     "buttons in the instructions")
        self.assertEqual(badly_read(instructions), [])
        self.assertEqual(missed_at_centre(instructions), [])
        # The instructions name the Result button by its word: it is found by it.
        result_word = re.search(r"\((.+)\)", label.name).group(1)
        do(start, "Press")

        # The questionnaire: the application's main window, not modal.
        form = wait_for(lambda: shown_window(pyatspi.ROLE_FRAME), "the questionnaire")
        self.assertNotIn(pyatspi.STATE_MODAL, states(form))
        self.assertIsNone(shown_window(pyatspi.ROLE_DIALOG))
        frames = [a for a in form if a.getRole() == pyatspi.ROLE_PANEL]
        self.assertEqual(len(frames), 10)

        chosen = []
        for number, frame in enumerate(frames, 1):
            with self.subTest(question=number):
                prompt = frame.name.strip()
                self.assertTrue(prompt)
                inside = list(walk(frame))[1:]
                options = [a for a in inside if a.getRole() == pyatspi.ROLE_RADIO_BUTTON]
                self.assertGreaterEqual(len(options), 3)
                # Question 7's prompt is a label in the frame: read before the options.
                for label in (a for a in inside if a.getRole() == pyatspi.ROLE_LABEL):
                    self.assertEqual(label.name, prompt)
                    self.assertLess(inside.index(label), inside.index(options[0]))
                for option in options:
                    self.assertTrue(option.name)
                    self.assertEqual(option.name, option.name.rstrip(), repr(option.name))
                    self.assertNotIn(pyatspi.STATE_CHECKED, states(option))
                # The last option, so that its question's slot gets something
                # other than the first option's score.
                choice = options[-1]
                do(choice, "Toggle")
                wait_for(lambda: pyatspi.STATE_CHECKED in states(choice), "the option checked")
                self.assertEqual([pyatspi.STATE_CHECKED in states(o) for o in options],
                                 [o is choice for o in options])
                chosen.append(f"s{number}{chr(ord('a') + len(options) - 1)}")

        # No score slot, and no score, is offered anywhere in the window.
        for accessible in walk(form):
            self.assertTrue(accessible.name, accessible.getRoleName())
            self.assertFalse(accessible.name.strip().isdigit(), repr(accessible.name))
            self.assertIn(accessible.getRole(), (
                pyatspi.ROLE_FRAME, pyatspi.ROLE_PANEL, pyatspi.ROLE_RADIO_BUTTON,
                pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL))

        self.assertEqual(badly_read(form), [])
        self.assertEqual(missed_at_centre(form), [])

        # Result by action: the verdict for those answers, in a modal dialog.
        result = only((a for a in form if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                       and a.name == result_word), "Result buttons")
        do(result, "Press")
        dialog = wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG), "the result window")
        self.assertIn(pyatspi.STATE_MODAL, states(dialog))
        verdict = only((a for a in walk(dialog) if a.getRole() == pyatspi.ROLE_LABEL),
                       "labels in the result window")
        expected = subprocess.run([VERDICT, *chosen], capture_output=True, check=True,
                                  text=True).stdout
        self.assertEqual(verdict.name, " ".join(expected.split()))
        self.assertEqual(badly_read(dialog), [])
        self.assertEqual(missed_at_centre(dialog), [])

        # The questionnaire is blocked: Result pressed through the bus does
        # nothing, as a click does nothing, and Retry leaves one event loop. The
        # result window runs its own, inside the program's.
        loops, trace = event_loops(program)
        self.assertEqual(loops, 2, trace)
        for _ in range(5):
            do(result, "Press")
        # Retry stands right of Close.
        retry = max((a for a in dialog if a.getRole() == pyatspi.ROLE_PUSH_BUTTON),
                    key=lambda a: a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
        do(retry, "Press")
        wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG) is None, "the result window hidden")
        one_event_loop(program)
        # And the questionnaire works as before: Result shows the same verdict.
        do(result, "Press")
        dialog = wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG), "the result window again")
        self.assertEqual(verdict.name, " ".join(expected.split()))
        do(retry, "Press")
        wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG) is None, "the result window hidden")
        one_event_loop(program)

        # No event came from a score slot, nor named one.
        self.assertEqual(events.orphans(), [])
        # In the sanitized build, a fault found on the way is reported here.
        self.assertNotRegex(session.program_log(), "Sanitizer|runtime error:")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

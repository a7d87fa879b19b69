#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Takes the whole questionnaire through the accessibility bus alone, as a
switch-access tool or a screen reader would: no mouse, no keyboard, only the
actions and the tree that AT-SPI offers. Usage: atspi_test.py NIROMAR VERDICT,
VERDICT printing the verdict for the answers named on its command line."""

import subprocess
import sys
import unittest

from a11ysession import Session, application, shown_window, states, wait_for, walk

PROGRAM, VERDICT = sys.argv[1], sys.argv[2]
session = Session()
import pyatspi  # noqa: E402  (only once the session's buses are known)


def do(accessible, action):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    assert action in names, f"{accessible.name!r} offers {names}"
    actions.doAction(names.index(action))


def only(items, what):
    items = list(items)
    assert len(items) == 1, f"{len(items)} {what}"
    return items[0]


class AccessibilityBusTest(unittest.TestCase):
    def test_questionnaire_taken_through_the_bus(self):
        session.start_program(PROGRAM)
        wait_for(application, "the program on the accessibility bus")

        # The instructions: a modal dialog, its text in a label, Start pressed by action.
        instructions = wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG), "the instructions")
        self.assertIn(pyatspi.STATE_MODAL, states(instructions))
        label = only((a for a in walk(instructions) if a.getRole() == pyatspi.ROLE_LABEL),
                     "labels in the instructions")
        self.assertGreater(len(label.name.split()), 50)
        start = only((a for a in walk(instructions) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON),
                     "buttons in the instructions")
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
            self.assertFalse(accessible.name.strip().isdigit(), repr(accessible.name))
            self.assertIn(accessible.getRole(), (
                pyatspi.ROLE_FRAME, pyatspi.ROLE_PANEL, pyatspi.ROLE_RADIO_BUTTON,
                pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL))

        # Result by action: the verdict for those answers, in a modal dialog.
        result = only((a for a in form if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                       and a.name.startswith("النتيج")), "Result buttons")
        do(result, "Press")
        dialog = wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG), "the result window")
        self.assertIn(pyatspi.STATE_MODAL, states(dialog))
        verdict = only((a for a in walk(dialog) if a.getRole() == pyatspi.ROLE_LABEL),
                       "labels in the result window")
        expected = subprocess.run([VERDICT, *chosen], capture_output=True, check=True,
                                  text=True).stdout
        self.assertEqual(verdict.name, expected)
        # In the sanitized build, a fault found on the way is reported here.
        self.assertNotRegex(session.program_log(), "Sanitizer|runtime error:")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

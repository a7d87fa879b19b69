#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every control within reach of the mouse on a screen too small for the
windows: each option, Result, Programmer, Close, Retry and Start is brought
into view with the mouse alone (the windows' scroll bars, where they have
them), is on the screen, and answers a real click there. As the texts read
right to left, the vertical bar stands on the left and the questionnaire
opens at its right-hand end, the first question whole; the window grows by a
bar's width rather than scroll sideways where the screen has room; the tilt
wheel and Shift with the wheel scroll sideways, the wheel up and down, and
the corner between the bars is filled; a screen reader is told as controls
scroll out of view and into it; a right click on a bar opens no menu of Qt's
own, in English. The accessibility bus only tells where
the controls and bars are and what state they are in. Usage:
smallscreen_test.py NIROMAR WIDTHxHEIGHT SCALE, SCALE being QT_SCALE_FACTOR."""

import os
import subprocess
import sys
import tempfile
import unittest

from a11ysession import Session, application, shown_window, states, wait_for, walk

PROGRAM, SCREEN, SCALE = sys.argv[1], sys.argv[2], float(sys.argv[3])
WIDTH, HEIGHT = (int(n) for n in SCREEN.split("x"))
session = Session(screen=SCREEN)
session.env["QT_SCALE_FACTOR"] = sys.argv[3]
import pyatspi  # noqa: E402  (only once the session's buses are known)
from gi.repository import GLib  # noqa: E402


def extents(accessible):
    """Where the accessible is, in the screen's own pixels: (x, y, width, height)."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return tuple(round(n * SCALE) for n in (box.x, box.y, box.width, box.height))


def centre(accessible):
    x, y, width, height = extents(accessible)
    return x + width // 2, y + height // 2


def click(point, button=1):
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", str(button)],
                   env=session.env, check=True)


def wheel(point, button, shift=False):
    """Real wheel events: buttons 4 and 5 turn the wheel, 6 and 7 tilt it."""
    keys = (["keydown", "shift"], ["keyup", "shift"]) if shift else ([], [])
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), *keys[0],
                    "click", str(button), *keys[1]], env=session.env, check=True)


def colours(box):
    """How many colours the screen shows in box: (x, y, width, height)."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "screen.png")
        subprocess.run(["import", "-window", "root", shot], env=session.env, check=True)
        x, y, width, height = box
        return int(subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}",
                                   "-format", "%k", "info:"],
                                  env=session.env, check=True, capture_output=True,
                                  text=True).stdout)


def scroll_bars(window):
    return {("down" if extents(bar)[3] > extents(bar)[2] else "across"): bar
            for bar in walk(window) if bar.getRole() == pyatspi.ROLE_SCROLL_BAR
            and pyatspi.STATE_SHOWING in states(bar)}


def view(window):
    """The part of the window's client area that shows its controls, and the screen."""
    x, y, width, height = extents(window)
    bars = scroll_bars(window)
    if "down" in bars:
        # On the left, where a right-to-left text ends.
        bar_x, _, bar_width, _ = extents(bars["down"])
        width -= bar_x + bar_width - x
        x = bar_x + bar_width
    if "across" in bars:
        height = extents(bars["across"])[1] - y
    return max(x, 0), max(y, 0), min(x + width, WIDTH), min(y + height, HEIGHT)


def inside(point, box):
    return box[0] <= point[0] < box[2] and box[1] <= point[1] < box[3]


def bring_into_view(window, control):
    """Clicks the scroll bars' arrows until the control's middle is in view."""
    for _ in range(200):
        point, shown = centre(control), view(window)
        if inside(point, shown):
            return point
        bars = scroll_bars(window)
        for axis, low, high in (("down", 1, 3), ("across", 0, 2)):
            if axis not in bars:
                continue
            bx, by, bw, bh = extents(bars[axis])
            # The arrows stand at the bar's two ends.
            if point[low] >= shown[high]:
                click((bx + bw - 3, by + bh - 3))
                break
            if point[low] < shown[low]:
                click((bx + 3, by + 3))
                break
        else:
            break
    raise AssertionError(f"{control.name!r} at {extents(control)} cannot be brought into"
                         f" view {view(window)} of a {SCREEN} screen at {SCALE}")


def showing_wrongly(window):
    """The objects of the window whose showing state disagrees with where they
    stand: showing though wholly out of view, or not though well inside it."""
    shown = view(window)
    wrong = []
    for accessible in list(walk(window))[1:]:
        if accessible.getRole() == pyatspi.ROLE_SCROLL_BAR:
            continue
        x, y, width, height = extents(accessible)
        # Pixels of it in view, across and down, less a pixel for rounding at a scale.
        across = min(x + width, shown[2]) - max(x, shown[0])
        down = min(y + height, shown[3]) - max(y, shown[1])
        showing = pyatspi.STATE_SHOWING in states(accessible)
        if showing and (across < -1 or down < -1) or not showing and across > 1 and down > 1:
            wrong.append(f"{accessible.getRoleName()} {accessible.name[:20]!r} at "
                         f"{(x, y, width, height)}, {'' if showing else 'not '}showing")
    return wrong


class ShowingChanges:
    """The controls the program tells a screen reader have come into view or
    gone out of it, as a screen reader listening for that hears them."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.seen.append, "object:state-changed:showing")

    def told(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return [event for event in self.seen
                if event.source.getRole() in (pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PANEL)]


def named_button(window, prefix):
    return next(a for a in walk(window) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                and a.name.startswith(prefix))


def value(bar):
    return bar.queryValue().currentValue


class SmallScreenTest(unittest.TestCase):
    def start_past_instructions(self):
        session.start_program(PROGRAM)
        wait_for(application, "the program on the accessibility bus")
        instructions = wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG), "the instructions")
        start = named_button(instructions, "إبدأ")
        click(bring_into_view(instructions, start))
        return wait_for(lambda: shown_window(pyatspi.ROLE_FRAME), "the questionnaire")

    def test_every_control_answers_a_click(self):
        form = self.start_past_instructions()
        options = [a for a in walk(form) if a.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        self.assertEqual(len(options), 45)
        # What is out of view says so, and the scroll bars say what they are.
        self.assertEqual(showing_wrongly(form), [])
        for bar in scroll_bars(form).values():
            self.assertRegex(bar.name, "^[\u0600-\u06ff ]+$")
        for option in options:
            with self.subTest(option=option.name):
                click(bring_into_view(form, option))
                wait_for(lambda: pyatspi.STATE_SHOWING in states(option), "the option showing")
                wait_for(lambda: pyatspi.STATE_CHECKED in states(option), "the option checked")
        self.assertEqual(showing_wrongly(form), [])

        programmer = named_button(form, "المبرمج")
        click(bring_into_view(form, programmer))
        wait_for(lambda: programmer.name != "المبرمج", "the Programmer caption changed")

        result = named_button(form, "النتيج")
        click(bring_into_view(form, result))
        dialog = wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG), "the result window")
        click(bring_into_view(dialog, named_button(dialog, "إعادة")))
        wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG) is None, "Retry hiding the result")

        click(bring_into_view(form, result))
        dialog = wait_for(lambda: shown_window(pyatspi.ROLE_DIALOG), "the result window again")
        click(bring_into_view(dialog, named_button(dialog, "إغلاق")))
        self.assertEqual(session.program.wait(60), 0)

    def test_scrolls_as_a_right_to_left_program(self):
        form = self.start_past_instructions()
        bars = wait_for(lambda: scroll_bars(form), "the questionnaire's scroll bars")
        self.assertIn("down", bars, "the questionnaire does not scroll up and down")
        x, y, width, height = extents(form)
        self.assertLessEqual(abs(extents(bars["down"])[0] - x), 2,
                             f"vertical bar at {extents(bars['down'])}, window at {extents(form)}")
        first = next(a for a in walk(form) if a.getRole() == pyatspi.ROLE_PANEL)
        fx, fy, fwidth, fheight = extents(first)
        shown = view(form)
        self.assertTrue(shown[0] <= fx and fx + fwidth <= shown[2] and shown[1] <= fy,
                        f"the first question at {extents(first)} is not whole in {shown}")
        # The window is as wide as the questionnaire and the bar where the screen allows.
        self.assertEqual("across" in bars, width >= WIDTH - 16,
                         f"a window {width} px wide on a {WIDTH}-px screen")

        inside = ((shown[0] + shown[2]) // 2, (shown[1] + shown[3]) // 2)
        down = bars["down"]
        before = value(down)
        changes = ShowingChanges()
        wheel(inside, 5)
        wait_for(lambda: value(down) > before, "the wheel scrolling down")
        wait_for(changes.told, "the screen reader told of options and questions scrolled"
                 " out of view")
        self.assertEqual(showing_wrongly(form), [])
        if "across" not in bars:
            return
        across = bars["across"]
        for button, shift, moves in ((6, False, 1), (7, False, -1), (4, True, 1), (5, True, -1)):
            with self.subTest(button=button, shift=shift):
                before = value(across)
                wheel(inside, button, shift)
                wait_for(lambda: (value(across) - before) * moves > 0,
                         f"wheel button {button}{' with Shift' if shift else ''} scrolling"
                         " sideways")
                # The corner between the bars shows nothing of what scrolls under
                # it; its outermost pixels, scaled, may blend with the bars' edges.
                corner = (extents(down)[0] + 2, extents(across)[1] + 2, extents(down)[2] - 4,
                          extents(across)[3] - 4)
                self.assertEqual(colours(corner), 1, f"the corner {corner} is not filled")

    def test_scroll_bars_open_no_menu(self):
        form = self.start_past_instructions()
        bars = wait_for(lambda: scroll_bars(form), "the questionnaire's scroll bars")
        for axis, bar in bars.items():
            with self.subTest(bar=axis):
                x, y, width, height = extents(bar)
                click((x + width // 2, y + height // 2), button=3)
                # The arrow that moves on from where the view opens: down at the
                # bottom, and on the left, where a right-to-left text goes on.
                arrow = (x + width - 3, y + height - 3) if axis == "down" else (x + 3, y + 3)
                before = value(bar)
                click(arrow)
                # A menu would have taken that click to close itself.
                wait_for(lambda: value(bar) != before,
                         f"the {axis} bar's arrow scrolling after a right click on the bar")
                menus = [a.name for a in walk(application())
                         if a.getRole() in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU)]
                self.assertEqual(menus, [])
        click(bring_into_view(form, named_button(form, "إغلاق")))
        self.assertEqual(session.program.wait(60), 0)

    def test_close_ends_the_program(self):
        form = self.start_past_instructions()
        click(bring_into_view(form, named_button(form, "إغلاق")))
        self.assertEqual(session.program.wait(60), 0)
        self.assertNotRegex(session.program_log(), "Sanitizer|runtime error:")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

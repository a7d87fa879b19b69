#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The screen reader Orca on the program, walked by keyboard: what Orca says is
read from its debug log (its SPEECH OUTPUT lines).
Usage: orca_test.py NIROMAR VERDICT, as atspi_test.py."""

import os
import pty
import re
import signal
import subprocess
import sys
import threading
import unittest

from a11ysession import Session, application, wait_for

PROGRAM, VERDICT = sys.argv[1], sys.argv[2]
session = Session()
import pyatspi  # noqa: E402  (only once the session's buses are known)


class SpeechLog:
    """Orca's debug log, line by line as Orca writes it. Orca buffers a log
    file, but writes a terminal line by line, so it is given one."""

    def __init__(self):
        self.master, slave = pty.openpty()
        self.path = os.ttyname(slave)
        self.lines = []
        self._slave = slave
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            pending += data
            *lines, pending = pending.split(b"\n")
            self.lines += (line.decode(errors="replace") for line in lines)

    def spoken(self):
        return [m.group(1) for m in
                (re.search(r"SPEECH OUTPUT: '(.*)'", line, re.S) for line in list(self.lines))
                if m]

    def wait_for_speech(self, after, *parts):
        """The first utterance after the first `after` that holds every part."""
        def found():
            for index, utterance in enumerate(self.spoken()[after:], after):
                if all(part in utterance for part in parts):
                    return index + 1
            return None
        return wait_for(found, f"Orca to say {parts!r}; it said {self.spoken()[after:]!r}")


def application_of(process):
    """The program on the accessibility bus, or the copy of it that process runs."""
    if process is None:
        return application()
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == process.pid:
            return app
    return None


def focused(process=None):
    app = application_of(process)
    stack = list(app or [])
    while stack:
        accessible = stack.pop()
        if accessible is None:
            continue
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return accessible
        stack.extend(accessible)
    return None


def instructions(process=None):
    """The instructions window, once its Start button has the focus, and its text."""
    window = wait_for(lambda: (f := focused(process)) and f.getRole() == pyatspi.ROLE_PUSH_BUTTON
                      and f, "the Start button").parent
    return window, next(a.name for a in window if a.getRole() == pyatspi.ROLE_LABEL)


def press_result(log, said, process):
    """From the questionnaire's first option, Result by the keyboard: where Orca's
    speech has come to once it reads the verdict, and the verdict."""
    wait_for(lambda: (f := focused(process)) and f.getRole() == pyatspi.ROLE_RADIO_BUTTON,
             "the first option")
    # Back from the first option: Close, Programmer, Result.
    session.key("shift+Tab", "shift+Tab", "shift+Tab")
    wait_for(lambda: (f := focused(process)) and f.name == "النتيجة", "the Result button")
    session.key("Return")
    dialog = wait_for(lambda: (f := focused(process)) and f.getRole() == pyatspi.ROLE_PUSH_BUTTON
                      and f.parent.getRole() == pyatspi.ROLE_DIALOG and f.parent, "the result")
    verdict = next(a.name for a in dialog if a.getRole() == pyatspi.ROLE_LABEL)
    return log.wait_for_speech(said, "dialog", verdict), verdict


class ActiveWindows:
    """The windows the window manager makes active from now on, in turn."""

    def __init__(self):
        spy = session.start(["xprop", "-spy", "-root", "_NET_ACTIVE_WINDOW"],
                            stdout=subprocess.PIPE, text=True)
        # xprop first says which window is active now: not one made so later.
        spy.stdout.readline()
        self.seen = []

        def read():
            for line in spy.stdout:
                self.seen.append(line.split()[-1])
        threading.Thread(target=read, daemon=True).start()

    def windows_of(self, process):
        """Those of them that are the process's."""
        ids = subprocess.run(["xdotool", "search", "--pid", str(process.pid)], env=session.env,
                             capture_output=True, text=True).stdout.split()
        return [window for window in self.seen if window != "0x0" and str(int(window, 16)) in ids]


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], env=session.env, capture_output=True,
                          text=True, check=True).stdout.strip()


def activate(window):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], env=session.env, check=True)


class OrcaTest(unittest.TestCase):
    def setUp(self):
        # Orca runs once per user, and --replace would end the user's own.
        if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          stdout=subprocess.DEVNULL).returncode == 0:
            self.skipTest("another Orca of this user is running")
        self.orca = None

    def tearDown(self):
        # Qt's warnings, QSpiApplication::keyEventError among them, for the record.
        if getattr(session, "program", None):
            sys.stderr.write(session.program_log())
            session.stop(session.program)
        # Gone before the next test starts its own.
        if self.orca:
            session.stop(self.orca)

    def start_orca(self):
        """Starts Orca; returns its speech log, and how much of it tells of its start."""
        log = SpeechLog()
        # No speech server is started (the log lists what Orca says all the same),
        # and no braille display looked for.
        session.env["SPEECHD_CMD"] = "/bin/false"
        self.orca = session.start(["orca", "--disable", "braille",
                                   "--user-prefs", os.path.join(session.home.name, "orca"),
                                   "--debug-file", log.path])
        return log, log.wait_for_speech(0, "Screen reader on")

    def test_orca_started_later_reads_the_instructions(self):
        session.start_program(PROGRAM)
        window, text = instructions()
        log, said = self.start_orca()
        log.wait_for_speech(said, window.name, text)

    def test_orca_reads_a_window_shown_before_the_program_reached_the_bus(self):
        # The program asks the session bus where the accessibility bus is, and
        # may show its first window before the answer comes: on a loaded
        # machine it does. Holding back the answer makes that happen here.
        log, said = self.start_orca()
        os.kill(session.bus_launcher_pid, signal.SIGSTOP)
        try:
            session.start_program(PROGRAM)
            wait_for(session.program_window_active, "the program's window active")
        finally:
            os.kill(session.bus_launcher_pid, signal.SIGCONT)
        window, text = instructions()
        log.wait_for_speech(said, window.name, "dialog", text)

    def test_orca_reads_the_questionnaire(self):
        log, said = self.start_orca()
        session.start_program(PROGRAM)
        window, text = instructions()
        said = log.wait_for_speech(said, window.name, "dialog", text)
        self.assertEqual(len(text.split()), 60)

        chosen = []
        session.key("Return")
        # Tab enters each question once; Space chooses the option it lands on.
        for question in range(10):
            option = wait_for(lambda: (f := focused()) and f.getRole() == pyatspi.ROLE_RADIO_BUTTON
                              and f not in chosen and f, "an option of the next question")
            frame = option.parent
            said = log.wait_for_speech(said, frame.name)
            said = log.wait_for_speech(said - 1, option.name)
            session.key("space")
            wait_for(lambda: option.getState().contains(pyatspi.STATE_CHECKED), "the option chosen")
            chosen.append(option)
            session.key("Tab")

        result = wait_for(lambda: (f := focused()) and f.getRole() == pyatspi.ROLE_PUSH_BUTTON
                          and f, "the Result button")
        said = log.wait_for_speech(said, result.name)
        form = result.parent
        frames = [a for a in form if a.getRole() == pyatspi.ROLE_PANEL]
        answers = []
        for option in chosen:
            options = [a for a in option.parent if a.getRole() == pyatspi.ROLE_RADIO_BUTTON]
            answers.append(f"s{frames.index(option.parent) + 1}{chr(ord('a') + options.index(option))}")
        expected = subprocess.run([VERDICT, *answers], capture_output=True, check=True,
                                  text=True).stdout
        session.key("Return")
        dialog = wait_for(lambda: (f := focused()) and f.getRole() == pyatspi.ROLE_PUSH_BUTTON
                          and f.parent.getRole() == pyatspi.ROLE_DIALOG and f.parent, "the result")
        verdict = next(a.name for a in dialog if a.getRole() == pyatspi.ROLE_LABEL)
        self.assertEqual(verdict, expected)
        log.wait_for_speech(said, "dialog", verdict)

    def test_orca_speaks_the_programmers_name(self):
        log, said = self.start_orca()
        session.start_program(PROGRAM)
        window, text = instructions()
        said = log.wait_for_speech(said, window.name, "dialog", text)
        session.key("Return")
        option = wait_for(lambda: (f := focused()) and f.getRole() == pyatspi.ROLE_RADIO_BUTTON
                          and f, "the first option")
        said = log.wait_for_speech(said, option.name)
        # Back from the first option: Close, then Programmer.
        session.key("shift+Tab")
        said = log.wait_for_speech(said, "إغلاق")
        session.key("shift+Tab")
        programmer = wait_for(lambda: (f := focused()) and f.getRole() == pyatspi.ROLE_PUSH_BUTTON
                              and f.name == "المبرمج" and f, "the Programmer button")
        said = log.wait_for_speech(said, "المبرمج")
        # Each press is spoken as the button's new name, heard in turn.
        for name in ("زافيلون", "المبرمج", "زافيلون"):
            session.key("space")
            wait_for(lambda: programmer.name == name, f"the button named {name}")
            said = log.wait_for_speech(said, name)
        bad = [line for line in log.lines if "bad content sent to speak" in line
               or "is the same as new name" in line]
        self.assertEqual(bad, [])

    def test_two_copies_kept_apart(self):
        # With one copy's result window open, the other copy's Retry hands
        # the keyboard on within that copy: no window of the first is
        # made active on the way, and Orca reads nothing of it.
        log, said = self.start_orca()
        first = session.start_program(PROGRAM)
        try:
            self.two_copies(log, said, first)
        finally:
            session.stop(first)

    def two_copies(self, log, said, first):
        window, text = instructions(first)
        said = log.wait_for_speech(said, window.name, text)
        session.key("Return")
        # The last option of every question, so that the first copy's verdict
        # is another than the second's, which answers none.
        option = wait_for(lambda: (f := focused(first)) and f.getRole() == pyatspi.ROLE_RADIO_BUTTON
                          and f, "the first copy's first option")
        for frame in option.parent.parent:
            if frame.getRole() == pyatspi.ROLE_PANEL:
                last = [a for a in frame if a.getRole() == pyatspi.ROLE_RADIO_BUTTON][-1]
                actions = last.queryAction()
                actions.doAction(next(i for i in range(actions.nActions)
                                      if actions.getName(i) == "Toggle"))
                wait_for(lambda: last.getState().contains(pyatspi.STATE_CHECKED), "an answer")
        said, verdict = press_result(log, said, first)
        first_result = active_window()

        second = session.start_program(PROGRAM)
        window, text = instructions(second)
        said = log.wait_for_speech(said, window.name, text)
        session.key("Return")
        option = wait_for(lambda: (f := focused(second)) and f.getRole() == pyatspi.ROLE_RADIO_BUTTON
                          and f, "the second copy's first option")
        said = log.wait_for_speech(said, option.name)

        # The worst case for Retry: the first copy's result window had the
        # keyboard last before the second copy's.
        said, _ = press_result(log, said, second)
        second_result = active_window()
        activate(first_result)
        activate(second_result)
        said = log.wait_for_speech(said, "إغلاق")
        active = ActiveWindows()
        session.key("Tab")
        wait_for(lambda: (f := focused(second)) and f.name == "إعادة المحاولة", "Retry")
        # Heard once all Orca had to say of the two activations above, the
        # first copy's verdict maybe among it, has been said.
        said = log.wait_for_speech(said, "إعادة المحاولة")
        session.key("Return")
        result = wait_for(lambda: (f := focused(second)) and f.getRole() == pyatspi.ROLE_PUSH_BUTTON
                          and f.parent.getRole() == pyatspi.ROLE_FRAME and f,
                          "the second copy's questionnaire")
        log.wait_for_speech(said, result.name)
        self.assertEqual(active.windows_of(first), [])
        self.assertNotIn(verdict, " ".join(log.spoken()[said:]))

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

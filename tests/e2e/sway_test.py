#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program on sway, the wlroots compositor, as its users run it: in a
private headless session of its own, driven by the keyboard (wtype) and
sway's own commands, read through sway's window tree and grim's pictures.
sway keeps no dialog above its parent and stacks a window it focuses on top:
whatever sway does to the questionnaire while the result window blocks it, the
result must come back on top and focused. A headless sway has no pointer, and
a virtual one lasts only as long as the program that makes it: the mouse is
left to the X11 tests. Usage: sway_test.py NIROMAR."""

import glob
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = sys.argv[1]
TIMEOUT = 60  # seconds for each wait; the machine may be busy

INSTRUCTIONS = "التعليمات"
QUESTIONNAIRE = "نيرومار"  # the start of the title
RESULT = "النتيجة"  # within the title


def wait_for(condition, what, describe):
    deadline = time.monotonic() + TIMEOUT
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}\n{describe()}")
        time.sleep(0.05)


# The questionnaire's tab stops: one a question, from the first, then Result,
# Programmer and Close.
QUESTIONS = 10


class Sway:
    """sway on no screen but its own, and the program on it. sway refuses to
    run as root: then both run as nobody."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="sway.")
        self.user = []
        if os.getuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chown(self.folder, nobody.pw_uid, nobody.pw_gid)
            self.user = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                         "--clear-groups"]
        os.chmod(self.folder, 0o700)
        config = os.path.join(self.folder, "config")
        with open(config, "w", encoding="utf-8") as file:
            file.write("output HEADLESS-1 resolution 1280x1024\nxwayland disable\n")
        os.chmod(config, 0o644)
        self.env = {"PATH": os.environ["PATH"], "HOME": self.folder,
                    "XDG_RUNTIME_DIR": self.folder, "WLR_BACKENDS": "headless",
                    "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        self.log = open(os.path.join(self.folder, "sway.log"), "w", encoding="utf-8")
        self.sway = self.start(["sway", "-c", config], stdout=self.log, stderr=self.log)
        self.program = None

        def ready():
            sockets = [path for path in glob.glob(os.path.join(self.folder, "wayland-*"))
                       if not path.endswith(".lock")]
            ipc = glob.glob(os.path.join(self.folder, "sway-ipc.*.sock"))
            return sockets and ipc and (sockets[0], ipc[0])
        display, ipc = wait_for(ready, "sway's sockets", self.describe)
        self.env["WAYLAND_DISPLAY"] = os.path.basename(display)
        self.env["SWAYSOCK"] = ipc
        wait_for(lambda: self.run("swaymsg", "-t", "get_version", check=False).returncode == 0,
                 "sway to answer", self.describe)

    def start(self, command, **kwargs):
        return subprocess.Popen(self.user + command, start_new_session=True,
                                **{"env": self.env, **kwargs})

    def run(self, *command, check=True):
        return subprocess.run(self.user + list(command), env=self.env, capture_output=True,
                              text=True, check=check)

    def start_program(self):
        self.program_log = open(os.path.join(self.folder, "program.log"), "w", encoding="utf-8")
        self.program = self.start([PROGRAM], stdout=subprocess.DEVNULL, stderr=self.program_log,
                                  env=dict(self.env, QT_QPA_PLATFORM="wayland"))

    def stop(self):
        for process in (self.program, self.sway):
            if process and process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self.log.close()
        if self.program:
            self.program_log.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def windows(self):
        """The program's windows on the workspace, from the bottom of the
        stack to its top, each with its title, client area and focus."""
        found = []

        def walk(node):
            if node.get("app_id") and node.get("pid") == self.program.pid and node.get("visible"):
                rect, inner = node["rect"], node["window_rect"]
                found.append({"title": node["name"], "focused": node["focused"],
                              "area": (rect["x"] + inner["x"], rect["y"] + inner["y"],
                                       inner["width"], inner["height"])})
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(json.loads(self.run("swaymsg", "-r", "-t", "get_tree").stdout))
        return found

    def window(self, title):
        """The shown window whose title holds title, or None."""
        return next((window for window in self.windows() if title in window["title"]), None)

    def titles(self):
        return sorted(window["title"] for window in self.windows())

    def describe(self):
        lines = [f"  sway's log: {self.folder}/sway.log"]
        try:
            for window in self.windows():
                lines.append(f"  window {window}")
        except (subprocess.CalledProcessError, json.JSONDecodeError, AttributeError) as error:
            lines.append(f"  no window tree: {error}")
        if self.program:
            status = self.program.poll()
            lines.append(f"  program: {'running' if status is None else f'ended, status {status}'}")
            with open(os.path.join(self.folder, "program.log"), encoding="utf-8") as log:
                lines += ["    " + line.rstrip() for line in log.readlines()[-10:]]
        return "\n".join(lines)

    def wait(self, condition, what):
        return wait_for(condition, what, self.describe)

    def keys(self, *names):
        # wtype's keyboard is new to sway each time: a moment for its keymap first.
        command = ["wtype", "-s", "200", "-d", "20"]
        for name in names:
            modifier, _, key = name.rpartition("+")
            command += ["-M", modifier, "-k", key, "-m", modifier] if modifier else ["-k", key]
        self.run(*command)

    def picture(self, window, box):
        """The pixels of box, (x, y, width, height) in the window's client area."""
        x, y, _, _ = window["area"]
        geometry = f"{x + box[0]},{y + box[1]} {box[2]}x{box[3]}"
        return subprocess.run(self.user + ["grim", "-t", "ppm", "-g", geometry, "-"],
                              env=self.env, capture_output=True).stdout


class SwayTest(unittest.TestCase):
    def setUp(self):
        self.sway = Sway()
        self.addCleanup(self.sway.stop)
        self.sway.start_program()

    def focused_on_top(self, title):
        """The window is focused and above the program's others."""
        windows = self.sway.windows()
        return windows and title in windows[-1]["title"] and windows[-1]["focused"]

    def to_questionnaire(self):
        sway = self.sway
        sway.wait(lambda: self.focused_on_top(INSTRUCTIONS), "the instructions, focused")
        sway.keys("space")
        return sway.wait(lambda: len(sway.titles()) == 1 and sway.window(QUESTIONNAIRE),
                         "the questionnaire alone, after Start")

    def press_result(self, keys=None):
        """From the first question's stop, or after keys of one's own."""
        self.sway.keys(*(["Tab"] * QUESTIONS if keys is None else keys), "space")
        return self.sway.wait(lambda: self.focused_on_top(RESULT) and self.sway.window(RESULT),
                              "the result window, focused on top")

    def press_retry(self, shown_again=False):
        # A window made anew has the focus on Close, which Retry follows; shown
        # again, it keeps the focus where it was, on Retry.
        self.sway.keys(*([] if shown_again else ["Tab"]), "space")
        self.sway.wait(lambda: not self.sway.window(RESULT) and self.focused_on_top(QUESTIONNAIRE),
                       "the questionnaire alone, focused, after Retry")

    def close(self):
        # The keyboard's focus back on Result: Programmer, then Close.
        self.sway.keys("Tab", "Tab", "space")
        self.sway.wait(lambda: self.sway.program.poll() is not None, "the program to end")
        self.assertEqual(self.sway.program.returncode, 0)

    def test_the_path_through_the_program(self):
        sway = self.sway
        self.to_questionnaire()
        self.press_result()
        # Closed by sway (its kill command; its title bars have no buttons),
        # then made anew by Result, which keeps the keyboard's focus.
        sway.run("swaymsg", f'[pid={sway.program.pid} title="{RESULT}"] kill')
        sway.wait(lambda: not sway.window(RESULT)
                  and self.focused_on_top(QUESTIONNAIRE), "the questionnaire, focused")
        result = self.press_result([])
        # The verdict label's top, where the notice or the verdict begins.
        verdict = (0, 0, result["area"][2], 120)
        unanswered = sway.wait(lambda: sway.picture(result, verdict), "a picture of the notice")
        self.press_retry()

        # Back to the first question, and every question answered in turn: its
        # first option by Space, the next one by Down.
        sway.keys(*["shift+Tab"] * QUESTIONS)
        answers = []
        for question in range(QUESTIONS):
            answers += ["space", "Down"] if question % 2 else ["space"]
            answers.append("Tab")
        again = self.press_result(answers)
        self.assertEqual(again["area"], result["area"], "the result shown again elsewhere")
        sway.wait(lambda: sway.picture(again, verdict) not in (b"", unanswered),
                  "the verdict in place of the notice")
        self.press_retry(shown_again=True)
        self.close()

    def test_the_result_cannot_be_lost(self):
        sway = self.sway
        self.to_questionnaire()
        self.press_result()
        questionnaire = f'[pid={sway.program.pid} title="^ *{QUESTIONNAIRE}"]'
        for command in ("focus", "move position 0 0"):
            with self.subTest(command):
                sway.run("swaymsg", f"{questionnaire} {command}")
                sway.wait(lambda: self.focused_on_top(RESULT), f"{command}: the result on top")
                # Keys go to the result again: Retry takes it away.
        self.press_retry()
        self.close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])

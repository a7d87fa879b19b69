# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private desktop with the accessibility bus on (desktop.sh: Xvfb, openbox,
a session bus of its own, at-spi-bus-launcher), and the program with Qt's
AT-SPI bridge switched on. Every process it starts is in the test's own
process group, or the desktop's, and ends with it, however the test ends."""

import atexit
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60  # seconds; the sanitized build starts slowly
PR_SET_PDEATHSIG = 1
DESKTOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktop.sh")


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    seen = _session.description() if _session else ""
    raise AssertionError(f"timed out waiting for {what}\n{seen}")


def application():
    """The program on the accessibility bus, or None."""
    import pyatspi  # only once the session's buses are known
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "niromar":
            return app
    return None


def walk(accessible):
    """The accessible and everything under it, each before its children."""
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def states(accessible):
    return set(accessible.getState().getStates())


def shown_window(role):
    """The program's window of that role that is on the screen, or None."""
    import pyatspi
    app = application()
    for window in app or []:
        if window is not None and window.getRole() == role \
                and pyatspi.STATE_SHOWING in states(window):
            return window
    return None


def _end_with_parent():
    # Should the test itself be killed, what it started ends too.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


_started = []
_desktop = None
_session = None  # the test's session, described when a wait runs out
LOG_LINES = 10  # of each log, in that description


def _last_lines(path):
    try:
        with open(path, errors="replace") as log:
            return "\n    ".join(log.read().splitlines()[-LOG_LINES:]) or "(nothing)"
    except OSError as error:
        return str(error)


def _end_group():
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    os.killpg(0, signal.SIGTERM)
    # Its input closed, the desktop ends whatever it started, then itself.
    desktop = [_desktop] if _desktop else []
    for process in desktop:
        process.stdin.close()
    # Gone before the test is: Orca, for one, runs once per user.
    deadline = time.monotonic() + 10
    for process in _started + desktop:
        try:
            process.wait(max(0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            process.kill()


class Session:
    def __init__(self, screen="1024x768"):
        # A group of our own, so that ending it ends nothing of the caller's.
        os.setpgrp()
        self.home = tempfile.TemporaryDirectory(ignore_cleanup_errors=True)
        # Registered after the folder's own clean-up, so that it runs before it.
        atexit.register(_end_group)
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
        self.env = dict(os.environ, HOME=self.home.name, QT_QPA_PLATFORM="xcb")
        global _session
        _session = self
        self._start_desktop(screen)

    def start(self, args, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(args, env=self.env, preexec_fn=_end_with_parent, **kwargs)
        _started.append(process)
        return process

    def _start_desktop(self, screen):
        global _desktop
        _desktop = subprocess.Popen([DESKTOP, screen], env=self.env, preexec_fn=_end_with_parent,
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True)
        # The desktop tells the environment its clients need, a line each, and
        # an empty line once it is ready; its own waits bound this one. The
        # test's own clients, pyatspi's among them, take it too.
        for line in _desktop.stdout:
            if line == "\n":
                break
            name, is_set, value = line.rstrip("\n").partition("=")
            for env in self.env, os.environ:
                if is_set:
                    env[name] = value
                else:
                    env.pop(name, None)
        else:
            raise AssertionError(_desktop.stderr.read())
        with open(self._log("at-spi-bus-launcher", ".pid")) as launcher:
            self.bus_launcher_pid = int(launcher.read())

    def stop(self, process):
        """Ends a process it started, and waits until it is gone."""
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def start_program(self, program):
        """Starts the program; what it writes to stderr goes to program_log()."""
        self._program_log = os.path.join(self.home.name, "program.log")
        with open(self._program_log, "w") as log:
            self.program = self.start([program], stderr=log)
        return self.program

    def program_window_active(self):
        """Whether the window with the keyboard focus is the program's."""
        def run(*args):
            return subprocess.run(args, env=self.env, capture_output=True, text=True).stdout.split()
        return set(run("xdotool", "getactivewindow")) & set(
            run("xdotool", "search", "--pid", str(self.program.pid)))

    def program_log(self):
        with open(self._program_log, errors="replace") as log:
            return log.read()

    def _log(self, name, suffix=".log"):
        """A file of the desktop's, in its runtime folder."""
        return os.path.join(self.env["XDG_RUNTIME_DIR"], name + suffix)

    def description(self):
        """What the session shows: its windows with a title, a screenshot's
        path, and the last lines of the server and the window manager."""
        def run(*args):
            return subprocess.run(args, env=self.env, capture_output=True,
                                  text=True, errors="replace").stdout
        windows = run("xdotool", "search", "--onlyvisible", "--name", ".").split()
        titles = "".join(f"    {window} {run('xdotool', 'getwindowname', window)}"
                         for window in windows)
        descriptor, screenshot = tempfile.mkstemp(prefix="a11ysession-", suffix=".png")
        os.close(descriptor)
        shot = subprocess.run(["import", "-window", "root", screenshot], env=self.env,
                              capture_output=True, text=True, errors="replace")
        return (f"On {self.env.get('DISPLAY')}:\n  shown windows with a title:\n{titles}"
                f"  screenshot: {screenshot if shot.returncode == 0 else shot.stderr}\n"
                f"  openbox: {_last_lines(self._log('openbox'))}\n"
                f"  Xvfb: {_last_lines(self._log('Xvfb'))}")

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], env=self.env, check=True)

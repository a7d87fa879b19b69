# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private desktop with the accessibility bus on: Xvfb, openbox, a session
bus of its own, at-spi-bus-launcher, and the program with Qt's AT-SPI bridge
switched on. Every process it starts is in the test's own process group and
ends with it, however the test ends."""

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
    # Gone before the test is: Orca, for one, runs once per user.
    deadline = time.monotonic() + 10
    for process in _started:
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
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER",
                                 "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        self.env.update(HOME=self.home.name, XDG_CONFIG_HOME=self.home.name,
                        XDG_CACHE_HOME=self.home.name, XDG_RUNTIME_DIR=self.home.name,
                        XDG_DATA_HOME=self.home.name, GSETTINGS_BACKEND="memory",
                        QT_QPA_PLATFORM="xcb")
        global _session
        _session = self
        self._start_x(screen)
        self._start_buses()

    def start(self, args, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(args, env=self.env, preexec_fn=_end_with_parent, **kwargs)
        _started.append(process)
        return process

    def _start_x(self, screen):
        read, write = os.pipe()
        # By default an X server resets whenever its last client leaves, and
        # drops the connections still being set up: the window manager's own
        # while the check below comes and goes.
        with open(self._log("Xvfb"), "w") as output:
            self.start(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0",
                        screen + "x24", "-nolisten", "tcp"], pass_fds=[write], stderr=output)
        os.close(write)
        with os.fdopen(read) as displayfd:
            self.env["DISPLAY"] = ":" + displayfd.readline().strip()
        # openbox says why it gives up on its standard output.
        with open(self._log("openbox"), "w") as output:
            window_manager = self.start(["openbox", "--sm-disable"], stdout=output, stderr=output)

        # openbox takes the screen and sets its number of desktops before it
        # reads its settings and enters its event loop; what reaches it in
        # between, such as the program's first request to map a window, may lie
        # unhandled until something else comes. Asked for one desktop more,
        # again and again, it answers from its event loop.
        def desktops():
            assert window_manager.poll() is None, f"openbox gave up\n{self.description()}"
            printed = subprocess.run(["xprop", "-root", "_NET_NUMBER_OF_DESKTOPS"], env=self.env,
                                     capture_output=True, text=True).stdout
            return int(printed.split(" = ")[1]) if " = " in printed else None

        more = wait_for(desktops, "the window manager") + 1
        wait_for(lambda: subprocess.run(["xdotool", "set_num_desktops", str(more)], env=self.env)
                 and desktops() == more, "the window manager's event loop")

    def _start_buses(self):
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        self.bus_launcher = self.start(["/usr/libexec/at-spi-bus-launcher",
                                        "--launch-immediately"])
        wait_for(lambda: b"AT_SPI_BUS(STRING)" in subprocess.run(
            ["xprop", "-root", "AT_SPI_BUS"], env=self.env, capture_output=True).stdout,
            "the accessibility bus")
        # pyatspi finds its bus through these when it is first imported.
        os.environ.update(DISPLAY=self.env["DISPLAY"],
                          DBUS_SESSION_BUS_ADDRESS=self.env["DBUS_SESSION_BUS_ADDRESS"])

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

    def _log(self, name):
        return os.path.join(self.home.name, name + ".log")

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

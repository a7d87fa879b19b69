// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program introduces itself: on the command line, by its name and
// version and a short usage; to the desktop, by its name (the X11 window
// class), the version of the build, and the desktop entry that Wayland
// compositors match its windows to; on Windows, by the mutex through which its
// installer and uninstaller see that it runs.
#pragma once

namespace identity {

// Answers --version and --help (and -v, -h) on standard output and ends the
// program with status 0; returns for any other command line, which the
// program ignores, Qt's own options included. Call first: it needs no display.
void answerCommandLine(int argc, char *argv[]);

// Call once the application is constructed, before the first window is built.
void introduce();

} // namespace identity

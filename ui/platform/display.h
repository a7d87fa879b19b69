// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Without a display it can open, Qt's platform plugin gives up with a fatal
// message that blames the installation, or starts with no screen and gives up
// at the first window; either way the process aborts with a core dump. The
// program says instead, in one line, that it needs a graphical desktop and
// which display it tried, and ends with status 1. On Windows, where a program
// with no console has no standard error anyone sees, it says so in a message
// box, in Arabic, and so it does where Qt's Windows plug-in cannot load: missing,
// or on a Windows older than the plug-in needs.
#pragma once

namespace display {

// Holds Qt's messages back from now on; call before the application is
// constructed. Should the platform plugin give up, the program ends without a
// desktop.
void holdMessages();

// Says in one line that the program needs a graphical desktop, and which
// display it tried, and ends the program with status 1.
[[noreturn]] void endWithoutDesktop();

// On Windows, ends the program with status 1, saying why in a message box,
// unless Qt's Windows plug-in can load; call before the application is
// constructed, as Qt shows a box of its own, in English, when it cannot.
// Elsewhere it does nothing.
void requirePlatformPlugin();

// Passes the held messages on, and every later one, as Qt would have; call once
// the application is constructed.
void passMessagesOn();

} // namespace display

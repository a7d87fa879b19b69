// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Without a display it can open, Qt's platform plugin gives up with a fatal
// message that blames the installation, or starts with no screen and gives up
// at the first window; either way the process aborts with a core dump. The
// program says instead, in one line, that it needs a graphical desktop and
// which display it tried, and ends with status 1.
#pragma once

namespace display {

// Holds Qt's messages back from now on; call before the application is
// constructed. Should the platform plugin give up, the program ends without a
// desktop.
void holdMessages();

// Says in one line that the program needs a graphical desktop, and which
// display it tried, and ends the program with status 1.
[[noreturn]] void endWithoutDesktop();

// Passes the held messages on, and every later one, as Qt would have; call once
// the application is constructed.
void passMessagesOn();

} // namespace display

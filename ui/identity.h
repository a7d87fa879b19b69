// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program introduces itself to the desktop: its name (the X11 window
// class), the version of the build, and the desktop entry that Wayland
// compositors match its windows to; on Windows, the mutex by which its
// installer and uninstaller see that it runs.
#pragma once

namespace identity {

// Call once the application is constructed, before the first window is built.
void introduce();

} // namespace identity

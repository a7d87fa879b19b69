// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping a window's button out of the desktop's task bar, where the platform
// lets a program ask for that.
#pragma once

class QWidget;

namespace taskbar {

// Call before every show of the window: the desktop drops the request when a
// window is hidden.
void hide(QWidget *window);

} // namespace taskbar

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one way the program ends: at once, with status 0, asking nothing and
// running no window's closing code. In a web page it hides every window and
// exits once the handlers running have returned.
#pragma once

#include <functional>

namespace program {

void end();

// Replaces ending the process, so that tests can see the end and go on.
void setEndHandler(std::function<void()> handler);

} // namespace program

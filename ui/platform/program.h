// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one way the program ends: at once, with status 0, asking nothing and
// running no window's closing code. In a web page it hides every window and
// exits once the handlers running have returned.
#pragma once

#include <functional>

namespace program {

void end();

// Makes end() the only way the program ends: Qt would otherwise end it when it
// counts no window left open, and it does not count a window that another
// owns. On Windows a hidden window owns the questionnaire and the instructions,
// to keep them off the task bar, so that closing the result window from its
// title bar would end the program instead of going back to the questions.
// Call once the application is constructed.
void takeChargeOfEnding();

// Replaces ending the process, so that tests can see the end and go on.
void setEndHandler(std::function<void()> handler);

} // namespace program

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the windows present themselves to assistive technology (screen readers,
// switch access): the questionnaire as the application's main window, the
// instructions and the result as its modal dialogs, each option under the name
// a voice reads well and the box a click selects, and the score slots not at all.
#pragma once

namespace accessibility {

// Puts the program's own accessible interfaces in place of Qt's; call before
// the first window is built. Calling it again does nothing.
void install();

} // namespace accessibility

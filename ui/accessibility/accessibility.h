// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the windows present themselves to assistive technology (screen readers,
// switch access): the questionnaire as the application's main window, the
// instructions and the result as its modal dialogs, every text under a name a
// voice and a braille display read well, each option at the box a click
// selects, the control drawn on top as the one under a point, actions only
// where clicks and keys reach, and the score slots not at all.
#pragma once

class QString;

namespace accessibility {

// Puts the program's own accessible interfaces in place of Qt's, and makes the
// program reachable by a screen reader whenever the accessibility bus is
// there, one started after the program included. Call once the application
// exists and before the first window is built; calling it again does nothing.
void install();

// A text on screen as assistive technology is given it: without the tatweel
// that only draws words out, each run of full stops one ellipsis, and no
// spaces or line breaks at its ends or in runs.
QString spokenText(const QString &shown);

} // namespace accessibility

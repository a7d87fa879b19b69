// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web build adds to the start-up, where a browser lends the program
// neither fonts nor a screen reader's bridge.
#pragma once

namespace web {

// Before the application: no input method, the program having no text to take.
void leaveOutTextInput();
// The faces the windows prefer, carried by the site: before any window looks a face up.
void addCarriedFonts();
// The program's own bridge to the page's screen reader: mirrors the shown
// windows in elements with ARIA roles over the canvas.
void installAccessibilityMirror();

} // namespace web

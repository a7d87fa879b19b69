// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's pictures, built into it as the text they are drawn in.
#pragma once

#include <QCursor>
#include <QIcon>

namespace pictures {

// Icons list their drawn sizes, and give whole multiples of the largest up to
// 256x256 when asked for them, at a high density too.
QIcon programIcon();   // the questionnaire window's and the executable's: drawn 32x32
QIcon smileyIcon();    // the result and instructions windows': drawn 32x32 and 16x16
QCursor arrowCursor(); // the questionnaire and result windows' pointer, 32x32

} // namespace pictures

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's pictures, built into it as resources.
#pragma once

#include <QCursor>
#include <QIcon>

namespace pictures {

QIcon programIcon();   // the questionnaire window's and the executable's: 32x32
QIcon smileyIcon();    // the result and instructions windows': 32x32 and 16x16
QCursor arrowCursor(); // the questionnaire and result windows' pointer, 32x32

} // namespace pictures

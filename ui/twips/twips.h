// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Window geometry is designed in twips, 15 to a pixel at 96 dots per inch;
// Qt's logical pixels keep those proportions on high-density screens too.
#pragma once

#include <QRect>

constexpr int twips(int value)
{
    return value / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

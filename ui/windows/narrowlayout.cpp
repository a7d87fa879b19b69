// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "narrowlayout.h"

#include <algorithm>
#include <cmath>

int narrow::fittingHeight(const QFont &font, textfit::Text text)
{
    // The lines break at the box's width alone: laid out in a box of ample
    // height, the ink's height and its margins are what the text needs.
    constexpr int kAmple = 4000;
    text.box.setHeight(kAmple);
    int height = int(std::ceil(textfit::layout(font, text).ink().height() + 2 * text.margin));
    // The ink comes to rest on whole pixels in the lower box: a pixel or two
    // more may be needed there.
    for (int more = 0; more < 4; ++more, ++height) {
        text.box.setHeight(height);
        if (textfit::layout(font, text).fits())
            break;
    }
    return height;
}

QRect narrow::centred(QSize designed, int width, int y)
{
    const QSize size(std::min(designed.width(), width), std::max(designed.height(), kTapHeight));
    return {(width - size.width()) / 2, y, size.width(), size.height()};
}

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows' narrow geometry shares, for pages narrower than their
// design: the controls stand in one column, each as high as its text needs
// at the size it is read at, and none lower than a finger's tap.
#pragma once

#include "text/textfit.h"

#include <QRect>

class QFont;

namespace narrow {

// The least height of a control a finger taps (WCAG's target size), and the
// room between the column's controls and around them, in pixels.
constexpr int kTapHeight = 44;
constexpr int kMargin = 8;

// The least height of text's box, at the box's width, at which text in font
// fits it whole.
int fittingHeight(const QFont &font, textfit::Text text);

// The least height of widget, at its present width, at which its caption
// fits it in font.
template<typename Widget>
int fittingHeight(const Widget &widget, const QFont &font)
{
    const textfit::Text caption = widget.caption();
    return fittingHeight(font, caption) + widget.height() - int(caption.box.height());
}

// A control of the design's size, no lower than a tap, centred across a column width wide, at y.
QRect centred(QSize designed, int width, int y);

} // namespace narrow

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pushbutton.h"

#include "fonts.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int kPadding = 4;

} // namespace

PushButton::PushButton(const QString &objectName, const QString &text, const QRect &geometry,
                       QWidget *parent)
    : QPushButton(text, parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

QRect PushButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A little room on either side, so that the caption does not touch the bevel.
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this)
        .adjusted(kPadding, 0, -kPadding, 0);
}

void PushButton::setFittingFont(const QFont &font)
{
    setFont(fonts::shrunkToFit(font, text(), captionRect(), captionFlags));
}

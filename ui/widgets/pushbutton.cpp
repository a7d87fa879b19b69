// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pushbutton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kPadding = 4;

} // namespace

PushButton::PushButton(const QString &objectName, const QString &text, const QRect &geometry,
                       QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setAutoDefault(false);
    // Set only now that the button is a PushButton: setting a text may make Qt
    // build the button's accessible interface, and it must be the button's own.
    setText(text);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The whole button as the style draws it, with no text: the bevel, and the
    // focus rectangle where the style draws one around the label (the Windows
    // styles do; Fusion draws its focus frame with the bevel).
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(option.palette.color(QPalette::ButtonText));
    // A caption the window has not fitted with others, or changed since, fits alone.
    textfit::draw(painter, textfit::fitted(font(), {caption()}), caption());
}

textfit::Text PushButton::caption() const
{
    return {text(), captionRect(), captionFlags};
}

QRect PushButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A little room on either side, so that the caption does not touch the bevel.
    return style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
        .adjusted(kPadding, 0, -kPadding, 0);
}

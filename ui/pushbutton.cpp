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

void PushButton::setFittingFont(const QList<PushButton *> &buttons, const QFont &font)
{
    QList<fonts::FittedText> captions;
    for (const PushButton *button : buttons)
        captions.append({button->text(), button->captionRect()});
    const QFont shared = fonts::shrunkToFitAll(font, captions, captionFlags);
    for (PushButton *button : buttons)
        button->setFont(shared);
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

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optionbutton.h"

#include "quiz/catalogue.h"

#include <QStyleOptionButton>
#include <QStylePainter>

OptionButton::OptionButton(const quiz::AnswerOption &option, const QRect &geometry, QWidget *parent)
    : QRadioButton(parent)
    , m_shownCaption(QString::fromUtf8(option.shownCaption()))
{
    setObjectName(QString::fromUtf8(option.name));
    setLayoutDirection(Qt::RightToLeft);
    setGeometry(geometry);
    // Set only now that the button is an OptionButton: setting a text may make
    // Qt build the button's accessible interface, and it must be the option's own.
    setText(QString::fromUtf8(option.caption));
}

QString OptionButton::shownCaption() const
{
    return m_shownCaption;
}

QRect OptionButton::markRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect mark = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    // The style's round mark is drawn within a square of an even side, one
    // pixel above its centre: in the lowest boxes a smaller square keeps it whole.
    const int side = std::min(mark.height(), (height() - 1) & ~1);
    if (side < mark.height())
        mark = QRect(mark.right() + 1 - side, (height() - side) / 2, side, side);
    return mark;
}

QRect OptionButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

textfit::Text OptionButton::caption() const
{
    // The box is the limit: the caption may use every pixel of it.
    return {shownCaption(), captionRect(), captionFlags, 0, m_lineStep};
}

void OptionButton::setLineStep(qreal step)
{
    m_lineStep = step;
    update();
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void OptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton mark = option;
    mark.rect = markRect();
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, mark);

    painter.setPen(option.palette.color(QPalette::WindowText));
    const QRectF ink = textfit::draw(painter, font(), caption());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = ink.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

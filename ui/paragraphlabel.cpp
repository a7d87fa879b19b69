// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paragraphlabel.h"

#include "fonts.h"

#include <QPainter>

ParagraphLabel::ParagraphLabel(Qt::LayoutDirection baseDirection, qreal pointSize, QWidget *parent)
    : QLabel(parent)
    , m_baseDirection(baseDirection)
    , m_pointSize(pointSize)
{
    setObjectName(QStringLiteral("Label1"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    setAutoFillBackground(true);
}

void ParagraphLabel::setTextBottom(int y)
{
    m_textBottom = y;
}

QRect ParagraphLabel::textRect() const
{
    QRect area = contentsRect();
    area.setBottom(std::min(area.bottom(), m_textBottom - 1));
    return area;
}

int ParagraphLabel::textFlags() const
{
    return Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap
           | (m_baseDirection == Qt::LeftToRight ? Qt::TextForceLeftToRight
                                                 : Qt::TextForceRightToLeft);
}

const QFont &ParagraphLabel::designFont() const
{
    if (!m_designFont)
        m_designFont = fonts::traditionalArabicBold(m_pointSize);
    return *m_designFont;
}

QFont ParagraphLabel::fittedFont() const
{
    return fonts::shrunkToFit(designFont(), text(), textRect(), textFlags());
}

void ParagraphLabel::showEvent(QShowEvent *event)
{
    // Once the window has asked to be mapped, the face is looked up and the text
    // fitted while the window manager maps it, rather than after, as it paints.
    // The label's own font then says what it draws in, for whoever asks.
    QMetaObject::invokeMethod(this, &ParagraphLabel::takeFace, Qt::QueuedConnection);
    QLabel::showEvent(event);
}

void ParagraphLabel::takeFace()
{
    setFont(designFont());
    fittedFont();
}

void ParagraphLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(fittedFont());
    painter.drawText(textRect(), textFlags(), text());
}

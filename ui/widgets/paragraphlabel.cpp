// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paragraphlabel.h"

#include <QPainter>

ParagraphLabel::ParagraphLabel(std::function<QFont()> face, QWidget *parent)
    : QLabel(parent)
    , m_face(std::move(face))
{
    setObjectName(QStringLiteral("Label1"));
    setAlignment(Qt::AlignCenter);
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

textfit::Text ParagraphLabel::caption() const
{
    textfit::Text caption{text(), textRect(), textFlags};
    caption.wholeLastLine = true;
    return caption;
}

QFont ParagraphLabel::designFont() const
{
    if (!m_face)
        return font();
    if (!m_designFont)
        m_designFont = m_face();
    return *m_designFont;
}

QFont ParagraphLabel::fittedFont() const
{
    return textfit::fitted(designFont(), {caption()});
}

void ParagraphLabel::showEvent(QShowEvent *event)
{
    // Once the window has asked to be mapped, the face is looked up and the text
    // fitted while the window manager maps it, rather than after, as it paints.
    // The label's own font then says what it draws in, for whoever asks.
    if (m_face)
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
    painter.setPen(palette().color(foregroundRole()));
    textfit::draw(painter, fittedFont(), caption());
}

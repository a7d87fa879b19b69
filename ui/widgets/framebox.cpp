// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framebox.h"

#include "twips/twips.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

// The band above the first option, less the inset the options keep from the sides.
constexpr int kBandHeight = 360, kInset = 120;
// The room the edge leaves on either side of the caption's ink, in pixels.
constexpr int kGap = 2;

} // namespace

FrameBox::FrameBox(const QString &objectName, const QRect &geometry, QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(objectName);
    setLayoutDirection(Qt::RightToLeft);
    setGeometry(geometry);
}

QRect FrameBox::captionRect() const
{
    const QRect band = twipsRect(kInset, 0, 0, kBandHeight);
    return QRect(band.left(), 0, width() - 2 * band.left(), band.height());
}

textfit::Text FrameBox::caption() const
{
    return {title(), captionRect(), captionFlags};
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const textfit::Layout laidOut = textfit::layout(font(), caption());
    // The top edge runs through the middle of the band and breaks for the ink.
    QRegion edge(rect());
    if (!laidOut.ink().isEmpty()) {
        const QRect ink = laidOut.ink().toAlignedRect();
        edge -= QRect(ink.left() - kGap, 0, ink.width() + 2 * kGap, captionRect().height());
    }
    painter.setClipRegion(edge);
    const QRect border = rect().adjusted(0, captionRect().center().y(), 0, 0);
    qDrawShadeRect(&painter, border, palette(), true, 1, 0);
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::WindowText));
    laidOut.draw(painter);
}

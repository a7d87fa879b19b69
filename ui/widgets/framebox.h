// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A question's frame: an etched border whose top edge carries the caption at
// its right end, read right to left. The caption is fitted by its ink to a
// band across the top of the frame, above the first option, and the edge
// breaks where its ink stands; a blank caption leaves the edge whole.
#pragma once

#include "text/textfit.h"

#include <QGroupBox>

class FrameBox : public QGroupBox {
    Q_OBJECT

public:
    FrameBox(const QString &objectName, const QRect &geometry, QWidget *parent);

    // The band the caption is fitted to, and the caption as fitted and drawn there.
    QRect captionRect() const;
    textfit::Text caption() const;
    static constexpr int captionFlags =
        Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextForceRightToLeft;

protected:
    void paintEvent(QPaintEvent *event) override;
};

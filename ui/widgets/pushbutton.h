// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A push button that Enter presses while it holds the focus, as Space does.
// No button of the program is a default or cancel button: Enter acts on the
// focused button only and Esc on none. Its caption is fitted by its ink and
// drawn smaller where it would not fit, never cut.
#pragma once

#include "text/textfit.h"

#include <QPushButton>

class PushButton : public QPushButton {
    Q_OBJECT

public:
    PushButton(const QString &objectName, const QString &text, const QRect &geometry,
               QWidget *parent);

    // The caption, where it is fitted and drawn and how.
    textfit::Text caption() const;
    QRect captionRect() const;
    static constexpr int captionFlags = Qt::AlignCenter | Qt::TextForceRightToLeft;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

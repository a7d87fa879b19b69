// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A push button that Enter presses while it holds the focus, as Space does.
// No button of the program is a default or cancel button: Enter acts on the
// focused button only and Esc on none.
#pragma once

#include <QPushButton>

class PushButton : public QPushButton {
    Q_OBJECT

public:
    PushButton(const QString &objectName, const QString &text, const QRect &geometry,
               QWidget *parent);

    // Sets font on buttons that stand together, or one smaller size of it for
    // all where a caption would not fit its button.
    static void setFittingFont(const QList<PushButton *> &buttons, const QFont &font);
    // Where the caption is fitted, and how it is drawn there.
    QRect captionRect() const;
    static constexpr int captionFlags = Qt::AlignCenter;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

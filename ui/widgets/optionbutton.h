// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An answer option: a radio button whose mark stands at the right edge and whose
// caption, read right to left, wraps onto as many lines as its box needs. The
// caption keeps a trailing line break as part of its text without drawing an
// empty line for it; a caption too long for its box is drawn smaller, never cut.
#pragma once

#include "text/textfit.h"

#include <QRadioButton>

namespace quiz {
struct AnswerOption;
}

class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    // Named and captioned after the option.
    OptionButton(const quiz::AnswerOption &option, const QRect &geometry, QWidget *parent);

    // Where the mark and the caption are drawn, and in what font.
    QRect markRect() const;
    QRect captionRect() const;
    QString shownCaption() const;
    // The caption as it is fitted to its box and drawn there, in the button's font.
    textfit::Text caption() const;
    // The baseline step a caption of two lines or more stands on, shared
    // with the other options.
    void setLineStep(qreal step);
    static constexpr int captionFlags = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter
                                        | Qt::TextWordWrap | Qt::TextForceRightToLeft;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_shownCaption;
    qreal m_lineStep = 0;
};

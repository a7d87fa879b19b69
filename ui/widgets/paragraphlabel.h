// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An opaque label for an Arabic paragraph: word-wrapped, each line centred, the
// block of lines in the middle of the label, and read right to left whatever
// character the text begins or ends with (QLabel would guess the direction from
// the text, and a text that opens with a Latin letter or ends with a full stop
// would put its final mark at the wrong end). Text that would not fit is drawn
// smaller, fitted by its ink, rather than cut, so the paragraph is always read
// to its end. The face is looked up when the text is first drawn or measured:
// the look-up reads the installed fonts, and the window appears first.
#pragma once

#include "text/textfit.h"

#include <QLabel>

#include <functional>
#include <optional>

class ParagraphLabel : public QLabel {
    Q_OBJECT

public:
    // Drawn in face, or in the label's own font where none is given.
    ParagraphLabel(std::function<QFont()> face, QWidget *parent);

    // Keeps the text clear of a control that lies over the label's lowest pixels.
    void setTextBottom(int y);
    QRect textRect() const;
    static constexpr int textFlags =
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextForceRightToLeft;
    textfit::Text caption() const;
    // The font the text is drawn in: the face's own size, or smaller where that would not fit.
    QFont fittedFont() const;
    // The face's own size, or the label's own font where it has no face.
    QFont designFont() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void takeFace();

    std::function<QFont()> m_face;
    mutable std::optional<QFont> m_designFont;
    int m_textBottom = QWIDGETSIZE_MAX;
};

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A bordered, opaque label for a long paragraph: word-wrapped, each line
// centred, starting at the top, with a base reading direction of its own
// (QLabel would guess it from the text). Text that would not fit is drawn
// smaller rather than cut, so the paragraph is always read to its end. The
// text is drawn in the paragraphs' face, looked up when it is first drawn or
// measured: the look-up reads the installed fonts, and the window appears first.
#pragma once

#include <QLabel>

#include <optional>

class ParagraphLabel : public QLabel {
    Q_OBJECT

public:
    ParagraphLabel(Qt::LayoutDirection baseDirection, qreal pointSize, QWidget *parent);

    // Keeps the text clear of a control that lies over the label's lowest pixels.
    void setTextBottom(int y);
    QRect textRect() const;
    int textFlags() const;
    // The font the text is drawn in: the paragraphs' own, or smaller where that would not fit.
    QFont fittedFont() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QFont &designFont() const;
    void takeFace();

    Qt::LayoutDirection m_baseDirection;
    qreal m_pointSize;
    mutable std::optional<QFont> m_designFont;
    int m_textBottom = QWIDGETSIZE_MAX;
};

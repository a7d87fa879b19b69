// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fonts of the windows. The faces they are designed for may be missing; the
// first listed face that has Arabic glyphs stands in, and text that must be read
// whole is shrunk until it fits its box.
#pragma once

#include <QFont>
#include <QRectF>
#include <QStringList>

namespace fonts {

QFont arabicFont(const QStringList &faces, qreal pointSize, bool bold);

// The compact font of the questionnaire window, whose option boxes are 13 pixels high.
QFont questionnaireFont();
// The big captions of the Result and Programmer buttons.
QFont arialBold();
// The paragraphs of the instructions and the verdict.
QFont traditionalArabicBold(qreal pointSize);

// The largest size up to the font's own at which text drawn with flags fits the box.
QFont shrunkToFit(QFont font, const QString &text, const QRectF &box, int flags);

struct FittedText {
    QString text;
    QRectF box;
};

// One size for like texts that stand together: the largest up to the font's own
// at which every text fits its box, so that where one shrinks all shrink with it.
QFont shrunkToFitAll(QFont font, const QList<FittedText> &texts, int flags);

} // namespace fonts

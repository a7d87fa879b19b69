// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRectF>

#include <cstdio>

namespace fonts {
namespace {

constexpr qreal kSmallestSize = 5.0;
constexpr qreal kSizeStep = 0.25;

// A build or install outside the Debian package may lack every font with Arabic
// letters; no text of the windows can then be read, so the program says why, once.
void sayWhenNothingDrawsArabic()
{
    static const bool nothing = [] {
        if (!QFontDatabase::families(QFontDatabase::Arabic).isEmpty())
            return false;
        std::fputs("niromar: no installed font can draw Arabic, so the questions, answers,"
                   " buttons, instructions and results in its windows cannot be read; the Debian"
                   " packages fonts-dejavu-core, fonts-noto-core, fonts-kacst and"
                   " fonts-hosny-amiri provide such fonts\n",
                   stderr);
        return true;
    }();
    Q_UNUSED(nothing);
}

QString firstArabicFace(const QStringList &faces)
{
    for (const QString &face : faces) {
        if (QFontDatabase::writingSystems(face).contains(QFontDatabase::Arabic))
            return face;
    }
    // The desktop's font configuration may still find a face with Arabic letters.
    sayWhenNothingDrawsArabic();
    return faces.last();
}

} // namespace

QFont arabicFont(const QStringList &faces, qreal pointSize, bool bold)
{
    QFont font(firstArabicFace(faces));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont questionnaireFont()
{
    return arabicFont({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic"),
                       QStringLiteral("Tahoma")},
                      7.5, false);
}

QFont arialBold()
{
    return arabicFont({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Noto Sans Arabic")},
                      18, true);
}

QFont traditionalArabicBold(qreal pointSize)
{
    return arabicFont({QStringLiteral("Traditional Arabic"), QStringLiteral("KacstBook"),
                       QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic"),
                       QStringLiteral("DejaVu Sans")},
                      pointSize, true);
}

QFont shrunkToFit(QFont font, const QString &text, const QRectF &box, int flags)
{
    const auto fits = [&](qreal pointSize) {
        font.setPointSizeF(pointSize);
        const QRectF needed = QFontMetricsF(font).boundingRect(box, flags, text);
        return needed.height() <= box.height() && needed.width() <= box.width();
    };
    const qreal designSize = font.pointSizeF();
    if (fits(designSize))
        return font;
    // Halve the range of quarter points between the smallest size, taken
    // whether it fits or not, and the design size, which does not fit: each
    // measurement lays the whole text out anew.
    int fitting = 0;
    int tooLarge = int((designSize - kSmallestSize) / kSizeStep);
    while (tooLarge - fitting > 1) {
        const int middle = (fitting + tooLarge) / 2;
        (fits(kSmallestSize + middle * kSizeStep) ? fitting : tooLarge) = middle;
    }
    font.setPointSizeF(kSmallestSize + fitting * kSizeStep);
    return font;
}

QFont shrunkToFitAll(QFont font, const QList<FittedText> &texts, int flags)
{
    // Each text takes the size on from the ones before it, shrinking it further where it must.
    for (const FittedText &text : texts)
        font = shrunkToFit(font, text.text, text.box, flags);
    return font;
}

} // namespace fonts

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>

#include <algorithm>
#include <cmath>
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
    // Windows draw the same texts in the same boxes at every paint.
    static QHash<QString, qreal> fittedSizes;
    const QString key = QStringLiteral("%1|%2|%3,%4,%5,%6|")
                            .arg(font.key())
                            .arg(flags)
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                        + text;
    if (const auto cached = fittedSizes.constFind(key); cached != fittedSizes.constEnd()) {
        font.setPointSizeF(*cached);
        return font;
    }

    const auto needed = [&](qreal pointSize) {
        font.setPointSizeF(pointSize);
        return QFontMetricsF(font).boundingRect(box, flags, text).size();
    };
    const auto within = [&](const QSizeF &size) {
        return size.height() <= box.height() && size.width() <= box.width();
    };
    const qreal designSize = font.pointSizeF();
    const QSizeF atDesignSize = needed(designSize);
    qreal fittingSize = designSize;
    if (!within(atDesignSize)) {
        // Sizes are quarter points from the smallest, which is taken whether it
        // fits or not, to below the design size. Every size measured builds a
        // font engine and lays the whole text out, so the first guess comes
        // from the overflow: a line shrinks with the size, and a wrapped
        // paragraph's height with its square, as its lines shorten too.
        const int tooLargeStep = int((designSize - kSmallestSize) / kSizeStep);
        qreal scale = 1.0;
        if (atDesignSize.width() > box.width())
            scale = box.width() / atDesignSize.width();
        if (atDesignSize.height() > box.height()) {
            const qreal ratio = box.height() / atDesignSize.height();
            scale = std::min(scale, (flags & Qt::TextWordWrap) ? std::sqrt(ratio) : ratio);
        }
        const int guess = std::clamp(int((designSize * scale - kSmallestSize) / kSizeStep), 0,
                                     std::max(tooLargeStep - 1, 0));
        const auto fits = [&](int step) {
            return within(needed(kSmallestSize + step * kSizeStep));
        };

        // Widen from the guess in doubling steps until the edge is bracketed, then halve.
        int fitting = 0, tooLarge = tooLargeStep;
        if (fits(guess)) {
            fitting = guess;
            for (int step = 1; fitting + step < tooLarge; step *= 2) {
                if (!fits(fitting + step)) {
                    tooLarge = fitting + step;
                    break;
                }
                fitting += step;
            }
        } else {
            tooLarge = guess;
            for (int step = 1; tooLarge - step > fitting; step *= 2) {
                if (fits(tooLarge - step)) {
                    fitting = tooLarge - step;
                    break;
                }
                tooLarge -= step;
            }
        }
        while (tooLarge - fitting > 1) {
            const int middle = (fitting + tooLarge) / 2;
            (fits(middle) ? fitting : tooLarge) = middle;
        }
        fittingSize = kSmallestSize + fitting * kSizeStep;
    }
    fittedSizes.insert(key, fittingSize);
    font.setPointSizeF(fittingSize);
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

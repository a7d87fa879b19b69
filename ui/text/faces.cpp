// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "faces.h"

#include "text/textfit.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace faces {
namespace {

// What the program says of the installed fonts; QT_LOGGING_RULES switches it
// ("niromar.fonts.warning=false" silences it).
Q_LOGGING_CATEGORY(lcFonts, "niromar.fonts", QtWarningMsg)

// Faces made for headings, ornament or the Quran draw running text badly; a
// family whose name holds one of these words is taken only when nothing else
// can draw Arabic.
constexpr QStringView kDisplayWords[] = {u"Art",      u"Decorative", u"Digital", u"Kufi",
                                         u"Nastaliq", u"Pen",        u"Poster",  u"Qurn",
                                         u"Quran",    u"Title",      u"Mono",    u"Emoji"};

bool isTextFace(const QString &family)
{
    const auto inName = [&](QStringView word) {
        return family.contains(word, Qt::CaseInsensitive);
    };
    return !QFontDatabase::isFixedPitch(family)
           && std::none_of(std::begin(kDisplayWords), std::end(kDisplayWords), inName);
}

bool hasRealBold(const QString &family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&](const QString &style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold
               && !QFontDatabase::italic(family, style);
    });
}

// A build or install outside the Debian package may lack every font with Arabic
// letters; no text of the windows can then be read, so the program says why, once.
void sayNothingDrawsArabic()
{
    static const bool said = [] {
        qCWarning(lcFonts, "no installed font can draw Arabic, so the questions, answers,"
                           " buttons, instructions and results in its windows cannot be read;"
                           " the Debian packages fonts-dejavu-core, fonts-hosny-amiri and"
                           " fonts-noto-core provide such fonts");
        return true;
    }();
    Q_UNUSED(said);
}

// The installed faces that can draw Arabic, in the order of preferred, the
// design's own first; where none of them is installed, every other such face.
// Read anew at every call, so that a face added while the program runs counts.
QStringList candidateFaces(const QStringList &preferred)
{
    const QStringList arabic = QFontDatabase::families(QFontDatabase::Arabic);
    if (arabic.isEmpty()) {
        sayNothingDrawsArabic();
        return {preferred.first()};
    }
    QStringList candidates;
    for (const QString &face : preferred) {
        if (arabic.contains(face))
            candidates.append(face);
    }
    if (candidates.isEmpty())
        std::copy_if(arabic.begin(), arabic.end(), std::back_inserter(candidates), isTextFace);
    if (candidates.isEmpty())
        candidates = arabic;
    return candidates;
}

QString chooseFace(const QStringList &preferred, bool bold)
{
    const QStringList candidates = candidateFaces(preferred);
    if (bold) {
        const auto withBold = std::find_if(candidates.begin(), candidates.end(), hasRealBold);
        if (withBold != candidates.end())
            return *withBold;
    }
    return candidates.first();
}

QFont face(const QStringList &preferred, qreal points, bool bold)
{
    QFont font(chooseFace(preferred, bold));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QStringList captionFaces()
{
    return {u"Tahoma"_s, u"DejaVu Sans"_s, u"Noto Sans Arabic"_s};
}

// The desktop's size for dialog text: the captions are drawn at it where their
// boxes allow, and fitted down from it where they do not.
qreal captionSize()
{
    return QGuiApplication::font().pointSizeF();
}

} // namespace

QFont captionFont()
{
    return face(captionFaces(), captionSize(), false);
}

QFont captionFont(const QList<textfit::Text> &captions)
{
    const QStringList preferred = captionFaces();
    const QStringList candidates = candidateFaces(preferred);
    if (candidates.first() == preferred.first())
        return captionFont();
    // The small boxes decide: a face whose letters stand lower with their
    // marks draws the captions larger there.
    QFont best;
    qreal largest = 0;
    for (const QString &family : candidates) {
        QFont font(family);
        font.setPointSizeF(captionSize());
        const qreal size = textfit::fitted(font, captions).pointSizeF();
        if (size > largest) {
            largest = size;
            best = font;
        }
    }
    return best;
}

QFont buttonFont()
{
    return face({u"Arial"_s, u"DejaVu Sans"_s, u"Noto Sans Arabic"_s}, 18, true);
}

QFont paragraphFont(qreal points)
{
    return face({u"Traditional Arabic"_s, u"Noto Naskh Arabic"_s, u"Amiri"_s, u"KacstBook"_s,
                 u"DejaVu Sans"_s, u"Noto Sans Arabic"_s},
                points, true);
}

} // namespace faces

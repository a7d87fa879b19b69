// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "faces.h"

#include "text/textfit.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace faces {
namespace {

// Faces made for headings, ornament or the Quran draw running text badly; a
// family whose name holds one of these words is taken only when nothing else
// can draw Arabic.
const QStringList kDisplayWords = {u"Art"_s,      u"Decorative"_s, u"Digital"_s, u"Kufi"_s,
                                   u"Nastaliq"_s, u"Pen"_s,        u"Poster"_s,  u"Qurn"_s,
                                   u"Quran"_s,    u"Title"_s,      u"Mono"_s,    u"Emoji"_s};

bool isTextFace(const QString &family)
{
    return !QFontDatabase::isFixedPitch(family)
           && std::none_of(kDisplayWords.begin(), kDisplayWords.end(), [&](const QString &word) {
                  return family.contains(word, Qt::CaseInsensitive);
              });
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
        std::fputs("niromar: no installed font can draw Arabic, so the questions, answers,"
                   " buttons, instructions and results in its windows cannot be read; the Debian"
                   " packages fonts-dejavu-core, fonts-hosny-amiri and fonts-noto-core provide such"
                   " fonts\n",
                   stderr);
        return true;
    }();
    Q_UNUSED(said);
}

// The KACST faces (fonts-kacst) for the sans roles, where none of their own
// faces is installed: their faces for running text are KacstBook, which leaves
// gaps inside words, KacstFarsi, a Persian hand, and these.
const QStringList kKacstSans = {u"KacstLetter"_s};

// The installed faces that can draw Arabic, in the order of preferred, the
// design's own first; where none of them is installed, those of lastResort,
// and where none of those either, every other such face. Read anew at every
// call, so that a face added while the program runs counts.
QStringList candidateFaces(const QStringList &preferred, const QStringList &lastResort)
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
    for (const QString &face : lastResort) {
        if (candidates.isEmpty() && arabic.contains(face))
            candidates.append(face);
    }
    if (candidates.isEmpty())
        std::copy_if(arabic.begin(), arabic.end(), std::back_inserter(candidates), isTextFace);
    if (candidates.isEmpty())
        candidates = arabic;
    return candidates;
}

// The widest gap between the inks of a text's glyphs, across the line.
qreal widestGap(const textfit::Layout::Line &line)
{
    QList<QRectF> inks = line.glyphInk;
    std::sort(inks.begin(), inks.end(),
              [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    qreal widest = 0;
    qreal reach = inks.isEmpty() ? 0 : inks.first().right();
    for (const QRectF &ink : std::as_const(inks)) {
        widest = std::max(widest, ink.left() - reach);
        reach = std::max(reach, ink.right());
    }
    return widest;
}

// Each letter that never joins the next (alef, dal, ra, waw) before a letter of
// each shape that begins a word; and two words that end and begin joined, a
// space apart.
const QString kGapProbe = u"ابب\nاحب\nاسب\nاصب\nاطب\nاعب\nافب\nاكب\nالب\nامب\nاهب\n"
                          u"دبب\nدحب\nدسب\nدصب\nدطب\nدعب\nدفب\nدكب\nدلب\nدمب\nدهب\n"
                          u"ربب\nرحب\nرسب\nرصب\nرطب\nرعب\nرفب\nركب\nرلب\nرمب\nرهب\n"
                          u"وبب\nوحب\nوسب\nوصب\nوطب\nوعب\nوفب\nوكب\nولب\nومب\nوهب\nببب ببب"_s;
// A gap inside a word at least this much of the one a space leaves reads as a
// space: in KacstBook "بأصدقائك" reads "بأ صدقائك".
constexpr qreal kWordGap = 0.75;

} // namespace

bool leavesGapsInWords(const QFont &font)
{
    static QHash<QString, bool> known;
    // Measured in the face's own bold, or where it has none, in the face
    // itself: emboldening narrows the gaps, and the ink measured for it is
    // wider than the drawn.
    QFont face = font;
    face.setBold(font.bold() && hasRealBold(font.family()));
    const QString key = face.family() + (face.bold() ? u" bold"_s : QString());
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    const textfit::Layout probe(face, {kGapProbe, {0, 0, 10000, 10000}, Qt::TextForceRightToLeft});
    QList<textfit::Layout::Line> words = probe.lines();
    const qreal space = words.isEmpty() ? 0 : widestGap(words.takeLast());
    const bool gaps =
        std::any_of(words.begin(), words.end(), [&](const textfit::Layout::Line &word) {
            return space > 0 && widestGap(word) >= kWordGap * space;
        });
    known.insert(key, gaps);
    return gaps;
}

namespace {

QFont inFace(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The first candidate that leaves no gaps inside words, of those with a real
// bold first where bold is asked for; the first candidate where every one
// leaves gaps.
QFont face(const QStringList &preferred, const QStringList &lastResort, qreal points, bool bold)
{
    const QStringList candidates = candidateFaces(preferred, lastResort);
    const auto whole = [&](const QString &family) {
        return !leavesGapsInWords(inFace(family, points, bold));
    };
    if (bold) {
        const auto withBold =
            std::find_if(candidates.begin(), candidates.end(), [&](const QString &family) {
                return hasRealBold(family) && whole(family);
            });
        if (withBold != candidates.end())
            return inFace(*withBold, points, bold);
    }
    const auto found = std::find_if(candidates.begin(), candidates.end(), whole);
    return inFace(found != candidates.end() ? *found : candidates.first(), points, bold);
}

const QStringList kCaptionFaces = {u"Tahoma"_s, u"DejaVu Sans"_s, u"Noto Sans Arabic"_s};

// The desktop's size for dialog text: the captions are drawn at it where their
// boxes allow, and fitted down from it where they do not.
qreal captionSize()
{
    return QGuiApplication::font().pointSizeF();
}

} // namespace

QFont captionFont()
{
    return face(kCaptionFaces, kKacstSans, captionSize(), false);
}

QFont captionFont(const QList<textfit::Text> &captions)
{
    const QStringList candidates = candidateFaces(kCaptionFaces, kKacstSans);
    if (candidates.first() == kCaptionFaces.first())
        return captionFont();
    // The small boxes decide: a face whose letters stand lower with their
    // marks draws the captions larger there.
    QFont best = captionFont();
    qreal largest = 0;
    for (const QString &family : candidates) {
        const QFont font = inFace(family, captionSize(), false);
        if (leavesGapsInWords(font))
            continue;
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
    return face({u"Arial"_s, u"DejaVu Sans"_s, u"Noto Sans Arabic"_s}, kKacstSans, 18, true);
}

QFont paragraphFont(qreal points)
{
    return face({u"Traditional Arabic"_s, u"Noto Naskh Arabic"_s, u"Amiri"_s, u"KacstOffice"_s,
                 u"DejaVu Sans"_s, u"Noto Sans Arabic"_s},
                {}, points, true);
}

} // namespace faces

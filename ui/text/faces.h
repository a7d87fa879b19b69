// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces the windows draw their texts in, one function a role. Each role has
// an ordered list of text faces, the one it was designed for first; the first
// installed one that can draw Arabic is taken, one that leaves no gaps inside
// words before one that does, and a face with a real bold before one that
// would only be emboldened where the role is bold; where none of the list is
// there, any installed text face that can draw Arabic. A name the
// font system lacks is never asked for, so it never substitutes a display face.
#pragma once

#include <QFont>
#include <QList>

namespace textfit {
struct Text;
}

namespace faces {

// The questionnaire's sans face at the desktop's dialog size: option captions, frame
// captions, question 7's prompt and the small push buttons.
QFont captionFont();
// The same, for these captions: where the design's own face is missing, the
// installed face at which they all come out largest, at the design size.
QFont captionFont(const QList<textfit::Text> &captions);
// The big bold captions of the Result and Programmer buttons.
QFont buttonFont();
// The bold Naskh face of the instructions and the verdicts.
QFont paragraphFont(qreal points);

// Whether, after a letter that does not join the next, the face leaves a gap
// almost as wide as a space, so that a word reads as two (KacstBook's
// "بأ صدقائك"): its own spacing, not its emboldening. A face with such gaps is
// taken only where every installed candidate has them. Measured once a face.
bool leavesGapsInWords(const QFont &font);

} // namespace faces

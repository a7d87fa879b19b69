// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the verdict for the answers named on the command line ("s1a s2c …"),
// so that tests written in other languages know what the result window must say.

#include "quiz/evaluation.h"
#include "quiz/scoresheet.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    quiz::ScoreSheet sheet;
    for (int i = 1; i < argc; ++i)
        sheet.recordAnswer(argv[i]);
    const quiz::Verdict verdict = quiz::evaluateResult(sheet);
    std::fwrite(verdict.text.data(), 1, verdict.text.size(), stdout);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the verdict for the answers named on the command line ("s1a s2c …"),
// so that tests written in other languages know what the result window must
// say. It answers from the tests' own record of the scores and the bands, not
// from the program: a score or a verdict gone wrong there is then expected
// of no one. The last answer to a question counts, as on the score sheet.

#include "record/content.h"

#include <cstdio>
#include <iterator>

int main(int argc, char *argv[])
{
    int scores[std::size(record::kQuestions) + 1] = {};
    for (int i = 1; i < argc; ++i) {
        for (const record::Option &option : record::kOptions) {
            if (option.name == argv[i])
                scores[option.question] = option.score;
        }
    }
    int total = 0;
    for (const int score : scores)
        total += score;
    const std::string_view text = record::bandFor(total).text;
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

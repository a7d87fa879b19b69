// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the answers on a score sheet into the verdict that the result window shows.
#pragma once

#include <span>
#include <string_view>

namespace quiz {

class ScoreSheet;

struct Verdict {
    std::string_view name; // "V0".."V6"; V0 is the notice that the answers are incomplete
    std::string_view text;

    friend bool operator==(const Verdict &, const Verdict &) = default;
};

// Totals from lowest to highest, both inclusive.
struct ResultBand {
    int lowest;
    int highest;
    Verdict verdict;
};

// The bands in the order they are tested; the last one catches every total below 11.
std::span<const ResultBand> resultBands();

Verdict verdictForTotal(int total);

// Adds n1..n10, stores the sum in tot and returns the verdict for the stored total.
Verdict evaluateResult(ScoreSheet &sheet);

} // namespace quiz

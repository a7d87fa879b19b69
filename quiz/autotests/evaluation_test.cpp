// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/evaluation.h"

#include "quiz/scoresheet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

using quiz::ScoreSheet;

namespace {

// Counts characters rather than bytes in UTF-8 text by skipping continuation bytes, whose top two
// bits are 10. For the two bytes D9 82, D9 & C0 is C0 and is counted, while 82 & C0 is 80 and is
// not, giving one character. The text is assumed to be valid UTF-8; nothing here checks it.
std::size_t codePoints(std::string_view utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

struct TotalCase {
    int total;
    std::string_view verdict;
};

// GoogleTest finds this overload through the parameter's own namespace, so it has to stay beside
// TotalCase. Failures then show the total instead of the raw bytes of the struct.
void PrintTo(const TotalCase &c, std::ostream *os)
{
    *os << c.total;
}

class BandLimits : public testing::TestWithParam<TotalCase> {};

// A set of answers given in order, with the total as the sheet's text shows it. The label also
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct AnswerCase {
    std::string label;
    std::vector<std::string_view> options;
    std::string_view total;
    std::string_view verdict;
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.label;
}

class Answers : public testing::TestWithParam<AnswerCase> {};

} // namespace

TEST_P(BandLimits, PickTheVerdictWithBothEndsInclusive)
{
    EXPECT_EQ(quiz::verdictForTotal(GetParam().total).name, GetParam().verdict);
}

// Takes both ends of each band within 0 to 64, so a limit that moves by one fails: 10 still gives
// V0 and 11 already gives V6.
INSTANTIATE_TEST_SUITE_P(
    Totals, BandLimits,
    testing::Values(TotalCase{0, "V0"}, TotalCase{10, "V0"}, TotalCase{11, "V6"},
                    TotalCase{20, "V6"}, TotalCase{21, "V5"}, TotalCase{30, "V5"},
                    TotalCase{31, "V4"}, TotalCase{40, "V4"}, TotalCase{41, "V3"},
                    TotalCase{50, "V3"}, TotalCase{51, "V2"}, TotalCase{60, "V2"},
                    TotalCase{61, "V1"}, TotalCase{64, "V1"}),
    [](const auto &info) { return "total_" + std::to_string(info.param.total); });

TEST_P(Answers, AreAddedIntoTheTotalAndItsVerdict)
{
    ScoreSheet sheet;
    for (auto option : GetParam().options)
        ASSERT_TRUE(sheet.recordAnswer(option)) << option;
    // Must run before the total is read: recording answers leaves "tot" at "0", and the evaluation
    // fills it in.
    const quiz::Verdict verdict = quiz::evaluateResult(sheet);
    EXPECT_EQ(sheet.slotText("tot"), GetParam().total);
    EXPECT_EQ(verdict.name, GetParam().verdict);
    EXPECT_EQ(verdict, quiz::verdictForTotal(std::stoi(std::string(GetParam().total))));
}

// The cases "sixty" and "sixty_one" differ only in question 10, where s10b scores 2 and s10c
// scores 3, which puts them on either side of the limit between V2 and V1. In the last case the
// second answer of each pair replaces the first: 2 + 1 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(
    Sheets, Answers,
    testing::Values(
        AnswerCase{"nothing", {}, "0", "V0"}, AnswerCase{"only_black", {"s8b"}, "7", "V0"},
        AnswerCase{"three_of_ten", {"s1c", "s2c", "s3d"}, "20", "V6"},
        AnswerCase{"all_lowest",
                   {"s1a", "s2e", "s3b", "s4d", "s5c", "s6c", "s7b", "s8g", "s9e", "s10f"},
                   "16",
                   "V6"},
        AnswerCase{"all_highest",
                   {"s1c", "s2c", "s3d", "s4b", "s5a", "s6a", "s7a", "s8b", "s9a", "s10e"},
                   "64",
                   "V1"},
        AnswerCase{"sixty",
                   {"s1c", "s2c", "s3d", "s4b", "s5a", "s6a", "s7a", "s8b", "s9a", "s10b"},
                   "60",
                   "V2"},
        AnswerCase{"sixty_one",
                   {"s1c", "s2c", "s3d", "s4b", "s5a", "s6a", "s7a", "s8b", "s9a", "s10c"},
                   "61",
                   "V1"},
        AnswerCase{
            "changed_answers_count_once", {"s1c", "s1a", "s2c", "s2e", "s3d", "s3b"}, "5", "V0"}),
    [](const auto &info) { return info.param.label; });

TEST(Evaluation, RepeatingItChangesNothing)
{
    ScoreSheet sheet;
    for (auto option : {"s1b", "s2a", "s3c", "s4a", "s5d", "s6b", "s7c", "s8c", "s9c", "s10a"})
        sheet.recordAnswer(option);
    const auto first = quiz::evaluateResult(sheet);
    EXPECT_EQ(sheet.slotText("tot"), "45");
    // A sum that took in the "tot" slot along with the answers would come to 90 here, 45 + 45, and
    // change the verdict.
    EXPECT_EQ(quiz::evaluateResult(sheet), first);
    EXPECT_EQ(sheet.slotText("tot"), "45");
    EXPECT_EQ(first.name, "V3");
}

TEST(Evaluation, VerdictTextsHaveTheirFullLength)
{
    struct Length {
        std::string_view verdict;
        std::size_t characters;
    };
    // Listed in the order of the bands, highest first and V0 last, because the loop below pairs
    // the two by position. Editing a verdict's text means updating its length here.
    const std::vector<Length> lengths{{"V1", 225}, {"V2", 318}, {"V3", 183}, {"V4", 347},
                                      {"V5", 307}, {"V6", 332}, {"V0", 23}};
    const auto bands = quiz::resultBands();
    ASSERT_EQ(bands.size(), lengths.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].verdict.name, lengths[i].verdict);
        EXPECT_EQ(codePoints(bands[i].verdict.text), lengths[i].characters) << lengths[i].verdict;
    }
}

// Tested from the highest down, the bands meet without a gap or an overlap, from
// the largest int to the smallest, so that every total has exactly one verdict.
TEST(Evaluation, TheBandsCoverEveryTotalOnce)
{
    const auto bands = quiz::resultBands();
    // front() and back() need at least one band, so an empty list ends the test here.
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().highest, std::numeric_limits<int>::max());
    EXPECT_EQ(bands.back().lowest, std::numeric_limits<int>::min());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // A band with its ends swapped would hold no total at all, even if it met its neighbours.
        EXPECT_LE(bands[i].lowest, bands[i].highest) << bands[i].verdict.name;
        if (i + 1 < bands.size()) {
            // For V1 and V2 this reads 61 == 60 + 1. The first band's highest is never used on the
            // right, where adding 1 to the largest int would overflow.
            EXPECT_EQ(bands[i].lowest, bands[i + 1].highest + 1) << bands[i].verdict.name;
        }
    }
}

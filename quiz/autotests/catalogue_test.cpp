// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

using quiz::AnswerOption;
using quiz::Question;
using quiz::QuestionCatalogue;

namespace {

// Collects the names of the catalogue's options that satisfy predicate, across all questions. The
// result is a sorted set of copied strings, so callers compare it with an expected set without
// regard to catalogue order. The parameter is a plain function pointer: a lambda passed here must
// capture nothing, or it will not convert.
std::set<std::string> optionNamesWhere(bool (*predicate)(const AnswerOption &))
{
    std::set<std::string> names;
    for (const Question &q : QuestionCatalogue::questions())
        for (const AnswerOption &o : q.options)
            if (predicate(o))
                names.emplace(o.name);
    return names;
}

} // namespace

TEST(Catalogue, QuestionsAreNumberedAndNamedInOrder)
{
    // One count for each question, in order. Adding or removing an option means changing its entry
    // here as well as the totals and the record the other tests hold.
    const std::vector<std::size_t> optionCounts{3, 5, 5, 4, 4, 3, 3, 7, 5, 6};
    const auto questions = QuestionCatalogue::questions();
    ASSERT_EQ(questions.size(), optionCounts.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Question &q = questions[i];
        const std::string number = std::to_string(i + 1);
        SCOPED_TRACE(number);
        EXPECT_EQ(q.number, int(i + 1));
        EXPECT_EQ(q.frameName, "s" + number);
        EXPECT_EQ(q.scoreSlot, "n" + number);
        EXPECT_FALSE(q.prompt.empty());
        // Stops the test on a wrong count, since the loop below derives each expected name from
        // the option's position.
        ASSERT_EQ(q.options.size(), optionCounts[i]);
        // Option names are the frame's name plus a letter counted from a: in question 10, k = 4
        // gives "s10e". The cast keeps the sum a character, which can be appended to the string.
        for (std::size_t k = 0; k < q.options.size(); ++k)
            EXPECT_EQ(q.options[k].name, "s" + number + char('a' + k));
    }
}

// Distinct scores within a question mean that changing an answer to another option of that
// question also changes its slot.
TEST(Catalogue, ScoresLieInRangeAndNeverRepeatWithinAQuestion)
{
    for (const Question &q : QuestionCatalogue::questions()) {
        std::set<int> seen;
        for (const AnswerOption &o : q.options) {
            EXPECT_GE(o.score, 1) << o.name;
            EXPECT_LE(o.score, 7) << o.name;
            // insert() reports false in second when the score was already in the set, which is how
            // a repeat shows up.
            EXPECT_TRUE(seen.insert(o.score).second) << o.name << " repeats a score";
        }
    }
    EXPECT_EQ(optionNamesWhere([](const AnswerOption &o) { return o.score == 7; }),
              (std::set<std::string>{"s2c", "s3d", "s8b", "s9a"}));
}

// Adds up the lowest and the highest score of each question. Four questions reach 7 and the other
// six stop at 6, so the top is 4 x 7 + 6 x 6 = 64.
TEST(Catalogue, AnsweringEveryQuestionTotalsSixteenToSixtyFour)
{
    int lowest = 0, highest = 0;
    for (const Question &q : QuestionCatalogue::questions()) {
        // Compares the options by score alone and returns the two options themselves, hence
        // min.score below. The range must not be empty.
        const auto [min, max] = std::ranges::minmax(q.options, {}, &AnswerOption::score);
        lowest += min.score;
        highest += max.score;
    }
    EXPECT_EQ(lowest, 16);
    EXPECT_EQ(highest, 64);
}

TEST(Catalogue, ExactlyNineCaptionsEndInALineBreak)
{
    // The names are exact, so a break lost from one caption and gained by another fails even
    // though the count stays nine.
    EXPECT_EQ(optionNamesWhere([](const AnswerOption &o) { return o.endsWithLineBreak(); }),
              (std::set<std::string>{"s1a", "s1b", "s7a", "s8e", "s10a", "s10b", "s10c", "s10d",
                                     "s10e"}));
    // No other control character hides anywhere in a caption.
    EXPECT_TRUE(optionNamesWhere([](const AnswerOption &o) {
                    return o.shownCaption().find_first_of("\r\n\t") != std::string_view::npos;
                }).empty());
}

TEST(Catalogue, SpacesThatAreEasilyLostArePreserved)
{
    EXPECT_TRUE(QuestionCatalogue::option("s8f")->caption.ends_with(" "));
    EXPECT_TRUE(QuestionCatalogue::option("s10f")->caption.ends_with(" "));
    EXPECT_TRUE(QuestionCatalogue::option("s8e")->caption.ends_with(" \r\n"));
    // Only the line break goes from what is shown: the space before it stays.
    EXPECT_EQ(QuestionCatalogue::option("s8e")->shownCaption().size(),
              QuestionCatalogue::option("s8e")->caption.size() - 2);
    EXPECT_TRUE(QuestionCatalogue::option("s8e")->shownCaption().ends_with(" "));
    EXPECT_EQ(QuestionCatalogue::option("s8f")->shownCaption(),
              QuestionCatalogue::option("s8f")->caption);
    // Doubled spaces inside a text count as content too; tidying them away in the catalogue breaks
    // these two checks.
    EXPECT_NE(QuestionCatalogue::option("s3e")->caption.find("  "), std::string_view::npos);
    EXPECT_NE(QuestionCatalogue::question(5)->prompt.find("  "), std::string_view::npos);
}

TEST(Catalogue, QuestionSevenShowsItsPromptOutsideTheFrameCaption)
{
    for (const Question &q : QuestionCatalogue::questions()) {
        if (q.number == 7) {
            // The frame of question 7 is captioned with sixty spaces, so code that wants the
            // question's wording must read prompt, not frameCaption.
            EXPECT_EQ(q.frameCaption, std::string(60, ' '));
            EXPECT_NE(q.prompt, q.frameCaption);
        } else {
            EXPECT_EQ(q.frameCaption, q.prompt) << q.number;
        }
    }
}

TEST(Catalogue, LookupsFindEveryNameAndRejectTheRest)
{
    for (const Question &q : QuestionCatalogue::questions()) {
        // Pointers are compared, not contents: a lookup has to return the catalogue's own entry,
        // and the overloads by number and by frame name must agree on it.
        EXPECT_EQ(QuestionCatalogue::question(q.number), &q);
        EXPECT_EQ(QuestionCatalogue::question(q.frameName), &q);
        for (const AnswerOption &o : q.options) {
            EXPECT_EQ(QuestionCatalogue::option(o.name), &o);
            EXPECT_EQ(QuestionCatalogue::questionOf(o.name), &q);
            EXPECT_EQ(QuestionCatalogue::questionOf(o), &q) << o.name;
        }
    }
    // An entry is the catalogue's by where it is, not by what it holds.
    const AnswerOption copy = *QuestionCatalogue::option("s3b");
    EXPECT_EQ(QuestionCatalogue::questionOf(copy), nullptr);
    for (int number : {-1, 0, 11, 1000})
        EXPECT_EQ(QuestionCatalogue::question(number), nullptr) << number;
    // Names match whole and case-sensitively: "s01" is not read as question 1, and neither a
    // capital nor a trailing space is forgiven.
    for (std::string_view name : {"", "s", "s0", "s11", "S1", "n1", "s1 ", "s01"})
        EXPECT_EQ(QuestionCatalogue::question(name), nullptr) << name;
    // "s1d" is one letter past question 1's three options, and "s8h" one past question 8's seven.
    for (std::string_view name : {"", "s1", "s1d", "s8h", "s11a", "S3B", "s3b ", "n3"}) {
        EXPECT_EQ(QuestionCatalogue::option(name), nullptr) << name;
        EXPECT_EQ(QuestionCatalogue::questionOf(name), nullptr) << name;
    }
}

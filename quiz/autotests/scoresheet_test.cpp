// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/scoresheet.h"

#include "quiz/evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using quiz::ScoreSheet;

namespace {

// A sheet that remembers every slot write it reports.
class ScoreSheetTest : public testing::Test {
protected:
    // Runs before each test on a new fixture, so the sheet starts at zero and the list starts
    // empty. The listener is told the slot's index, which slotNames turns into a name; at() throws
    // if the index is out of range. Name and text are copied into strings, so writes does not
    // depend on the views it was handed.
    void SetUp() override
    {
        sheet.setSlotListener([this](std::size_t slot, std::string_view text) {
            writes.emplace_back(ScoreSheet::slotNames.at(slot), text);
        });
    }

    using Write = std::pair<std::string, std::string>;
    ScoreSheet sheet;
    std::vector<Write> writes;
};

} // namespace

TEST_F(ScoreSheetTest, EverySlotStartsAtZero)
{
    // The names include "tot", so the total is checked along with the ten question slots.
    for (auto slot : ScoreSheet::slotNames) {
        EXPECT_EQ(sheet.slotText(slot), "0") << slot;
        EXPECT_EQ(sheet.slotValue(slot), 0) << slot;
    }
}

TEST_F(ScoreSheetTest, AnAnswerWritesOnlyItsQuestionsSlot)
{
    EXPECT_TRUE(sheet.recordAnswer("s8b"));
    // Comparing the whole list also rules out extra reports, such as a write to the total.
    EXPECT_EQ(writes, (std::vector<Write>{{"n8", "7"}}));
    for (auto slot : ScoreSheet::slotNames)
        EXPECT_EQ(sheet.slotValue(slot), slot == "n8" ? 7 : 0) << slot;
}

TEST_F(ScoreSheetTest, EveryQuestionHasASlotOfItsOwn)
{
    std::vector<std::string_view> written;
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        // Drops the previous question's write, so that exactly one is expected each time round.
        writes.clear();
        EXPECT_TRUE(sheet.recordAnswer(question.options.front().name));
        ASSERT_EQ(writes.size(), 1u) << question.frameName;
        EXPECT_EQ(writes.front().first, question.scoreSlot);
        EXPECT_NE(question.scoreSlot, "tot");
        written.push_back(question.scoreSlot);
    }
    // adjacent_find sees only neighbouring duplicates, so the names are sorted first to bring
    // equal ones together.
    std::ranges::sort(written);
    EXPECT_EQ(std::ranges::adjacent_find(written), written.end());
}

// A new choice replaces the old score instead of adding to it: s3b then s3d leaves 7, not 2 + 7 =
// 9, and going back to s3b leaves 2. Question 1's slot and the total stay as they were throughout.
TEST_F(ScoreSheetTest, TheLastChoiceForAQuestionWins)
{
    sheet.recordAnswer("s1a");
    sheet.recordAnswer("s3b");
    sheet.recordAnswer("s3d");
    EXPECT_EQ(sheet.slotText("n3"), "7");
    sheet.recordAnswer("s3d");
    EXPECT_EQ(sheet.slotText("n3"), "7");
    sheet.recordAnswer("s3b");
    EXPECT_EQ(sheet.slotText("n3"), "2");
    EXPECT_EQ(sheet.slotText("n1"), "2");
    EXPECT_EQ(sheet.slotText("tot"), "0");
}

// "s10e" begins with "s1", so matching on a prefix would put its 6 in question 1's slot.
TEST_F(ScoreSheetTest, TheTenthQuestionIsNotMistakenForTheFirst)
{
    sheet.recordAnswer("s10e");
    EXPECT_EQ(sheet.slotValue("n10"), 6);
    EXPECT_EQ(sheet.slotValue("n1"), 0);
}

TEST_F(ScoreSheetTest, UnknownNamesChangeNothing)
{
    // Gives the slot a value other than its starting 0, so that a rejected name which cleared it
    // would be noticed. The write this causes is then dropped from the list.
    sheet.recordAnswer("s2c");
    writes.clear();
    // Includes near misses: a frame's name, a letter past question 2's five options, slot names,
    // and a valid name with a newline after it.
    for (std::string_view name : {"", "s2", "s2f", "s11a", "S2C", "n2", "tot", "s2c\n"})
        EXPECT_FALSE(sheet.recordAnswer(name)) << name;
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(sheet.slotValue("n2"), 7);
    for (std::string_view slot : {"", "n0", "n11", "N1", "total", "s1"}) {
        // An unknown slot gives nullopt, which callers can tell apart from a real slot still at
        // "0".
        EXPECT_EQ(sheet.slotText(slot), std::nullopt) << slot;
        EXPECT_EQ(sheet.slotValue(slot), std::nullopt) << slot;
    }
}

TEST_F(ScoreSheetTest, OnlyTheEvaluationWritesTheTotal)
{
    for (auto option : {"s1c", "s2c", "s3d", "s4b", "s5a"})
        sheet.recordAnswer(option);
    EXPECT_EQ(sheet.slotText("tot"), "0");
    writes.clear();
    quiz::evaluateResult(sheet);
    // The scores are 6 + 7 + 7 + 6 + 6 = 32. A single write shows that the evaluation reads the
    // question slots without writing them again.
    EXPECT_EQ(writes, (std::vector<Write>{{"tot", "32"}}));
}

// The program records an answer by the option's catalogue entry: it writes what
// the option's name writes, and an option that is not the catalogue's own, even
// one equal to it, writes nothing.
TEST_F(ScoreSheetTest, AnOptionsEntryRecordsAsItsNameDoes)
{
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        for (const quiz::AnswerOption &option : question.options) {
            // The sheet used by name is new for each option while the fixture's carries on through
            // the loop. Their writes still match because a slot takes the option's own score,
            // whatever it held before.
            ScoreSheet byName;
            std::vector<Write> writesByName;
            byName.setSlotListener([&writesByName](std::size_t slot, std::string_view text) {
                writesByName.emplace_back(ScoreSheet::slotNames.at(slot), text);
            });
            writes.clear();
            EXPECT_TRUE(sheet.recordAnswer(option)) << option.name;
            EXPECT_TRUE(byName.recordAnswer(option.name)) << option.name;
            EXPECT_EQ(writes, writesByName) << option.name;
        }
    }
    writes.clear();
    const quiz::AnswerOption copy = *quiz::QuestionCatalogue::option("s8b");
    // The copy holds the same name and score but lies outside the catalogue, so it is refused and
    // the listener hears nothing.
    EXPECT_FALSE(sheet.recordAnswer(copy));
    EXPECT_TRUE(writes.empty());
}

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue and the evaluation against the tests' own record of the
// content (record/content.h): every text character for character, every score,
// and the verdict for every total a questionnaire can reach.

#include "quiz/catalogue.h"
#include "quiz/evaluation.h"
#include "quiz/scoresheet.h"
#include "record/content.h"

#include <gtest/gtest.h>

#include <string>

using quiz::QuestionCatalogue;

namespace {

// A caption as the catalogue holds it, its line break included.
std::string recordedCaption(const record::Option &option)
{
    // The record keeps the line break as a flag apart from the caption, so the two characters are
    // put back before comparing with the catalogue's text.
    return std::string(option.caption) + (option.lineBreak ? "\r\n" : "");
}

} // namespace

TEST(Record, EveryQuestionHasItsPromptAndFrameCaption)
{
    // The loop walks the record, so a question found only in the catalogue would go unnoticed
    // without this comparison of the counts.
    ASSERT_EQ(QuestionCatalogue::questions().size(), std::size(record::kQuestions));
    for (const record::Question &recorded : record::kQuestions) {
        SCOPED_TRACE(recorded.frame);
        const quiz::Question *question = QuestionCatalogue::question(recorded.number);
        // Ends the test when the number is unknown, as the checks below read through the pointer.
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->frameName, recorded.frame);
        EXPECT_EQ(question->prompt, recorded.prompt);
        EXPECT_EQ(question->frameCaption, recorded.frameCaption);
    }
}

TEST(Record, EveryOptionHasItsCaptionAndScoreInItsPlace)
{
    std::size_t options = 0;
    // The catalogue nests its options in questions while the record is one flat list, so they are
    // summed before the counts can be compared.
    for (const quiz::Question &question : QuestionCatalogue::questions())
        options += question.options.size();
    EXPECT_EQ(options, std::size(record::kOptions));
    // The record lists each question's options from the top of its frame down.
    std::size_t place = 0;
    // Starts at a number no question has, so the first recorded option counts as the start of a
    // new question.
    int question = 0;
    for (const record::Option &recorded : record::kOptions) {
        SCOPED_TRACE(recorded.name);
        // Rebuilds the option's position from the flat list: it goes up while the question stays
        // the same and returns to 0 when it changes. Question 1's three options get 0, 1 and 2,
        // then question 2 starts at 0 again. This needs each question's options to stand together
        // in the record.
        place = recorded.question == question ? place + 1 : 0;
        question = recorded.question;
        const auto &catalogued = QuestionCatalogue::question(question)->options;
        // Keeps the indexing below within the question's options when the record lists more of
        // them than the catalogue does.
        ASSERT_LT(place, catalogued.size());
        EXPECT_EQ(catalogued[place].name, recorded.name);
        EXPECT_EQ(catalogued[place].caption, recordedCaption(recorded));
        EXPECT_EQ(catalogued[place].endsWithLineBreak(), recorded.lineBreak);
        EXPECT_EQ(catalogued[place].score, recorded.score);
    }
}

TEST(Record, AnsweringAnOptionRecordsItsScore)
{
    for (const record::Option &recorded : record::kOptions) {
        // A new sheet for each option leaves the other slots at 0, so the total must equal this
        // one score.
        quiz::ScoreSheet sheet;
        ASSERT_TRUE(sheet.recordAnswer(recorded.name)) << recorded.name;
        const std::string slot = "n" + std::to_string(recorded.question);
        // An unknown slot gives an empty optional, which equals no score, so a wrong slot name
        // fails here rather than passing for 0.
        EXPECT_EQ(sheet.slotValue(slot), recorded.score) << recorded.name;
        const quiz::Verdict verdict = quiz::evaluateResult(sheet);
        EXPECT_EQ(sheet.slotValue("tot"), recorded.score) << recorded.name;
        EXPECT_EQ(verdict.text, record::bandFor(recorded.score).text) << recorded.name;
    }
}

TEST(Record, EveryTotalGetsTheVerdictOfItsBand)
{
    // Runs from 0, nothing answered, to 64, the highest option chosen in all ten questions.
    for (int total = 0; total <= 64; ++total) {
        const record::Band &band = record::bandFor(total);
        const quiz::Verdict verdict = quiz::verdictForTotal(total);
        EXPECT_EQ(verdict.name, band.verdict) << total;
        EXPECT_EQ(verdict.text, band.text) << total;
    }
}

TEST(Record, TheBandsHoldTheRecordedTextsInOrder)
{
    const auto bands = quiz::resultBands();
    // Must hold before the loop, which uses one index for both lists. Comparing by position also
    // pins the order of the bands, not just their contents.
    ASSERT_EQ(bands.size(), std::size(record::kBands));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(record::kBands[i].verdict);
        EXPECT_EQ(bands[i].verdict.name, record::kBands[i].verdict);
        EXPECT_EQ(bands[i].verdict.text, record::kBands[i].text);
    }
}

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"

#include <algorithm>

namespace quiz {

// Takes the question's own number, counted from 1, so 10 is the last one accepted and both 0 and
// 11 give nullptr.
const Question *QuestionCatalogue::question(int number)
{
    // Tested while still signed: cast first, a number of 0 would wrap round to a huge index.
    if (number < 1 || number > int(questionCount))
        return nullptr;
    return &content::questions[std::size_t(number - 1)];
}

const Question *QuestionCatalogue::question(std::string_view frameName)
{
    const auto it = std::find_if(content::questions.begin(), content::questions.end(),
                                 [frameName](const Question &question) {
        return question.frameName == frameName;
    });
    return it == content::questions.end() ? nullptr : &*it;
}

// Searches question by question and stops at the first match. Names cannot repeat, since each
// starts with its own question's frame name and ends in its own letter.
const AnswerOption *QuestionCatalogue::option(std::string_view name)
{
    for (const Question &question : content::questions) {
        const auto it =
            std::find_if(question.options.begin(), question.options.end(),
                         [name](const AnswerOption &option) { return option.name == name; });
        if (it != question.options.end())
            return &*it;
    }
    return nullptr;
}

const Question *QuestionCatalogue::questionOf(std::string_view optionName)
{
    const AnswerOption *found = option(optionName);
    return found ? questionOf(*found) : nullptr;
}

// Compares addresses, not names or scores, so a copy of a catalogue entry gives nullptr even when
// its fields are equal.
const Question *QuestionCatalogue::questionOf(const AnswerOption &option)
{
    const auto holds = [&option](const Question &question) {
        return std::any_of(question.options.begin(), question.options.end(),
                           [&option](const AnswerOption &own) { return &own == &option; });
    };
    const auto it = std::find_if(content::questions.begin(), content::questions.end(), holds);
    return it == content::questions.end() ? nullptr : &*it;
}

} // namespace quiz

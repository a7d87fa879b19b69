// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The questionnaire's fixed content: ten questions, their answer options and
// the score each option records. Constant data; nothing changes it at run time.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quiz {

struct AnswerOption {
    // A caption may end in a line break, which belongs to the caption but adds
    // no line of its own to what is shown.
    static constexpr std::string_view lineBreak = "\r\n";

    std::string_view name;    // frame name plus a letter from 'a': "s3b"
    std::string_view caption; // a trailing line break included
    int score;                // 1..7

    bool endsWithLineBreak() const { return caption.ends_with(lineBreak); }
    // The caption less its trailing line break: the lines that are shown.
    std::string_view shownCaption() const
    {
        return caption.substr(0, caption.size() - (endsWithLineBreak() ? lineBreak.size() : 0));
    }
};

struct Question {
    int number;                 // 1..10
    std::string_view frameName; // "s1".."s10"
    std::string_view scoreSlot; // "n1".."n10"
    std::string_view prompt;
    std::string_view frameCaption; // the prompt, except for question 7 (see catalogue.cpp)
    std::span<const AnswerOption> options;
};

class QuestionCatalogue {
public:
    static constexpr std::size_t questionCount = 10;

    static std::span<const Question> questions();

    // Look-ups return nullptr for anything that is not in the catalogue.
    static const Question *question(int number);
    static const Question *question(std::string_view frameName);
    static const AnswerOption *option(std::string_view name);
    static const Question *questionOf(std::string_view optionName);
};

} // namespace quiz

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The questionnaire's fixed content: ten questions, each with its answer options
// and the score each option records. Constant data that the compiler sees whole,
// so that what is built from it can be checked against it as it compiles.
#pragma once

#include <array>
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

    constexpr bool endsWithLineBreak() const { return caption.ends_with(lineBreak); }
    // The caption less its trailing line break: the lines that are shown.
    constexpr std::string_view shownCaption() const
    {
        return caption.substr(0, caption.size() - (endsWithLineBreak() ? lineBreak.size() : 0));
    }
};

struct Question {
    int number;                 // 1..10
    std::string_view frameName; // "s1".."s10"
    std::string_view scoreSlot; // "n1".."n10", the score sheet's slot for its answer
    std::string_view prompt;
    std::span<const AnswerOption> options; // from the top of the frame down
    std::string_view frameCaption;         // the prompt, except for question 7 (below)

    constexpr Question(int number, std::string_view frameName, std::string_view scoreSlot,
                       std::string_view prompt, std::span<const AnswerOption> options,
                       std::string_view frameCaption = {})
        : number(number)
        , frameName(frameName)
        , scoreSlot(scoreSlot)
        , prompt(prompt)
        , options(options)
        , frameCaption(frameCaption.empty() ? prompt : frameCaption)
    {
    }
};

namespace content {

// clang-format off
inline constexpr AnswerOption question1[] = {
    {"s1a", "في الصباح \r\n", 2},
    {"s1b", "خلال فترة الظهر وبداية فترة المساء \r\n", 4},
    {"s1c", "في فترة المتأخرة من الليل", 6},
};
inline constexpr AnswerOption question2[] = {
    {"s2a", "على نحو سريع مع خطوات طويلة", 6},
    {"s2b", "على نحو سريع مع خطوات سريعة وقصيرة", 4},
    {"s2c", "بسرعة قليلة والرأس مرتفع ترى العالم إلى الأمام", 7},
    {"s2d", "بسرعة قليلة والرأس منخفض", 2},
    {"s2e", "بطيء جداً", 1},
};
inline constexpr AnswerOption question3[] = {
    {"s3a", "تقف ذراعك مثني حولك", 4},
    {"s3b", "يداك تكون متصافحتان", 2},
    {"s3c", "تكون إحدى أو كلتا اليدان حول وركك", 5},
    {"s3d", "تمسك أو تدفع من تتحدث إليه", 7},
    {"s3e", "تلعب بأذنك أو تلعب بذقنك  أو تلعب بشعرك", 6},
};
inline constexpr AnswerOption question4[] = {
    {"s4a", "ركبتك منحني مع رجلك جنب إلى جنب", 4},
    {"s4b", "رجلك تشكل تقاطع", 6},
    {"s4c", "رجلك تكون ممدة أو ممدودة بشكل مستقيم", 2},
    {"s4d", "إحدى رجليك ملتفة أو مطوية تحتك", 1},
};
inline constexpr AnswerOption question5[] = {
    {"s5a", "تضحك ضحكة كبيرة من خاطر", 6},
    {"s5b", "تضحك لكن ليس بصوت عالي", 4},
    {"s5c", "تضحك بينك وبين نفسك بصوت خافت", 3},
    {"s5d", "ابتسامه خجولة", 5},
};
inline constexpr AnswerOption question6[] = {
    {"s6a", "تدخل بشكل قوي حتى ينتبه لك الآخرين", 6},
    {"s6b", "تدخل بشكل هادئ وتبحث عن أي شخص تعرفه", 4},
    {"s6c", "تدخل بطريقه هادئ جداً وتحاول أن يلاحظك الحاضرين", 2},
};
inline constexpr AnswerOption question7[] = {
    {"s7a", "ترحب بوقت للراحة \r\n", 6},
    {"s7b", "تشعر بغضب كبير", 2},
    {"s7c", "يكون شعورك مختلط بين الحالتين", 4},
};
inline constexpr AnswerOption question8[] = {
    {"s8a", "الأحمر والبرتقالي", 6},
    {"s8b", "الأسود", 7},
    {"s8c", "الأصفر أو الأزرق الفاتح", 5},
    {"s8d", "الأخضر", 4},
    {"s8e", "الأزرق القاتم أو البنفسج \r\n", 3},
    {"s8f", "الأبيض ", 2},
    {"s8g", "البني أو الرمادي", 1},
};
inline constexpr AnswerOption question9[] = {
    {"s9a", "تستلقي ممد على ظهرك", 7},
    {"s9b", "تستلقي على وجهك وبطنك", 6},
    {"s9c", "تستلقي على طرف واحد ، منطوي", 4},
    {"s9d", "تضع إحدى يديك تحت رأسك", 2},
    {"s9e", "تستلقي ورأسك مغطى", 1},
};
inline constexpr AnswerOption question10[] = {
    {"s10a", "تحلم انك تقع \r\n", 4},
    {"s10b", "تعارك أو تقاوم \r\n", 2},
    {"s10c", "تبحث عن شخص أو عن شيء \r\n", 3},
    {"s10d", "تطير أو تعوم \r\n", 5},
    {"s10e", "غالباً ما تحلم \r\n", 6},
    {"s10f", "أحلامك دائماً سعيدة ", 1},
};
// clang-format on

// Question 7's frame shows no prompt in its border: its caption is 60 spaces and
// the prompt stands in a label inside the frame.
inline constexpr std::string_view sixtySpaces =
    "                                                            ";
static_assert(sixtySpaces.size() == 60);

inline constexpr std::array<Question, 10> questions{{
    {1, "s1", "n1", "متى تشعر بكامل نشاطك؟", question1},
    {2, "s2", "n2", "أنت عادة تمشي ؟", question2},
    {3, "s3", "n3", "عندما تتحدث إلى الناس؟", question3},
    {4, "s4", "n4", "عندما تكون مرتاحاً تجلس و....؟", question4},
    {5, "s5", "n5", "عندما  يكون شيء يضحك يكون رد فعلك", question5},
    {6, "s6", "n6", "عندما تذهب إلى حفلة أو اجتماع فأنت", question6},
    {7, "s7", "n7", "أنت متعب من العمل وتبذل كل جهدك في العمل وازعجك أو قاطعك أحدهم فهل", question7,
     sixtySpaces},
    {8, "s8", "n8", "أي من الألوان التالية تفضل اكثر ؟", question8},
    {9, "s9", "n9", "كيف تنام بالليل على السرير ؟", question9},
    {10, "s10", "n10", "أحيانا تحلم انك ....؟", question10},
}};

} // namespace content

class QuestionCatalogue {
public:
    static constexpr std::size_t questionCount = content::questions.size();
    static constexpr std::size_t optionCount = [] {
        std::size_t count = 0;
        for (const Question &question : content::questions)
            count += question.options.size();
        return count;
    }();

    static constexpr std::span<const Question> questions() { return content::questions; }

    // Look-ups by the names the windows, the tests and the accessibility tools
    // use for the controls; nullptr for anything that is not in the catalogue.
    static const Question *question(int number);
    static const Question *question(std::string_view frameName);
    static const AnswerOption *option(std::string_view name);
    static const Question *questionOf(std::string_view optionName);
    // The question whose options hold that very entry of the catalogue.
    static const Question *questionOf(const AnswerOption &option);
};

namespace content {

// Question k is numbered k, lives in frame sk and writes slot nk; its options
// are named sk followed by a, b, c... from the top down.
constexpr bool namedInOrder(const Question &question, std::size_t index)
{
    const std::string_view number = question.frameName.substr(1);
    if (question.number != int(index + 1) || !question.frameName.starts_with('s')
        || !question.scoreSlot.starts_with('n') || question.scoreSlot.substr(1) != number)
        return false;
    int digits = 0;
    for (const char digit : number)
        digits = digits * 10 + (digit - '0');
    if (digits != question.number)
        return false;
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        const std::string_view name = question.options[i].name;
        if (name.size() != question.frameName.size() + 1 || !name.starts_with(question.frameName)
            || name.back() != char('a' + i))
            return false;
    }
    return true;
}

constexpr bool allNamedInOrder()
{
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (!namedInOrder(questions[i], i))
            return false;
    }
    return true;
}
static_assert(allNamedInOrder());

} // namespace content

} // namespace quiz

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"

#include <algorithm>
#include <array>

namespace quiz {
namespace {

constexpr std::array<AnswerOption, 45> kOptions{{
    {"s1a", "في الصباح \r\n", 2},
    {"s1b", "خلال فترة الظهر وبداية فترة المساء \r\n", 4},
    {"s1c", "في فترة المتأخرة من الليل", 6},
    {"s2a", "على نحو سريع مع خطوات طويلة", 6},
    {"s2b", "على نحو سريع مع خطوات سريعة وقصيرة", 4},
    {"s2c", "بسرعة قليلة والرأس مرتفع ترى العالم إلى الأمام", 7},
    {"s2d", "بسرعة قليلة والرأس منخفض", 2},
    {"s2e", "بطيء جداً", 1},
    {"s3a", "تقف ذراعك مثني حولك", 4},
    {"s3b", "يداك تكون متصافحتان", 2},
    {"s3c", "تكون إحدى أو كلتا اليدان حول وركك", 5},
    {"s3d", "تمسك أو تدفع من تتحدث إليه", 7},
    {"s3e", "تلعب بأذنك أو تلعب بذقنك  أو تلعب بشعرك", 6},
    {"s4a", "ركبتك منحني مع رجلك جنب إلى جنب", 4},
    {"s4b", "رجلك تشكل تقاطع", 6},
    {"s4c", "رجلك تكون ممدة أو ممدودة بشكل مستقيم", 2},
    {"s4d", "إحدى رجليك ملتفة أو مطوية تحتك", 1},
    {"s5a", "تضحك ضحكة كبيرة من خاطر", 6},
    {"s5b", "تضحك لكن ليس بصوت عالي", 4},
    {"s5c", "تضحك بينك وبين نفسك بصوت خافت", 3},
    {"s5d", "ابتسامه خجولة", 5},
    {"s6a", "تدخل بشكل قوي حتى ينتبه لك الآخرين", 6},
    {"s6b", "تدخل بشكل هادئ وتبحث عن أي شخص تعرفه", 4},
    {"s6c", "تدخل بطريقه هادئ جداً وتحاول أن يلاحظك الحاضرين", 2},
    {"s7a", "ترحب بوقت للراحة \r\n", 6},
    {"s7b", "تشعر بغضب كبير", 2},
    {"s7c", "يكون شعورك مختلط بين الحالتين", 4},
    {"s8a", "الأحمر والبرتقالي", 6},
    {"s8b", "الأسود", 7},
    {"s8c", "الأصفر أو الأزرق الفاتح", 5},
    {"s8d", "الأخضر", 4},
    {"s8e", "الأزرق القاتم أو البنفسج \r\n", 3},
    {"s8f", "الأبيض ", 2},
    {"s8g", "البني أو الرمادي", 1},
    {"s9a", "تستلقي ممد على ظهرك", 7},
    {"s9b", "تستلقي على وجهك وبطنك", 6},
    {"s9c", "تستلقي على طرف واحد ، منطوي", 4},
    {"s9d", "تضع إحدى يديك تحت رأسك", 2},
    {"s9e", "تستلقي ورأسك مغطى", 1},
    {"s10a", "تحلم انك تقع \r\n", 4},
    {"s10b", "تعارك أو تقاوم \r\n", 2},
    {"s10c", "تبحث عن شخص أو عن شيء \r\n", 3},
    {"s10d", "تطير أو تعوم \r\n", 5},
    {"s10e", "غالباً ما تحلم \r\n", 6},
    {"s10f", "أحلامك دائماً سعيدة ", 1},
}};

constexpr std::span<const AnswerOption> optionsOf(std::size_t first, std::size_t count)
{
    return {kOptions.data() + first, count};
}

// Question 7's frame shows no prompt in its border: its caption is 60 spaces and
// the prompt stands in a label inside the frame.
constexpr std::string_view kSixtySpaces =
    "                                                            ";
static_assert(kSixtySpaces.size() == 60);

constexpr Question ask(int number, std::string_view frameName, std::string_view scoreSlot,
                       std::string_view prompt, std::span<const AnswerOption> options,
                       std::string_view frameCaption = {})
{
    return {number, frameName, scoreSlot, prompt, frameCaption.empty() ? prompt : frameCaption,
            options};
}

constexpr std::array<Question, QuestionCatalogue::questionCount> kQuestions{
    ask(1, "s1", "n1", "متى تشعر بكامل نشاطك؟", optionsOf(0, 3)),
    ask(2, "s2", "n2", "أنت عادة تمشي ؟", optionsOf(3, 5)),
    ask(3, "s3", "n3", "عندما تتحدث إلى الناس؟", optionsOf(8, 5)),
    ask(4, "s4", "n4", "عندما تكون مرتاحاً تجلس و....؟", optionsOf(13, 4)),
    ask(5, "s5", "n5", "عندما  يكون شيء يضحك يكون رد فعلك", optionsOf(17, 4)),
    ask(6, "s6", "n6", "عندما تذهب إلى حفلة أو اجتماع فأنت", optionsOf(21, 3)),
    ask(7, "s7", "n7", "أنت متعب من العمل وتبذل كل جهدك في العمل وازعجك أو قاطعك أحدهم فهل",
        optionsOf(24, 3), kSixtySpaces),
    ask(8, "s8", "n8", "أي من الألوان التالية تفضل اكثر ؟", optionsOf(27, 7)),
    ask(9, "s9", "n9", "كيف تنام بالليل على السرير ؟", optionsOf(34, 5)),
    ask(10, "s10", "n10", "أحيانا تحلم انك ....؟", optionsOf(39, 6)),
};

} // namespace

std::span<const Question> QuestionCatalogue::questions()
{
    return kQuestions;
}

const Question *QuestionCatalogue::question(int number)
{
    if (number < 1 || number > int(kQuestions.size()))
        return nullptr;
    return &kQuestions[std::size_t(number - 1)];
}

const Question *QuestionCatalogue::question(std::string_view frameName)
{
    const auto it =
        std::find_if(kQuestions.begin(), kQuestions.end(),
                     [frameName](const Question &q) { return q.frameName == frameName; });
    return it == kQuestions.end() ? nullptr : &*it;
}

const AnswerOption *QuestionCatalogue::option(std::string_view name)
{
    const auto it = std::find_if(kOptions.begin(), kOptions.end(),
                                 [name](const AnswerOption &o) { return o.name == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

const Question *QuestionCatalogue::questionOf(std::string_view optionName)
{
    for (const Question &q : kQuestions) {
        if (std::any_of(q.options.begin(), q.options.end(),
                        [optionName](const AnswerOption &o) { return o.name == optionName; }))
            return &q;
    }
    return nullptr;
}

} // namespace quiz

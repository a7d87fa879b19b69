// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program says, written down apart from the program: every prompt,
// every caption with its spaces and line break, every score, the verdicts with
// the totals each is given for, the instructions, the titles and the buttons.
// The tests hold the catalogue, the evaluation and the windows to it, and take
// the verdicts they expect from it. It is made from the questionnaire's design,
// not from the code: changing a text or a score means changing both, on purpose.
// Standard C++ only, so that the questionnaire core's tests use it too.
#pragma once

#include <string_view>

namespace record {

struct Question {
    int number;
    std::string_view frame;
    std::string_view prompt;
    std::string_view frameCaption; // what the frame's border shows
};

struct Option {
    std::string_view name;
    int question;
    std::string_view caption; // without the line break
    bool lineBreak;           // the caption ends in a carriage return and a line feed
    int score;
};

// A verdict and the totals it is given for, both ends inclusive.
struct Band {
    std::string_view verdict;
    int lowest;
    int highest;
    std::string_view text;
};

// A window's title, or a push button's caption as the window opens.
struct Caption {
    std::string_view window;
    std::string_view control;
    std::string_view text;
};

// clang-format off
inline constexpr Question kQuestions[] = {
    {1, "s1", "متى تشعر بكامل نشاطك؟", "متى تشعر بكامل نشاطك؟"},
    {2, "s2", "أنت عادة تمشي ؟", "أنت عادة تمشي ؟"},
    {3, "s3", "عندما تتحدث إلى الناس؟", "عندما تتحدث إلى الناس؟"},
    {4, "s4", "عندما تكون مرتاحاً تجلس و....؟", "عندما تكون مرتاحاً تجلس و....؟"},
    {5, "s5", "عندما  يكون شيء يضحك يكون رد فعلك", "عندما  يكون شيء يضحك يكون رد فعلك"},
    {6, "s6", "عندما تذهب إلى حفلة أو اجتماع فأنت", "عندما تذهب إلى حفلة أو اجتماع فأنت"},
    {7, "s7", "أنت متعب من العمل وتبذل كل جهدك في العمل وازعجك أو قاطعك أحدهم فهل", "                                                            "},
    {8, "s8", "أي من الألوان التالية تفضل اكثر ؟", "أي من الألوان التالية تفضل اكثر ؟"},
    {9, "s9", "كيف تنام بالليل على السرير ؟", "كيف تنام بالليل على السرير ؟"},
    {10, "s10", "أحيانا تحلم انك ....؟", "أحيانا تحلم انك ....؟"},
};

inline constexpr Option kOptions[] = {
    {"s1a", 1, "في الصباح ", true, 2},
    {"s1b", 1, "خلال فترة الظهر وبداية فترة المساء ", true, 4},
    {"s1c", 1, "في فترة المتأخرة من الليل", false, 6},
    {"s2a", 2, "على نحو سريع مع خطوات طويلة", false, 6},
    {"s2b", 2, "على نحو سريع مع خطوات سريعة وقصيرة", false, 4},
    {"s2c", 2, "بسرعة قليلة والرأس مرتفع ترى العالم إلى الأمام", false, 7},
    {"s2d", 2, "بسرعة قليلة والرأس منخفض", false, 2},
    {"s2e", 2, "بطيء جداً", false, 1},
    {"s3a", 3, "تقف ذراعك مثني حولك", false, 4},
    {"s3b", 3, "يداك تكون متصافحتان", false, 2},
    {"s3c", 3, "تكون إحدى أو كلتا اليدان حول وركك", false, 5},
    {"s3d", 3, "تمسك أو تدفع من تتحدث إليه", false, 7},
    {"s3e", 3, "تلعب بأذنك أو تلعب بذقنك  أو تلعب بشعرك", false, 6},
    {"s4a", 4, "ركبتك منحني مع رجلك جنب إلى جنب", false, 4},
    {"s4b", 4, "رجلك تشكل تقاطع", false, 6},
    {"s4c", 4, "رجلك تكون ممدة أو ممدودة بشكل مستقيم", false, 2},
    {"s4d", 4, "إحدى رجليك ملتفة أو مطوية تحتك", false, 1},
    {"s5a", 5, "تضحك ضحكة كبيرة من خاطر", false, 6},
    {"s5b", 5, "تضحك لكن ليس بصوت عالي", false, 4},
    {"s5c", 5, "تضحك بينك وبين نفسك بصوت خافت", false, 3},
    {"s5d", 5, "ابتسامه خجولة", false, 5},
    {"s6a", 6, "تدخل بشكل قوي حتى ينتبه لك الآخرين", false, 6},
    {"s6b", 6, "تدخل بشكل هادئ وتبحث عن أي شخص تعرفه", false, 4},
    {"s6c", 6, "تدخل بطريقه هادئ جداً وتحاول أن يلاحظك الحاضرين", false, 2},
    {"s7a", 7, "ترحب بوقت للراحة ", true, 6},
    {"s7b", 7, "تشعر بغضب كبير", false, 2},
    {"s7c", 7, "يكون شعورك مختلط بين الحالتين", false, 4},
    {"s8a", 8, "الأحمر والبرتقالي", false, 6},
    {"s8b", 8, "الأسود", false, 7},
    {"s8c", 8, "الأصفر أو الأزرق الفاتح", false, 5},
    {"s8d", 8, "الأخضر", false, 4},
    {"s8e", 8, "الأزرق القاتم أو البنفسج ", true, 3},
    {"s8f", 8, "الأبيض ", false, 2},
    {"s8g", 8, "البني أو الرمادي", false, 1},
    {"s9a", 9, "تستلقي ممد على ظهرك", false, 7},
    {"s9b", 9, "تستلقي على وجهك وبطنك", false, 6},
    {"s9c", 9, "تستلقي على طرف واحد ، منطوي", false, 4},
    {"s9d", 9, "تضع إحدى يديك تحت رأسك", false, 2},
    {"s9e", 9, "تستلقي ورأسك مغطى", false, 1},
    {"s10a", 10, "تحلم انك تقع ", true, 4},
    {"s10b", 10, "تعارك أو تقاوم ", true, 2},
    {"s10c", 10, "تبحث عن شخص أو عن شيء ", true, 3},
    {"s10d", 10, "تطير أو تعوم ", true, 5},
    {"s10e", 10, "غالباً ما تحلم ", true, 6},
    {"s10f", 10, "أحلامك دائماً سعيدة ", false, 1},
};

inline constexpr Band kBands[] = {
    {"V1", 61, 64, "الآخرين يرونك انك شخص يجب ان يعامل بطريقة خاصة ، الآخرين يرونك كانسان متباهى ، وتريد جذب الانتباه ، فأنت شخص مسيطر بشكل فظيع ربما الآخرين معجبين بك ويتمنون أن يكونوا مثلك ولكنهم لا يثقون بك ، يترددون في أن يكون معك بشكل دائم."},
    {"V2", 51, 60, "الآخرين يرونك كشخصيه مثيرة للاهتمام ومتقلبة كثيراً وكثير الاندفاع شخصيتك : قائد أو مسيطر بالفطرة بسبب شخصيتك ، من النوع الذي يتخذ قراراه بسرعة ولو أنها في اغلب الأحيان غير صحيحه ، جريء و مغامر، شخص يحب فعل أو يجرب أشياء كثير مرة واحدة ، شخص يحب أن يستغل الفرص ويحب المغامرة الآخرين يحبون أن يكونوا معك ويستمتعون برفقتك"},
    {"V3", 41, 50, "الآخرين يرونك شخصية نشيطة ، حيوية ، ممتعة ، مسلية ، عملية ، ودائماً ممتع ، شخص تجذب الانتباه ، شخص متوازي ولا تزعج الآخرين وهم يرونك أيضا لطيف ، حذر ، متفهم شخص دائماً يبهجهم ويساعدهم"},
    {"V4", 31, 40, "الآخرين يرونك أنسان حساس ، وحذر ، ومنتبه وعملي الآخرين يرونك شخص شاطر ، موهوب ، ولكن متواضع ... ليس من النوع الذي يقيم صداقات بسرعة أو بطريقة سهلة ، ولكن شخص شديد الوفاء إلى أصدقائك أنت شخص شديد الوفاء وتتوقع الوفاء بالمثل الذين يعرفونك عز المعرفة يدركون انه من الصعب هز ثقتك بأصدقائك ولكن أيضا أنت من الصعب عليك أن تصدق ما يحدث إذا أحدهم هزه ثقتك"},
    {"V5", 21, 30, "أصدقائك يرونك كشخص مجتهد وصعب الإرضاء فهم يرونك شخص حذر ، وشديد العناية ، وبطيء وثابت التهادي أو وقع الإقدام فقد يدهشهم إذا قمت بعمل مندفع أو قمت بعمل مثير في لحظة فهم يتوقعون منك انك تمعن النظر بدقه في كل زاوية ، وبعدها فأنت عادة ما تقرر ضده أو ترفضه فهم يعتقدون ذلك بسبب شخصيتك المتأنية والشديدهة الانتباه"},
    {"V6", 11, 20, "الناس يعتقدونك شخص خجول ، متوتر ، و متردد، فأنت شخص تحتاج إلى اهتمام ، شخص دائما يعتمد على الآخرين في اتخاذ قراراته و فأنت لا تحب الاختلاط مع أي أحد أو التدخل في أي شيء، الآخرين يرونك شخصية قلقه ، فأنت ترى المشكلات التي هي بالأصل غير موجودة بعض الناس يعتقدون انك شخص ممل ، فقط الأشخاص الذين يعرفونك حق المعرفة لا يعتقدون انك شخص ممل"},
    {"V0", 0, 10, "انت لم تكمل الإجابة بعد"},
};

inline constexpr std::string_view kInstructions =
    "قم بهذا الاختبار وكن صادقا به سوف تعلم عن شخصيتك بالنهاية وكيف يراك الآخرون من وجهة نظرهم جاوب على هذه الأسئلة البسيطة وبصدق لقد طبق هذا الاختبار في أمريكا وبريطانيا وفرنسا وألمانيا لمعرفة وجهة نظر الناس ببعضهم البعض وقد طبق في الشركات والأماكن العامة .. إضغط إبدأ ثم جاوب على الأسئلة بصراحة ثم إضغط (النتيجة) وسترى نفسك فى عيون الآخرين";

inline constexpr Caption kTitles[] = {
    {"Form1", "", "       نيرومار    ................  انت فى عيون الأخرين ...................أعرف شخصيتك ...................من أنت ..... كيف يرونك أصدقائك"},
    {"Form2", "", "                          النتيجة ........................... أنت فى عيون الآخرين "},
    {"Form3", "", "التعليمات"},
};

inline constexpr Caption kButtons[] = {
    {"Form1", "Command1", "النتيجــــــــــــــــــــــة"},
    {"Form1", "Command2", "المبرمج"},
    {"Form1", "Command3", "إغلاق"},
    {"Form2", "Command1", "إغلاق"},
    {"Form2", "Command2", "إعادة المحاولة"},
    {"Form3", "Command1", "إبدأ"},
};
// What the questionnaire's Command2 reads after an odd number of clicks.
inline constexpr std::string_view kProgrammerName = "زافيلون";
// clang-format on

// The score of the option of that name; 0 for anything else.
constexpr int scoreOf(std::string_view option)
{
    for (const Option &entry : kOptions) {
        if (entry.name == option)
            return entry.score;
    }
    return 0;
}

// The band a total from 0 to 64 lies in.
constexpr const Band &bandFor(int total)
{
    for (const Band &band : kBands) {
        if (band.lowest <= total && total <= band.highest)
            return band;
    }
    return kBands[0];
}

// The title of a window, or the caption a push button of a window opens with.
constexpr std::string_view title(std::string_view window)
{
    for (const Caption &entry : kTitles) {
        if (entry.window == window)
            return entry.text;
    }
    return {};
}
constexpr std::string_view caption(std::string_view window, std::string_view control)
{
    for (const Caption &entry : kButtons) {
        if (entry.window == window && entry.control == control)
            return entry.text;
    }
    return {};
}

} // namespace record

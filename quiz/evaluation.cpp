// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "evaluation.h"

#include "quiz/scoresheet.h"

#include <array>
#include <limits>

namespace quiz {
namespace {

// clang-format off
constexpr std::array<ResultBand, 7> kBands{{
    {61, std::numeric_limits<int>::max(),
     {"V1",
      "الآخرين يرونك انك شخص يجب ان يعامل بطريقة خاصة ، الآخرين يرونك كانسان متباهى ، وتريد جذب الانتباه ، فأنت شخص مسيطر بشكل فظيع ربما الآخرين معجبين بك ويتمنون أن يكونوا مثلك ولكنهم لا يثقون بك ، يترددون في أن يكون معك بشكل دائم."}},
    {51, 60,
     {"V2",
      "الآخرين يرونك كشخصيه مثيرة للاهتمام ومتقلبة كثيراً وكثير الاندفاع شخصيتك : قائد أو مسيطر بالفطرة بسبب شخصيتك ، من النوع الذي يتخذ قراراه بسرعة ولو أنها في اغلب الأحيان غير صحيحه ، جريء و مغامر، شخص يحب فعل أو يجرب أشياء كثير مرة واحدة ، شخص يحب أن يستغل الفرص ويحب المغامرة الآخرين يحبون أن يكونوا معك ويستمتعون برفقتك"}},
    {41, 50,
     {"V3",
      "الآخرين يرونك شخصية نشيطة ، حيوية ، ممتعة ، مسلية ، عملية ، ودائماً ممتع ، شخص تجذب الانتباه ، شخص متوازي ولا تزعج الآخرين وهم يرونك أيضا لطيف ، حذر ، متفهم شخص دائماً يبهجهم ويساعدهم"}},
    {31, 40,
     {"V4",
      "الآخرين يرونك أنسان حساس ، وحذر ، ومنتبه وعملي الآخرين يرونك شخص شاطر ، موهوب ، ولكن متواضع ... ليس من النوع الذي يقيم صداقات بسرعة أو بطريقة سهلة ، ولكن شخص شديد الوفاء إلى أصدقائك أنت شخص شديد الوفاء وتتوقع الوفاء بالمثل الذين يعرفونك عز المعرفة يدركون انه من الصعب هز ثقتك بأصدقائك ولكن أيضا أنت من الصعب عليك أن تصدق ما يحدث إذا أحدهم هزه ثقتك"}},
    {21, 30,
     {"V5",
      "أصدقائك يرونك كشخص مجتهد وصعب الإرضاء فهم يرونك شخص حذر ، وشديد العناية ، وبطيء وثابت التهادي أو وقع الإقدام فقد يدهشهم إذا قمت بعمل مندفع أو قمت بعمل مثير في لحظة فهم يتوقعون منك انك تمعن النظر بدقه في كل زاوية ، وبعدها فأنت عادة ما تقرر ضده أو ترفضه فهم يعتقدون ذلك بسبب شخصيتك المتأنية والشديدهة الانتباه"}},
    {11, 20,
     {"V6",
      "الناس يعتقدونك شخص خجول ، متوتر ، و متردد، فأنت شخص تحتاج إلى اهتمام ، شخص دائما يعتمد على الآخرين في اتخاذ قراراته و فأنت لا تحب الاختلاط مع أي أحد أو التدخل في أي شيء، الآخرين يرونك شخصية قلقه ، فأنت ترى المشكلات التي هي بالأصل غير موجودة بعض الناس يعتقدون انك شخص ممل ، فقط الأشخاص الذين يعرفونك حق المعرفة لا يعتقدون انك شخص ممل"}},
    {std::numeric_limits<int>::min(), 10,
     {"V0",
      "انت لم تكمل الإجابة بعد"}},
}};
// clang-format on

} // namespace

// The span looks straight into the constant table, so it stays valid for as long as the program
// runs.
std::span<const ResultBand> resultBands()
{
    return kBands;
}

// Walks the bands from the highest down and returns the first that holds the total. The bands
// adjoin without gap or overlap: 45 fails 61 and up, then 51 to 60, and lands in 41 to 50, which
// is V3.
Verdict verdictForTotal(int total)
{
    for (const ResultBand &band : kBands) {
        // Both ends belong to the band: 60 still gives V2 and 61 gives V1. Moving one bound means
        // moving its neighbour's too.
        if (total >= band.lowest && total <= band.highest)
            return band.verdict;
    }
    return kBands.back().verdict; // unreachable: the bands cover every int
}

// With all ten questions answered the scores add up to between 16 and 64, so the bottom band,
// which ends at 10, is out of reach for a complete sheet.
Verdict evaluateResult(ScoreSheet &sheet)
{
    int sum = 0;
    // Goes by the questions' slots, not by the sheet's slot names, so the old total in tot stays
    // out of the sum.
    for (const Question &question : QuestionCatalogue::questions())
        sum += sheet.slotValue(question.scoreSlot).value_or(0);
    // Has to come before tot is read below, or the verdict would be that of the previous
    // evaluation.
    sheet.setTotal(sum);
    // The stored total, not the sum in hand, decides the verdict.
    return verdictForTotal(sheet.slotValue("tot").value_or(0));
}

} // namespace quiz

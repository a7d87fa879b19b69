// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scoresheet.h"

#include <algorithm>
#include <charconv>

namespace quiz {
namespace {

// The index found here also serves for m_slots, as both arrays share one order: "n1" is 0 and
// "tot" is 10.
std::optional<std::size_t> indexOf(std::string_view slot)
{
    const auto it = std::find(ScoreSheet::slotNames.begin(), ScoreSheet::slotNames.end(), slot);
    if (it == ScoreSheet::slotNames.end())
        return std::nullopt;
    return std::size_t(it - ScoreSheet::slotNames.begin());
}

} // namespace

ScoreSheet::ScoreSheet()
{
    m_slots.fill("0");
}

bool ScoreSheet::recordAnswer(std::string_view optionName)
{
    const AnswerOption *option = QuestionCatalogue::option(optionName);
    return option && recordAnswer(*option);
}

bool ScoreSheet::recordAnswer(const AnswerOption &option)
{
    // Found by the option's address, so a copy of an entry is refused.
    const Question *question = QuestionCatalogue::questionOf(option);
    if (!question)
        return false;
    // Question k's slot is the k-th.
    setSlot(std::size_t(question->number - 1), option.score);
    return true;
}

// The view points into the stored string, so it must not be kept across a later write to that
// slot.
std::optional<std::string_view> ScoreSheet::slotText(std::string_view slot) const
{
    const auto index = indexOf(slot);
    if (!index)
        return std::nullopt;
    return m_slots[*index];
}

std::optional<int> ScoreSheet::slotValue(std::string_view slot) const
{
    const auto text = slotText(slot);
    if (!text)
        return std::nullopt;
    // Stays 0 if no number can be read, as from_chars leaves it alone on failure.
    int value = 0;
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

void ScoreSheet::setTotal(int total)
{
    setSlot(totalSlot, total);
}

void ScoreSheet::setSlotListener(SlotListener listener)
{
    m_listener = std::move(listener);
}

// Recorded answers and totals both pass through here. The text is stored before the listener runs,
// so a listener that reads the sheet finds the new value.
void ScoreSheet::setSlot(std::size_t index, int value)
{
    m_slots[index] = std::to_string(value);
    if (m_listener)
        m_listener(index, m_slots[index]);
}

} // namespace quiz

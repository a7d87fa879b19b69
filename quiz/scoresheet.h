// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole state of the questionnaire: one score slot per question (n1..n10)
// and the total of the last evaluation (tot). Slots hold decimal text, "0" at start.
#pragma once

#include "quiz/catalogue.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

class ScoreSheet {
public:
    // A slot for each question's score, in the catalogue's order, then the total.
    static constexpr std::size_t slotCount = QuestionCatalogue::questionCount + 1;
    static constexpr std::size_t totalSlot = slotCount - 1;
    static constexpr std::array<std::string_view, slotCount> slotNames = [] {
        std::array<std::string_view, slotCount> names;
        std::size_t slot = 0;
        for (const Question &question : QuestionCatalogue::questions())
            names[slot++] = question.scoreSlot;
        names[totalSlot] = "tot";
        return names;
    }();

    // Told of every slot write, by the slot's index in slotNames, so that a
    // view can mirror the slots.
    using SlotListener = std::function<void(std::size_t slot, std::string_view text)>;

    ScoreSheet();

    // Writes the option's score into its question's slot; false, and nothing
    // written, for a name that is not an option of the catalogue. By name, as
    // the tools outside the windows (tests/tools/verdict) answer the questionnaire.
    bool recordAnswer(std::string_view optionName);
    // The same for an option of the catalogue's own, with no look-up by name;
    // false, and nothing written, for an option that is not the catalogue's.
    bool recordAnswer(const AnswerOption &option);

    // The slot's text and numeric value; nullopt for a name that is no slot.
    std::optional<std::string_view> slotText(std::string_view slot) const;
    std::optional<int> slotValue(std::string_view slot) const;

    void setTotal(int total);

    void setSlotListener(SlotListener listener);

private:
    void setSlot(std::size_t index, int value);

    std::array<std::string, slotCount> m_slots;
    SlotListener m_listener;
};

} // namespace quiz

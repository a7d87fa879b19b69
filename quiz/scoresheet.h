// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole state of the questionnaire: one score slot per question (n1..n10)
// and the total of the last evaluation (tot). Slots hold decimal text, "0" at start.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

class ScoreSheet {
public:
    static constexpr std::array<std::string_view, 11> slotNames{"n1", "n2", "n3", "n4",  "n5", "n6",
                                                                "n7", "n8", "n9", "n10", "tot"};

    // Told of every slot write, so that a view can mirror the slots.
    using SlotListener = std::function<void(std::string_view slot, std::string_view text)>;

    ScoreSheet();

    // Writes the option's score into its question's slot; false, and nothing
    // written, for a name that is not an option of the catalogue.
    bool recordAnswer(std::string_view optionName);

    // The slot's text and numeric value; nullopt for a name that is no slot.
    std::optional<std::string_view> slotText(std::string_view slot) const;
    std::optional<int> slotValue(std::string_view slot) const;

    void setTotal(int total);

    void setSlotListener(SlotListener listener);

private:
    void setSlot(std::size_t index, int value);

    std::array<std::string, slotNames.size()> m_slots;
    SlotListener m_listener;
};

} // namespace quiz

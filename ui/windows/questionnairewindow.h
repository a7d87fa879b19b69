// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The questionnaire window: the program's main window, with the ten questions
// as frames of answer options in a grid read from the right, and the Result,
// Programmer and Close buttons. The score sheet lives here, mirrored into
// labels that lie outside the window's visible area.
#pragma once

#include "widgets/fixedwindow.h"

#include "quiz/scoresheet.h"

#include <array>
#include <cstddef>
#include <string_view>

class FrameBox;
class OptionButton;
class ParagraphLabel;
class PushButton;
class QGroupBox;
class SlotLabel;

class QuestionnaireWindow : public FixedWindow {
    Q_OBJECT

public:
    QuestionnaireWindow();

    // Loads the window before it is first shown.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    int layOutNarrow(int width, int height) override;
    void layOutAsDesigned() override;

private:
    void buildFrames();
    void captionFrames();
    QList<FrameBox *> captionedFrames() const;
    void fitCaptions();
    void buildPromptLabel(QGroupBox *frame, const QString &prompt);
    void buildSlotLabels();
    void orderFocus();

    void form1Load();
    void optionClick(const quiz::AnswerOption &option);
    void command1Click();
    void command2Click();
    void command3Click();
    void slotChange(std::size_t slot, std::string_view text);

    quiz::ScoreSheet m_sheet;
    // What the window built, in the catalogue's and the score sheet's order.
    std::array<FrameBox *, quiz::QuestionCatalogue::questionCount> m_frames;
    std::array<OptionButton *, quiz::QuestionCatalogue::optionCount> m_options;
    std::array<SlotLabel *, quiz::ScoreSheet::slotCount> m_slotLabels;
    ParagraphLabel *m_prompt = nullptr; // question 7's, in place of its caption
    PushButton *m_result;
    PushButton *m_programmer;
    PushButton *m_close;
    bool m_loaded = false;
};

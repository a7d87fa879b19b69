// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The instructions window: how to take the questionnaire, shown once, modally,
// before the questionnaire window first appears. Start leads on to it.
#pragma once

#include "widgets/fixedwindow.h"

#include <QPointer>

class ParagraphLabel;
class PushButton;

class InstructionsWindow : public FixedWindow {
    Q_OBJECT

public:
    // Creates the window if there is none and shows it modally; returns after
    // Start or a close from the title bar.
    static void showModal();

protected:
    void showEvent(QShowEvent *event) override;
    int layOutNarrow(int width, int height) override;
    void layOutAsDesigned() override;

private:
    InstructionsWindow();

    void command1Click();

    static inline QPointer<InstructionsWindow> s_window;
    ParagraphLabel *m_label;
    PushButton *m_command1;
};

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The result window: the verdict for the user's answers in one large label,
// with Close, which ends the program, and Retry, which goes back to the
// questionnaire with every answer kept.
#pragma once

#include "widgets/fixedwindow.h"

#include <QPointer>

#include <optional>

class ParagraphLabel;
class PushButton;

class ResultWindow : public FixedWindow {
    Q_OBJECT

public:
    // Creates the window, hidden, if there is none, and puts text in its label.
    static void setVerdictText(const QString &text);
    // Creates the window if there is none and shows it modally; returns after
    // Retry or a close from the title bar, never after Close.
    static void showModal();

protected:
    int layOutNarrow(int width, int height) override;
    void layOutAsDesigned() override;

private:
    ResultWindow();
    static ResultWindow *instance();

    void command1Click();
    void command2Click();

    static inline QPointer<ResultWindow> s_window;
#ifdef Q_OS_WASM
    static inline std::optional<QPoint> s_retryPosition;
#endif
    ParagraphLabel *m_label;
    PushButton *m_command1;
    PushButton *m_command2;
};

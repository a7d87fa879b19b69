// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program's windows and controls are, written down apart from the
// program: the end-to-end tests check its layout against this, and reach its
// controls by it, as do the scripts that click them (through controlat).
#pragma once

#include "record/content.h"
#include "twips/twips.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// Client areas on the screen.
constexpr QRect kQuestionnaireArea = twipsRect(60, 345, 11880, 8595);
constexpr QRect kResultArea = twipsRect(2085, 1830, 7830, 5880);
constexpr QRect kInstructionsArea = twipsRect(2340, 2085, 7215, 5280);

// The titles, character for character, spaces included.
inline const QString kQuestionnaireTitle = QString::fromUtf8(record::title("Form1"));
inline const QString kResultTitle = QString::fromUtf8(record::title("Form2"));
inline const QString kInstructionsTitle = QString::fromUtf8(record::title("Form3"));

// Where a test clicks a control: its middle, on the screen, given where its
// window's client area is.
constexpr QPoint on(QPoint clientTopLeft, const QRect &control)
{
    return clientTopLeft + control.center();
}
constexpr QPoint on(const QRect &clientArea, const QRect &control)
{
    return on(clientArea.topLeft(), control);
}

// Controls, relative to their window's client area.
constexpr QRect kStart = twipsRect(2880, 4800, 1335, 375);
constexpr QRect kResult = twipsRect(9120, 6120, 2655, 1335);
constexpr QRect kProgrammer = twipsRect(120, 6120, 3015, 2055);
constexpr QRect kQuestionnaireClose = twipsRect(9960, 7560, 1215, 495);
constexpr QRect kResultClose = twipsRect(1920, 5400, 1815, 495);
constexpr QRect kRetry = twipsRect(3840, 5400, 1815, 495);
// The labels that fill the instructions and the result from the top left.
constexpr QRect kInstructionsText = twipsRect(0, 0, 7215, 5295);
constexpr QRect kVerdictLabel = twipsRect(0, 0, 7815, 5415);
// The verdict label, short of the strip where the buttons overlap it.
constexpr QRect kVerdict = twipsRect(0, 0, 7815, 5400);

struct Frame {
    QPoint topLeft;
    QList<QRect> options; // from the top down, relative to the frame
};

// The question frames s1..s10 and their options, in twips.
inline const QList<Frame> kFrames = {
    {{9000, 0}, {{120, 360, 2535, 495}, {120, 960, 2535, 495}, {120, 1680, 2535, 375}}},
    {{6120, 0},
     {{120, 360, 2535, 495},
      {120, 840, 2535, 495},
      {120, 1320, 2535, 495},
      {0, 1920, 2655, 375},
      {120, 2400, 2535, 255}}},
    {{3240, 0},
     {{240, 360, 2415, 375},
      {120, 720, 2535, 495},
      {120, 1320, 2535, 375},
      {120, 1800, 2535, 375},
      {120, 2280, 2535, 375}}},
    {{360, 0},
     {{240, 360, 2295, 375},
      {240, 960, 2295, 255},
      {240, 1560, 2295, 375},
      {240, 2160, 2295, 495}}},
    {{9000, 3000},
     {{240, 360, 2415, 255},
      {240, 840, 2415, 375},
      {240, 1440, 2415, 375},
      {240, 2160, 2415, 255}}},
    {{6120, 3000}, {{240, 960, 2535, 375}, {240, 1560, 2535, 375}, {240, 2160, 2535, 495}}},
    {{3240, 3000}, {{240, 960, 2295, 255}, {240, 1560, 2295, 375}, {120, 2160, 2415, 375}}},
    {{360, 3000},
     {{240, 480, 2295, 375},
      {240, 840, 2295, 195},
      {240, 1080, 2295, 375},
      {240, 1440, 2295, 255},
      {360, 1680, 2175, 375},
      {600, 2040, 1935, 255},
      {600, 2400, 1935, 195}}},
    {{6120, 6000},
     {{240, 360, 2415, 375},
      {240, 840, 2415, 375},
      {120, 1200, 2535, 495},
      {240, 1800, 2415, 255},
      {240, 2280, 2415, 255}}},
    {{3240, 6000},
     {{240, 360, 2295, 255},
      {240, 720, 2295, 255},
      {240, 1200, 2295, 195},
      {240, 1560, 2295, 255},
      {360, 1920, 2175, 255},
      {240, 2280, 2295, 255}}},
};

inline QString optionName(int question, int index)
{
    return QStringLiteral("s%1%2").arg(question).arg(QChar(u'a' + index));
}

// An option's box in the questionnaire's client area, by name ("s3b"); an empty
// rectangle for a name that no option has.
inline QRect option(const QString &name)
{
    const auto match = QRegularExpression(QStringLiteral(R"(^s(\d+)([a-g])$)")).match(name);
    const qsizetype question = match.captured(1).toInt() - 1;
    if (question < 0 || question >= kFrames.size())
        return {};
    const Frame &frame = kFrames[question];
    const qsizetype index = match.captured(2).front().unicode() - u'a';
    if (index >= frame.options.size())
        return {};
    const QRect box = frame.options[index];
    return twipsRect(frame.topLeft.x() + box.x(), frame.topLeft.y() + box.y(), box.width(),
                     box.height());
}

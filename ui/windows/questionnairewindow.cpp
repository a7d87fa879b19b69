// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionnairewindow.h"

#include "accessibility/accessibility.h"
#include "assets/pictures.h"
#include "platform/program.h"
#include "quiz/catalogue.h"
#include "quiz/evaluation.h"
#include "text/faces.h"
#include "twips/twips.h"
#include "widgets/framebox.h"
#include "widgets/optionbutton.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"
#include "widgets/slotlabel.h"
#include "windows/instructionswindow.h"
#include "windows/narrowlayout.h"
#include "windows/resultwindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct Box {
    int left, top, width, height;
    QRect rect() const { return twipsRect(left, top, width, height); }
};

struct Placement {
    std::string_view name;
    Box box;
};

// The tables below follow the catalogue's order, which the compiler checks.

// Frames run right to left, then top to bottom, like the text; the last row is
// taller than the window, so its lower edge is cut off.
// clang-format off
constexpr Placement kFrames[] = {
    {"s1", {9000, 0, 2850, 2895}},
    {"s2", {6120, 0, 2850, 2895}},
    {"s3", {3240, 0, 2850, 2895}},
    {"s4", {360, 0, 2850, 2895}},
    {"s5", {9000, 3000, 2850, 2895}},
    {"s6", {6120, 3000, 2850, 2895}},
    {"s7", {3240, 3000, 2850, 2895}},
    {"s8", {360, 3000, 2850, 2895}},
    {"s9", {6120, 6000, 2850, 2775}},
    {"s10", {3240, 6000, 2850, 2775}},
};
// clang-format on

struct OptionPlacement {
    std::string_view name;
    Box box; // within its frame
    int tabIndex;
};

// clang-format off
constexpr OptionPlacement kOptions[] = {
    {"s1a", {120, 360, 2535, 495}, 10},
    {"s1b", {120, 960, 2535, 495}, 11},
    {"s1c", {120, 1680, 2535, 375}, 12},
    {"s2a", {120, 360, 2535, 495}, 17},
    {"s2b", {120, 840, 2535, 495}, 18},
    {"s2c", {120, 1320, 2535, 495}, 19},
    {"s2d", {0, 1920, 2655, 375}, 67},
    {"s2e", {120, 2400, 2535, 255}, 20},
    {"s3a", {240, 360, 2415, 375}, 16},
    {"s3b", {120, 720, 2535, 495}, 13},
    {"s3c", {120, 1320, 2535, 375}, 14},
    {"s3d", {120, 1800, 2535, 375}, 15},
    {"s3e", {120, 2280, 2535, 375}, 66},
    {"s4a", {240, 360, 2295, 375}, 21},
    {"s4b", {240, 960, 2295, 255}, 22},
    {"s4c", {240, 1560, 2295, 375}, 23},
    {"s4d", {240, 2160, 2295, 495}, 24},
    {"s5a", {240, 360, 2415, 255}, 35},
    {"s5b", {240, 840, 2415, 375}, 36},
    {"s5c", {240, 1440, 2415, 375}, 37},
    {"s5d", {240, 2160, 2415, 255}, 38},
    {"s6a", {240, 960, 2535, 375}, 32},
    {"s6b", {240, 1560, 2535, 375}, 33},
    {"s6c", {240, 2160, 2535, 495}, 34},
    {"s7a", {240, 960, 2295, 255}, 29},
    {"s7b", {240, 1560, 2295, 375}, 30},
    {"s7c", {120, 2160, 2415, 375}, 31},
    {"s8a", {240, 480, 2295, 375}, 25},
    {"s8b", {240, 840, 2295, 195}, 26},
    {"s8c", {240, 1080, 2295, 375}, 27},
    {"s8d", {240, 1440, 2295, 255}, 28},
    {"s8e", {360, 1680, 2175, 375}, 48},
    {"s8f", {600, 2040, 1935, 255}, 49},
    {"s8g", {600, 2400, 1935, 195}, 50},
    {"s9a", {240, 360, 2415, 375}, 39},
    {"s9b", {240, 840, 2415, 375}, 40},
    {"s9c", {120, 1200, 2535, 495}, 41},
    {"s9d", {240, 1800, 2415, 255}, 42},
    {"s9e", {240, 2280, 2415, 255}, 51},
    {"s10a", {240, 360, 2295, 255}, 43},
    {"s10b", {240, 720, 2295, 255}, 44},
    {"s10c", {240, 1200, 2295, 195}, 45},
    {"s10d", {240, 1560, 2295, 255}, 46},
    {"s10e", {360, 1920, 2175, 255}, 52},
    {"s10f", {240, 2280, 2295, 255}, 53},
};
// clang-format on

// The score sheet's slots, in its order, shown in labels placed beyond the
// client area so that they are never seen.
// clang-format off
constexpr Box kSlots[] = {
    {11160, 8640, 375, 375}, // n1
    {10800, 8640, 375, 375}, // n2
    {10440, 8640, 375, 375}, // n3
    {10080, 8640, 375, 375}, // n4
    {9720, 8640, 375, 375},  // n5
    {9720, 9000, 375, 375},  // n6
    {10080, 9000, 375, 375}, // n7
    {10440, 9000, 375, 375}, // n8
    {10800, 9000, 375, 375}, // n9
    {11160, 9000, 375, 375}, // n10
    {12000, 8280, 255, 255}, // tot
};
// clang-format on

// The client area, question 7's prompt within its frame, and the push buttons.
constexpr Box kClientArea = {60, 345, 11880, 8595};
constexpr Box kPrompt = {120, 0, 2655, 615};
constexpr Box kCommand1 = {9120, 6120, 2655, 1335};
constexpr Box kCommand2 = {120, 6120, 3015, 2055};
constexpr Box kCommand3 = {9960, 7560, 1215, 495};
constexpr int kCommand1Tab = 54, kCommand2Tab = 68, kCommand3Tab = 69;

const QString kProgrammer = u"المبرمج"_s;
const QString kProgrammerName = u"زافيلون"_s;

// The frames and options above stand in the catalogue's order, under its names.
constexpr bool placedAsCatalogued()
{
    const auto questions = quiz::QuestionCatalogue::questions();
    if (std::size(kFrames) != questions.size())
        return false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (kFrames[i].name != questions[i].frameName)
            return false;
        for (const quiz::AnswerOption &option : questions[i].options) {
            if (next >= std::size(kOptions) || kOptions[next++].name != option.name)
                return false;
        }
    }
    return next == std::size(kOptions);
}
static_assert(placedAsCatalogued(), "kFrames and kOptions must follow the question catalogue");
static_assert(std::size(kSlots) == quiz::ScoreSheet::slotCount);

} // namespace

QuestionnaireWindow::QuestionnaireWindow()
    : FixedWindow(
        u"Form1"_s,
        u"       نيرومار    ................  انت فى عيون الأخرين ...................أعرف شخصيتك ...................من أنت ..... كيف يرونك أصدقائك"_s,
        kClientArea.rect(), TaskBar::Hidden, Kind::Main)
{
    setWindowIcon(pictures::programIcon());
    setCursor(pictures::arrowCursor());

    buildFrames();
    buildSlotLabels();

    m_result =
        new PushButton(u"Command1"_s, u"النتيجــــــــــــــــــــــة"_s, kCommand1.rect(), this);
    m_programmer = new PushButton(u"Command2"_s, kProgrammer, kCommand2.rect(), this);
    m_close = new PushButton(u"Command3"_s, u"إغلاق"_s, kCommand3.rect(), this);
    connect(m_result, &QPushButton::clicked, this, &QuestionnaireWindow::command1Click);
    connect(m_programmer, &QPushButton::clicked, this, &QuestionnaireWindow::command2Click);
    connect(m_close, &QPushButton::clicked, this, &QuestionnaireWindow::command3Click);

    orderFocus();
    m_sheet.setSlotListener(
        [this](std::size_t slot, std::string_view text) { slotChange(slot, text); });
}

void QuestionnaireWindow::buildFrames()
{
    const auto questions = quiz::QuestionCatalogue::questions();
    std::size_t next = 0; // the next option, in kOptions and m_options
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const quiz::Question &question = questions[i];
        // Captioned when first shown: measuring a caption reads the installed fonts.
        auto *frame =
            new FrameBox(QString::fromUtf8(question.frameName), kFrames[i].box.rect(), this);
        frame->setAccessibleName(accessibility::spokenText(QString::fromUtf8(question.prompt)));
        m_frames[i] = frame;
        // Built before the options, so that the prompt is read before them too.
        if (question.frameCaption != question.prompt)
            buildPromptLabel(frame, QString::fromUtf8(question.prompt));
        for (const quiz::AnswerOption &option : question.options) {
            auto *button = new OptionButton(option, kOptions[next].box.rect(), frame);
            m_options[next++] = button;
            // An option's Click is its becoming selected, whatever selects it: the
            // mouse, the keyboard or an assistive tool's action.
            connect(button, &QAbstractButton::toggled, this, [this, &option](bool checked) {
                if (checked)
                    optionClick(option);
            });
        }
    }
}

// Question 7's frame caption is blank: its prompt stands in a label that
// covers the top edge of the frame.
void QuestionnaireWindow::buildPromptLabel(QGroupBox *frame, const QString &prompt)
{
    // In the window's font, fitted with the options once that is chosen.
    m_prompt = new ParagraphLabel({}, frame);
    m_prompt->setGeometry(kPrompt.rect());
    m_prompt->setText(prompt);
}

void QuestionnaireWindow::captionFrames()
{
    for (std::size_t i = 0; i < m_frames.size(); ++i)
        m_frames[i]->setTitle(
            QString::fromUtf8(quiz::QuestionCatalogue::questions()[i].frameCaption));
}

QList<FrameBox *> QuestionnaireWindow::captionedFrames() const
{
    QList<FrameBox *> captioned;
    for (FrameBox *frame : m_frames) {
        if (!frame->title().trimmed().isEmpty())
            captioned.append(frame);
    }
    return captioned;
}

void QuestionnaireWindow::fitCaptions()
{
    // Captions shrink together where one must, so that the window reads as one piece.
    // Question 7's frame shows no caption, so it takes no part; the frames go
    // first, as their font passes on to whatever inside has none of its own.
    textfit::fitTogether(captionedFrames(), font());
    textfit::fitTogether(QList<OptionButton *>(m_options.begin(), m_options.end()), font());
    textfit::fitTogether<ParagraphLabel>({m_prompt}, font());
    textfit::fitTogether<PushButton>({m_result, m_programmer}, faces::buttonFont());
}

void QuestionnaireWindow::layOutAsDesigned()
{
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        m_frames[i]->setGeometry(kFrames[i].box.rect());
        for (std::size_t option = 0;
             option < quiz::QuestionCatalogue::questions()[i].options.size(); ++option, ++next)
            m_options[next]->setGeometry(kOptions[next].box.rect());
    }
    m_prompt->setGeometry(kPrompt.rect());
    m_result->setGeometry(kCommand1.rect());
    m_programmer->setGeometry(kCommand2.rect());
    m_close->setGeometry(kCommand3.rect());
    for (std::size_t i = 0; i < m_slotLabels.size(); ++i)
        m_slotLabels[i]->setGeometry(kSlots[i].rect());
    fitCaptions();
}

int QuestionnaireWindow::layOutNarrow(int width, int height)
{
    // The questions one under the other, in their order, each frame as wide
    // as the page less the margins; its options one under the other across
    // it, each a tap high at least, their captions all in the window's font
    // and wrapped at the frame's width; then Result, Programmer and Close.
    using narrow::kMargin;
    const int frameWidth = width - 2 * kMargin;
    const int inset = twips(kOptions[0].box.left);
    const int inner = frameWidth - 2 * inset;
    int y = kMargin;
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        FrameBox *frame = m_frames[i];
        frame->setGeometry(kMargin, y, frameWidth, frame->height());
        int top = frame->captionRect().height();
        if (m_prompt->parentWidget() == frame) {
            m_prompt->setFont(font());
            m_prompt->setGeometry(inset, 0, inner, m_prompt->height());
            m_prompt->resize(inner, narrow::fittingHeight(*m_prompt, font()));
            top = m_prompt->height();
        }
        const std::size_t end = next + quiz::QuestionCatalogue::questions()[i].options.size();
        for (; next < end; ++next) {
            OptionButton *option = m_options[next];
            option->setFont(font());
            option->setGeometry(inset, top, inner, narrow::kTapHeight);
            option->resize(inner,
                           std::max(narrow::kTapHeight, narrow::fittingHeight(*option, font())));
            top += option->height();
        }
        frame->resize(frameWidth, top + inset);
        y += frame->height() + kMargin;
    }
    textfit::fitTogether(captionedFrames(), font());
    for (const auto &[button, box] :
         {std::pair{m_result, kCommand1}, std::pair{m_programmer, kCommand2},
          std::pair{m_close, kCommand3}}) {
        button->setGeometry(narrow::centred(box.rect().size(), width, y));
        y += button->height() + kMargin;
    }
    // The slots stay below the content, never in view.
    const int bottom = std::max(y, height);
    for (std::size_t i = 0; i < m_slotLabels.size(); ++i)
        m_slotLabels[i]->setGeometry(kSlots[i].rect().translated(0, bottom));
    return bottom;
}

void QuestionnaireWindow::buildSlotLabels()
{
    for (std::size_t i = 0; i < m_slotLabels.size(); ++i) {
        m_slotLabels[i] = new SlotLabel(
            QString::fromUtf8(quiz::ScoreSheet::slotNames[i]), kSlots[i].rect(),
            i == quiz::ScoreSheet::totalSlot ? Qt::AlignLeft : Qt::AlignHCenter, this);
    }
}

void QuestionnaireWindow::orderFocus()
{
    // Qt lets Tab stop at one option of a question, the one last focused, and
    // Tab leaves it for whatever follows that option in the chain. So a
    // question's options follow one another in the chain, where the first of
    // them by tab index stands, and Tab from any of them, whichever is chosen,
    // goes on to the next question. A few options' own indices lie far beyond
    // their question's, past later questions and the buttons.
    std::map<std::pair<int, int>, QWidget *> chain{{{kCommand1Tab, kCommand1Tab}, m_result},
                                                   {{kCommand2Tab, kCommand2Tab}, m_programmer},
                                                   {{kCommand3Tab, kCommand3Tab}, m_close}};
    std::size_t next = 0;
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        const OptionPlacement *first = kOptions + next;
        const OptionPlacement *end = first + question.options.size();
        const int stop = std::min_element(first, end, [](const auto &a, const auto &b) {
                             return a.tabIndex < b.tabIndex;
                         })->tabIndex;
        for (const OptionPlacement *placement = first; placement != end; ++placement)
            chain[{stop, placement->tabIndex}] = m_options[next++];
    }
    QWidget *previous = nullptr;
    for (const auto &[place, widget] : chain) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    chain.begin()->second->setFocus();
}

void QuestionnaireWindow::setVisible(bool visible)
{
    const bool firstShow = visible && !m_loaded;
    if (firstShow) {
        m_loaded = true;
        form1Load();
        // Chosen, captioned and fitted only now, so that the instructions show no
        // later for the font look-ups and measuring.
        QList<textfit::Text> captions;
        for (const OptionButton *option : m_options)
            captions.append(option->caption());
        setFont(faces::captionFont(captions));
        captionFrames();
        fitCaptions();
    }
    FixedWindow::setVisible(visible);
    // The desktop may leave the keyboard with the instructions just hidden.
    if (firstShow)
        activateWindow();
}

void QuestionnaireWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    program::end();
}

void QuestionnaireWindow::form1Load()
{
    InstructionsWindow::showModal();
}

void QuestionnaireWindow::optionClick(const quiz::AnswerOption &option)
{
    // The option's own catalogue entry records what its name records.
    m_sheet.recordAnswer(option);
}

void QuestionnaireWindow::command1Click()
{
    const quiz::Verdict verdict = quiz::evaluateResult(m_sheet);
    ResultWindow::setVerdictText(QString::fromUtf8(verdict.text));
    ResultWindow::showModal();
}

void QuestionnaireWindow::command2Click()
{
    m_programmer->setText(m_programmer->text() == kProgrammerName ? kProgrammer : kProgrammerName);
}

void QuestionnaireWindow::command3Click()
{
    program::end();
}

void QuestionnaireWindow::slotChange(std::size_t slot, std::string_view text)
{
    m_slotLabels[slot]->setText(QString::fromUtf8(text));
}

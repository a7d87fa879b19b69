// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instructionswindow.h"

#include "assets/pictures.h"
#include "text/faces.h"
#include "twips/twips.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"
#include "windows/narrowlayout.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QRect kLabel = twipsRect(0, 0, 7215, 5295);
const QRect kCommand1 = twipsRect(2880, 4800, 1335, 375);

} // namespace

InstructionsWindow::InstructionsWindow()
    : FixedWindow(u"Form3"_s, u"التعليمات"_s, twipsRect(2340, 2085, 7215, 5280), TaskBar::Hidden,
                  Kind::Dialog)
    , m_label(new ParagraphLabel([] { return faces::paragraphFont(21.75); }, this))
{
    setWindowIcon(pictures::smileyIcon());

    m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label->setText(
        u"قم بهذا الاختبار وكن صادقا به سوف تعلم عن شخصيتك بالنهاية وكيف يراك الآخرون من وجهة نظرهم جاوب على هذه الأسئلة البسيطة وبصدق لقد طبق هذا الاختبار في أمريكا وبريطانيا وفرنسا وألمانيا لمعرفة وجهة نظر الناس ببعضهم البعض وقد طبق في الشركات والأماكن العامة .. إضغط إبدأ ثم جاوب على الأسئلة بصراحة ثم إضغط (النتيجة) وسترى نفسك فى عيون الآخرين"_s);

    m_command1 = new PushButton(u"Command1"_s, u"إبدأ"_s, kCommand1, this);
    connect(m_command1, &QPushButton::clicked, this, &InstructionsWindow::command1Click);
    m_command1->setFocus();
    layOutAsDesigned();
}

void InstructionsWindow::layOutAsDesigned()
{
    m_label->setGeometry(kLabel);
    m_command1->setGeometry(kCommand1);
    // The text ends above the Start button, which would otherwise hide its last line.
    m_label->setTextBottom(kCommand1.top());
}

int InstructionsWindow::layOutNarrow(int width, int height)
{
    // The paragraph at the page's width, as many lines as it takes at its
    // face's size, and Start below it, in the label's box as designed.
    m_label->setTextBottom(QWIDGETSIZE_MAX);
    m_label->setGeometry(0, 0, width, height);
    const int text = narrow::fittingHeight(*m_label, m_label->designFont());
    const int whole = std::max(height, text + 2 * narrow::kMargin + narrow::kTapHeight);
    m_command1->setGeometry(
        narrow::centred(kCommand1.size(), width, whole - narrow::kMargin - narrow::kTapHeight));
    m_label->setGeometry(0, 0, width, whole);
    m_label->setTextBottom(m_command1->y() - narrow::kMargin);
    return whole;
}

void InstructionsWindow::showEvent(QShowEvent *event)
{
    // Start takes the small buttons' face as the label takes its own: looked up
    // while the window manager maps the window, not before it appears.
    QMetaObject::invokeMethod(
        this, [this] { m_command1->setFont(faces::captionFont()); }, Qt::QueuedConnection);
    FixedWindow::showEvent(event);
}

void InstructionsWindow::showModal()
{
    if (!s_window)
        s_window = new InstructionsWindow;
    if (s_window->execModal())
        delete s_window;
}

void InstructionsWindow::command1Click()
{
    hide();
}

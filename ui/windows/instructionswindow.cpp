// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instructionswindow.h"

#include "assets/pictures.h"
#include "text/faces.h"
#include "twips/twips.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"

using namespace Qt::StringLiterals;

InstructionsWindow::InstructionsWindow()
    : FixedWindow(u"Form3"_s, u"التعليمات"_s, twipsRect(2340, 2085, 7215, 5280), TaskBar::Hidden,
                  Kind::Dialog)
{
    setWindowIcon(pictures::smileyIcon());

    auto *label = new ParagraphLabel([] { return faces::paragraphFont(21.75); }, this);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setGeometry(twipsRect(0, 0, 7215, 5295));
    // The text ends above the Start button, which would otherwise hide its last line.
    const QRect start = twipsRect(2880, 4800, 1335, 375);
    label->setTextBottom(start.top());
    label->setText(
        u"قم بهذا الاختبار وكن صادقا به سوف تعلم عن شخصيتك بالنهاية وكيف يراك الآخرون من وجهة نظرهم جاوب على هذه الأسئلة البسيطة وبصدق لقد طبق هذا الاختبار في أمريكا وبريطانيا وفرنسا وألمانيا لمعرفة وجهة نظر الناس ببعضهم البعض وقد طبق في الشركات والأماكن العامة .. إضغط إبدأ ثم جاوب على الأسئلة بصراحة ثم إضغط (النتيجة) وسترى نفسك فى عيون الآخرين"_s);

    auto *command1 = new PushButton(u"Command1"_s, u"إبدأ"_s, start, this);
    connect(command1, &QPushButton::clicked, this, &InstructionsWindow::command1Click);
    command1->setFocus();
    m_start = command1;
}

void InstructionsWindow::showEvent(QShowEvent *event)
{
    // Start takes the small buttons' face as the label takes its own: looked up
    // while the window manager maps the window, not before it appears.
    QMetaObject::invokeMethod(
        this, [this] { m_start->setFont(faces::captionFont()); }, Qt::QueuedConnection);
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

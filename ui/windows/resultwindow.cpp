// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resultwindow.h"

#include "assets/pictures.h"
#include "platform/program.h"
#include "text/faces.h"
#include "twips/twips.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"

#include <utility>

using namespace Qt::StringLiterals;

ResultWindow::ResultWindow()
    : FixedWindow(
        u"Form2"_s,
        u"                          النتيجة ........................... أنت فى عيون الآخرين "_s,
        twipsRect(2085, 1830, 7830, 5880), TaskBar::Shown, Kind::Dialog)
    , m_label(new ParagraphLabel([] { return faces::paragraphFont(20.25); }, this))
{
    m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
    setWindowIcon(pictures::smileyIcon());
    setCursor(pictures::arrowCursor());
    m_label->setGeometry(twipsRect(0, 0, 7815, 5415));

    auto *close = new PushButton(u"Command1"_s, u"إغلاق"_s, twipsRect(1920, 5400, 1815, 495), this);
    auto *retry =
        new PushButton(u"Command2"_s, u"إعادة المحاولة"_s, twipsRect(3840, 5400, 1815, 495), this);
    textfit::fitTogether<PushButton>({close, retry}, faces::captionFont());
    connect(close, &QPushButton::clicked, this, &ResultWindow::command1Click);
    connect(retry, &QPushButton::clicked, this, &ResultWindow::command2Click);
    close->setFocus();
}

ResultWindow *ResultWindow::instance()
{
    if (!s_window) {
        s_window = new ResultWindow;
#ifdef Q_OS_WASM
        if (s_retryPosition)
            s_window->move(*std::exchange(s_retryPosition, std::nullopt));
#endif
    }
    return s_window;
}

void ResultWindow::setVerdictText(const QString &text)
{
    instance()->m_label->setText(text);
}

void ResultWindow::showModal()
{
    ResultWindow *window = instance();
    const bool closedFromTitleBar = window->execModal();
#ifdef Q_OS_WASM
    // Qt's web platform never shows a hidden window again: after Retry the
    // next showing is a new window, where this one was left.
    if (!closedFromTitleBar)
        s_retryPosition = window->pos();
    delete window;
#else
    if (closedFromTitleBar)
        delete window;
#endif
}

void ResultWindow::command1Click()
{
    program::end();
}

void ResultWindow::command2Click()
{
    hide();
}

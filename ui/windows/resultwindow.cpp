// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resultwindow.h"

#include "assets/pictures.h"
#include "platform/program.h"
#include "text/faces.h"
#include "twips/twips.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"
#include "windows/narrowlayout.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QRect kLabel = twipsRect(0, 0, 7815, 5415);
const QRect kCommand1 = twipsRect(1920, 5400, 1815, 495);
const QRect kCommand2 = twipsRect(3840, 5400, 1815, 495);

} // namespace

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
    m_label->setGeometry(kLabel);

    m_command1 = new PushButton(u"Command1"_s, u"إغلاق"_s, kCommand1, this);
    m_command2 = new PushButton(u"Command2"_s, u"إعادة المحاولة"_s, kCommand2, this);
    textfit::fitTogether<PushButton>({m_command1, m_command2}, faces::captionFont());
    connect(m_command1, &QPushButton::clicked, this, &ResultWindow::command1Click);
    connect(m_command2, &QPushButton::clicked, this, &ResultWindow::command2Click);
    m_command1->setFocus();
}

void ResultWindow::layOutAsDesigned()
{
    m_label->setGeometry(kLabel);
    m_command1->setGeometry(kCommand1);
    m_command2->setGeometry(kCommand2);
}

int ResultWindow::layOutNarrow(int width, int height)
{
    // The verdict at the page's width, as many lines as it takes at its
    // face's size, and below it Close and Retry side by side, as designed.
    m_label->setGeometry(0, 0, width, height);
    const int buttons = narrow::kTapHeight + 2 * narrow::kMargin;
    const int text = narrow::fittingHeight(*m_label, m_label->designFont());
    m_label->resize(width, std::max(text, height - buttons));
    const QRect pair = kCommand1 | kCommand2;
    const QRect place = narrow::centred(pair.size(), width, m_label->height() + narrow::kMargin);
    m_command1->setGeometry(QRect(kCommand1.topLeft() - pair.topLeft() + place.topLeft(),
                                  QSize(kCommand1.width(), place.height())));
    m_command2->setGeometry(QRect(kCommand2.topLeft() - pair.topLeft() + place.topLeft(),
                                  QSize(kCommand2.width(), place.height())));
    return m_label->height() + buttons;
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
    // next showing is a new window, where this one was left (one laid out
    // for a narrow page fills it, wherever it was).
    if (!closedFromTitleBar && !window->isNarrow())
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

// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for driving the program's windows in tests.
#pragma once

#include "accessibility/accessibility.h"
#include "platform/identity.h"
#include "platform/program.h"
#include "record/content.h"
#include "widgets/optionbutton.h"
#include "windows/questionnairewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

// What main() sets up between constructing the application and building the
// first window; a test calls it from its initTestCase().
inline void setUpAsTheProgramDoes()
{
    identity::introduce();
    program::takeChargeOfEnding();
    accessibility::install();
}

// Records program::end() instead of ending the test process.
class EndRecorder {
public:
    EndRecorder()
    {
        program::setEndHandler([this] { ++m_ends; });
    }
    ~EndRecorder() { program::setEndHandler({}); }
    EndRecorder(const EndRecorder &) = delete;
    EndRecorder &operator=(const EndRecorder &) = delete;

    int ends() const { return m_ends; }

private:
    int m_ends = 0;
};

// The top-level window of that objectName, or nullptr when none exists.
inline QWidget *topLevel(const QString &objectName)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName)
            return widget;
    }
    return nullptr;
}

// Runs action on the modal window once the nested event loop that shows it is
// running; arm it before the call that shows the window.
inline void whenModal(std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, qApp,
                       [action = std::move(action)] { action(QApplication::activeModalWidget()); });
}

// Closes a window the way the desktop does from its title bar: through its
// native window, as a spontaneous close.
inline void closeFromTitleBar(QWidget *window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// The text the result window shows for a total, as the record has it.
inline QString verdictText(int total)
{
    return QString::fromUtf8(record::bandFor(total).text);
}

// Shows the questionnaire window, which first shows its instructions; presses
// their Start, after handing them to seeInstructions where one is given.
inline void showPastInstructions(QWidget *questionnaire,
                                 std::function<void(QWidget *)> seeInstructions = {})
{
    whenModal([seeInstructions = std::move(seeInstructions)](QWidget *instructions) {
        if (seeInstructions)
            seeInstructions(instructions);
        instructions->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    questionnaire->show();
}

// The text of the questionnaire's score slot of that name.
inline QString slotText(const QWidget *questionnaire, const QString &name)
{
    return questionnaire->findChild<QLabel *>(name, Qt::FindDirectChildrenOnly)->text();
}

// The questionnaire window as the user first has it: built, shown, and its
// instructions left by Start. A test class derives from it besides QObject, and
// opens it in init() and discards it in cleanup().
class QuestionnaireFixture {
protected:
    // Hands the instructions to seeInstructions first, where one is given.
    void openQuestionnaire(std::function<void(QWidget *)> seeInstructions = {})
    {
        m_window = std::make_unique<QuestionnaireWindow>();
        showPastInstructions(m_window.get(), std::move(seeInstructions));
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Discards the questionnaire, and the result window if one was built.
    void discardQuestionnaire()
    {
        m_window.reset();
        delete topLevel(QStringLiteral("Form2"));
    }

    OptionButton *option(QAnyStringView name) const
    {
        return m_window->findChild<OptionButton *>(name.toString());
    }

    QString slot(const QString &name) const { return slotText(m_window.get(), name); }

    std::unique_ptr<QuestionnaireWindow> m_window;
};

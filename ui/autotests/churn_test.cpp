// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Result followed by a title-bar close of the result window, a thousand times:
// each close discards the window and each Result builds a new one, and none of
// them may stay behind, as a window or as memory.
#include "autotests/userinput.h"
#include "autotests/windowtest.h"
#include "windows/questionnairewindow.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWarmUpCycles = 50;
constexpr int kCycles = 1000;
constexpr long kAllowedGrowth = 2 * 1024 * 1024;

long residentBytes()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/statm");
    // Total size, then resident size, in pages.
    return statm.readAll().split(' ').value(1).toLong() * sysconf(_SC_PAGESIZE);
}

// What the event loop does between two user actions.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class ChurnTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpAsTheProgramDoes(); }
    void resultAndTitleBarCloseLeaveNothingBehind();

private:
    // Presses Result cycles times, closing each result window from its title bar.
    void churn(int cycles);

    QPushButton *m_result = nullptr;
};

void ChurnTest::churn(int cycles)
{
    for (int cycle = 0; cycle < cycles; ++cycle) {
        QString shown;
        whenModal([&shown](QWidget *modal) {
            shown = modal->objectName();
            closeFromTitleBar(modal);
        });
        userinput::click(m_result, m_result->rect().center());
        settle();
        QCOMPARE(shown, u"Form2"_s);
        QVERIFY2(!topLevel(u"Form2"_s), "the closed result window is still alive");
    }
}

void ChurnTest::resultAndTitleBarCloseLeaveNothingBehind()
{
    EndRecorder ends;
    QuestionnaireWindow questionnaire;
    whenModal([](QWidget *instructions) { closeFromTitleBar(instructions); });
    questionnaire.show();
    m_result = questionnaire.findChild<QPushButton *>(u"Command1"_s);

    // Fonts, glyph caches and the first native windows come once.
    churn(kWarmUpCycles);
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    const long residentBefore = residentBytes();

    churn(kCycles);
    const long growth = residentBytes() - residentBefore;
    qInfo("resident memory grew by %ld bytes over %d cycles", growth, kCycles);

    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    QVERIFY2(growth < kAllowedGrowth,
             qPrintable(u"resident memory grew by %1 bytes"_s.arg(growth)));
    QCOMPARE(ends.ends(), 0);
}

QTEST_MAIN(ChurnTest)
#include "churn_test.moc"

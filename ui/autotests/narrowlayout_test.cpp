// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' narrow geometry, as the web build lays them out for pages
// narrower than their design: the same controls in one column as wide as the
// page, every text whole at its reading size, every control a finger's tap
// high, the keyboard's order kept; and the design's own geometry back, to
// the pixel, where the page is wide enough again.
#include "autotests/windowtest.h"
#include "quiz/catalogue.h"
#include "record/controls.h"
#include "widgets/fixedwindow.h"
#include "widgets/framebox.h"
#include "widgets/optionbutton.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"
#include "windows/resultwindow.h"

#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Every widget's place and font, by its path of object names.
using Snapshot = std::map<QString, std::pair<QRect, QFont>>;

Snapshot snapshot(const QWidget *window)
{
    Snapshot seen;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        QString path = widget->objectName();
        for (const QWidget *up = widget->parentWidget(); up != window; up = up->parentWidget())
            path.prepend(up->objectName() + u'/');
        seen[path] = {widget->geometry(), widget->font()};
    }
    return seen;
}

// The widgets in the order Tab visits them, from the first.
QStringList tabOrder(QWidget *window)
{
    QStringList names;
    QWidget *first = window->nextInFocusChain();
    for (QWidget *at = first; names.size() < 100; at = at->nextInFocusChain()) {
        if (at->focusPolicy() & Qt::TabFocus)
            names << at->objectName();
        if (at->nextInFocusChain() == first)
            break;
    }
    return names;
}

template<typename Widget>
bool fitsWhole(const Widget *widget, const QFont &font)
{
    return textfit::layout(font, widget->caption()).fits();
}

void addRooms()
{
    QTest::addColumn<QSize>("room");
    // The client areas the web build's windows are given on phones and a
    // tablet, upright and turned, less the title bar and borders.
    QTest::newRow("390x844 phone") << QSize(382, 810);
    QTest::newRow("360x800 phone") << QSize(352, 766);
    QTest::newRow("320x640 phone") << QSize(312, 606);
    QTest::newRow("320x640 phone turned") << QSize(632, 286);
    QTest::newRow("768x1024 tablet") << QSize(760, 990);
    QTest::newRow("a bar's width less than the design") << QSize(776, 500);
}

} // namespace

class NarrowLayoutTest : public QObject, QuestionnaireFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void questionnaire_data();
    void questionnaire();
    void instructions_data();
    void instructions();
    void result_data();
    void result();
    void designWhereTheRoomHoldsIt();
};

void NarrowLayoutTest::initTestCase()
{
    setUpAsTheProgramDoes();
}

void NarrowLayoutTest::cleanup()
{
    discardQuestionnaire();
}

void NarrowLayoutTest::questionnaire_data()
{
    addRooms();
}

void NarrowLayoutTest::questionnaire()
{
    QFETCH(QSize, room);
    openQuestionnaire();
    const Snapshot designed = snapshot(m_window.get());
    const QStringList tabs = tabOrder(m_window.get());
    const QFont captions = m_window->findChild<FrameBox *>(u"s1"_s)->font();

    const QSize content = m_window->layOut(room);
    QVERIFY(m_window->isNarrow());
    QCOMPARE(content.width(), room.width());
    QVERIFY(content.height() >= room.height());

    // The questions one under the other, in their order, within the page.
    int below = 0;
    std::size_t next = 0;
    for (const quiz::Question &question : quiz::QuestionCatalogue::questions()) {
        const auto *frame = m_window->findChild<FrameBox *>(QString::fromUtf8(question.frameName));
        const QString name = frame->objectName();
        QVERIFY2(frame->y() > below, qPrintable(name));
        QVERIFY2(frame->x() >= 0 && frame->geometry().right() < content.width(), qPrintable(name));
        below = frame->geometry().bottom();
        if (frame->title().trimmed().isEmpty()) {
            const auto *prompt = frame->findChild<ParagraphLabel *>();
            QCOMPARE(prompt->font(), m_window->font());
            QVERIFY2(fitsWhole(prompt, prompt->font()), "question 7's prompt is not whole");
        } else {
            QVERIFY2(fitsWhole(frame, frame->font()), qPrintable(name));
            QVERIFY(frame->font().pointSizeF() >= captions.pointSizeF());
        }
        // Its options one under the other across it, a tap high at least,
        // their captions whole at the window's size, no smaller than the
        // design's frame captions.
        int optionBelow = frame->captionRect().center().y();
        for (const quiz::AnswerOption &answer : question.options) {
            const OptionButton *option =
                m_window->findChild<OptionButton *>(QString::fromUtf8(answer.name));
            const QString what = option->objectName();
            QCOMPARE(option->parentWidget(), frame);
            QVERIFY2(option->y() > optionBelow, qPrintable(what));
            optionBelow = option->geometry().bottom();
            QVERIFY2(frame->rect().contains(option->geometry()), qPrintable(what));
            QVERIFY2(option->height() >= 44, qPrintable(what));
            QVERIFY2(option->width() >= frame->width() * 9 / 10, qPrintable(what));
            QCOMPARE(option->font(), m_window->font());
            QVERIFY(option->font().pointSizeF() >= captions.pointSizeF());
            QVERIFY2(fitsWhole(option, option->font()), qPrintable(what));
            ++next;
        }
    }
    QCOMPARE(next, quiz::QuestionCatalogue::optionCount);
    // Then Result, Programmer and Close, whole, each a tap high.
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        const auto *button = m_window->findChild<PushButton *>(QLatin1String(name));
        QVERIFY2(button->y() > below, name);
        QVERIFY2(button->x() >= 0 && button->geometry().right() < content.width(), name);
        QVERIFY2(button->geometry().bottom() < content.height(), name);
        QVERIFY2(button->height() >= 44, name);
        QVERIFY2(fitsWhole(button, button->font()), name);
        below = button->geometry().bottom();
    }
    // The score slots out of the content's way, never in view.
    for (auto name : quiz::ScoreSheet::slotNames) {
        const QWidget *label =
            m_window->findChild<QLabel *>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
        QVERIFY2(label->y() >= content.height(), name.data());
    }
    QCOMPARE(tabOrder(m_window.get()), tabs);

    // Wide enough again: the design, to the pixel, in the design's fonts.
    QCOMPARE(m_window->layOut(kQuestionnaireArea.size()), kQuestionnaireArea.size());
    QVERIFY(!m_window->isNarrow());
    const Snapshot again = snapshot(m_window.get());
    for (const auto &[path, place] : designed) {
        QCOMPARE_EQ(again.at(path).first, place.first);
        QVERIFY2(again.at(path).second == place.second, qPrintable(path));
    }
}

void NarrowLayoutTest::instructions_data()
{
    addRooms();
}

void NarrowLayoutTest::instructions()
{
    QFETCH(QSize, room);
    auto questionnaire = std::make_unique<QuestionnaireWindow>();
    showPastInstructions(questionnaire.get(), [room](QWidget *window) {
        auto *instructions = qobject_cast<FixedWindow *>(window);
        const auto *label = instructions->findChild<ParagraphLabel *>();
        const auto *start = instructions->findChild<PushButton *>(u"Command1"_s);
        const QRect designedStart = start->geometry();
        const QSize content = instructions->layOut(room);
        if (room.width() >= kInstructionsArea.width()) {
            QCOMPARE(content, kInstructionsArea.size());
            QCOMPARE(start->geometry(), designedStart);
            return;
        }
        QCOMPARE(content.width(), room.width());
        QVERIFY(content.height() >= room.height());
        // The paragraph at the page's width, whole at its face's own size; Start below it.
        QCOMPARE(label->geometry(), QRect(QPoint(), content));
        QCOMPARE(label->fittedFont(), label->designFont());
        QVERIFY(fitsWhole(label, label->designFont()));
        const QRectF ink = textfit::layout(label->designFont(), label->caption()).ink();
        QVERIFY(start->y() > ink.bottom());
        QVERIFY(start->height() >= 44);
        QVERIFY(label->geometry().contains(start->geometry()));
        QVERIFY(start->hasFocus() || !start->window()->isActiveWindow());
        // And back.
        instructions->layOut(kInstructionsArea.size());
        QCOMPARE(start->geometry(), designedStart);
        QCOMPARE(label->geometry(), QRect(QPoint(), kInstructionsArea.size()).adjusted(0, 0, 0, 1));
    });
    QVERIFY(QTest::qWaitForWindowExposed(questionnaire.get()));
}

void NarrowLayoutTest::result_data()
{
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("total");
    // The longest verdicts and the notice of answers missing.
    for (const int total : {0, 10, 30, 40, 50, 60, 70}) {
        QTest::addRow("320x640, total %d", total) << QSize(312, 606) << total;
        QTest::addRow("390x844, total %d", total) << QSize(382, 810) << total;
    }
}

void NarrowLayoutTest::result()
{
    QFETCH(QSize, room);
    QFETCH(int, total);
    ResultWindow::setVerdictText(verdictText(total));
    auto *window = qobject_cast<FixedWindow *>(topLevel(u"Form2"_s));
    QVERIFY(window);
    const std::unique_ptr<FixedWindow> discarded(window);
    const auto *label = window->findChild<ParagraphLabel *>();
    const auto *close = window->findChild<PushButton *>(u"Command1"_s);
    const auto *retry = window->findChild<PushButton *>(u"Command2"_s);
    const QSize content = window->layOut(room);
    QCOMPARE(content.width(), room.width());
    QVERIFY(content.height() >= room.height());
    // The verdict whole at its face's size, across the page; Close and Retry
    // below it side by side, as designed, each a tap high.
    QCOMPARE(label->width(), room.width());
    QCOMPARE(label->fittedFont(), label->designFont());
    QVERIFY(fitsWhole(label, label->designFont()));
    for (const PushButton *button : {close, retry}) {
        QVERIFY(button->y() > label->geometry().bottom() - 1);
        QVERIFY(button->height() >= 44);
        QVERIFY(button->x() >= 0 && button->geometry().right() < room.width());
        QVERIFY(fitsWhole(button, button->font()));
    }
    QVERIFY(close->geometry().right() < retry->x());
    QCOMPARE(close->y(), retry->y());
}

void NarrowLayoutTest::designWhereTheRoomHoldsIt()
{
    // A page as wide as the design or wider leaves the design alone, however low.
    openQuestionnaire();
    const Snapshot designed = snapshot(m_window.get());
    for (const QSize room : {kQuestionnaireArea.size(), QSize(1200, 300), QSize(792, 200)}) {
        QCOMPARE(m_window->layOut(room), kQuestionnaireArea.size());
        QVERIFY(!m_window->isNarrow());
        QVERIFY(snapshot(m_window.get()) == designed);
    }
}

QTEST_MAIN(NarrowLayoutTest)
#include "narrowlayout_test.moc"

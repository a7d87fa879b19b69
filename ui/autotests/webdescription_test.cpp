// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web build's page is told of the shown windows, for the elements
// with ARIA roles it lays over the canvas: each object's role, name and state,
// where it stands, and which window is modal. The same description the
// browser's screen reader is given, made here from the desktop's windows.

#include "platform/webdescription.h"

#include "accessibility/accessibility.h"
#include "autotests/windowtest.h"
#include "record/content.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The nodes of a window's description, by objectName, the window's own included.
QHash<QString, QJsonObject> nodesOf(const QJsonObject &window)
{
    QHash<QString, QJsonObject> nodes;
    const std::function<void(const QJsonObject &)> add = [&](const QJsonObject &node) {
        nodes.insert(node[u"object"_s].toString(), node);
        const QJsonArray children = node[u"children"_s].toArray();
        for (const QJsonValue &child : children)
            add(child.toObject());
    };
    add(window);
    return nodes;
}

QStringList objectsOf(const QJsonArray &windows)
{
    QStringList objects;
    for (const QJsonValue &window : windows)
        objects << window[u"object"_s].toString();
    return objects;
}

QRect rectOf(const QJsonObject &node)
{
    return QRect(node[u"x"_s].toInt(), node[u"y"_s].toInt(), node[u"width"_s].toInt(),
                 node[u"height"_s].toInt());
}

} // namespace

class WebDescriptionTest : public QObject, QuestionnaireFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpAsTheProgramDoes(); }
    void init() { openQuestionnaire(); }
    void cleanup() { discardQuestionnaire(); }

    void everyObjectHasItsRole_data();
    void everyObjectHasItsRole();
    void optionsTellWhetherTheyAreChosen();
    void theResultIsAModalDialogAboveTheQuestionnaire();
    void anObjectOutOfViewStandsAtTheEdge();
    void aTitleBarOfTheWindowsOwnIsNoPartOfTheView();
};

void WebDescriptionTest::everyObjectHasItsRole_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("role"); // empty: left out of the page
    QTest::newRow("the questionnaire") << u"Form1"_s << u"dialog"_s;
    for (const record::Question &question : record::kQuestions)
        QTest::newRow(question.frame.data())
            << QString::fromUtf8(question.frame) << u"radiogroup"_s;
    for (const record::Option &option : record::kOptions)
        QTest::newRow(option.name.data()) << QString::fromUtf8(option.name) << u"radio"_s;
    QTest::newRow("question 7's prompt") << u"Label1"_s << u"text"_s;
    for (const char *button : {"Command1", "Command2", "Command3"})
        QTest::newRow(button) << QString::fromLatin1(button) << u"button"_s;
    for (const char *slot : {"n1", "n10", "tot"})
        QTest::newRow(slot) << QString::fromLatin1(slot) << QString();
}

void WebDescriptionTest::everyObjectHasItsRole()
{
    QFETCH(QString, object);
    QFETCH(QString, role);
    const QJsonArray windows = webdescription::shownWindows();
    QCOMPARE(objectsOf(windows), QStringList{u"Form1"_s});
    const QHash<QString, QJsonObject> nodes = nodesOf(windows[0].toObject());
    QCOMPARE(nodes.contains(object), !role.isEmpty());
    if (role.isEmpty())
        return;
    const QJsonObject node = nodes[object];
    QCOMPARE(node[u"role"_s].toString(), role);
    QVERIFY(!node.contains(u"modal"_s));
    QVERIFY(!node.contains(u"disabled"_s));
    QCOMPARE(node.contains(u"checked"_s), role == u"radio"_s);
    // Named as a screen reader names it, the frames by their prompts.
    QWidget *widget =
        object == u"Form1"_s ? m_window.get() : m_window->findChild<QWidget *>(object);
    QCOMPARE(node[u"name"_s].toString(),
             QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name));
    QVERIFY(!node[u"name"_s].toString().isEmpty());
    QCOMPARE(rectOf(node),
             QRect(widget->mapToGlobal(QPoint()), widget->size()) & m_window->geometry());
}

void WebDescriptionTest::optionsTellWhetherTheyAreChosen()
{
    const auto nodes = [] { return nodesOf(webdescription::shownWindows()[0].toObject()); };
    QCOMPARE(nodes().value(u"s1a"_s)[u"focused"_s].toBool(), true);
    QCOMPARE(nodes().value(u"s3b"_s)[u"checked"_s].toBool(), false);
    QAbstractButton *chosen = option(u"s3b"_s);
    QTest::mouseClick(chosen, Qt::LeftButton, {}, chosen->rect().center());
    QCOMPARE(nodes().value(u"s3b"_s)[u"checked"_s].toBool(), true);
    QCOMPARE(nodes().value(u"s3b"_s)[u"focused"_s].toBool(), true);
    QVERIFY(!nodes().value(u"s1a"_s).contains(u"focused"_s));
    for (const char *other : {"s3a", "s3c", "s3d", "s3e"})
        QCOMPARE(nodes().value(QLatin1String(other))[u"checked"_s].toBool(), false);
}

void WebDescriptionTest::theResultIsAModalDialogAboveTheQuestionnaire()
{
    QJsonArray windows;
    whenModal([&windows](QWidget *modal) {
        windows = webdescription::shownWindows();
        modal->findChild<QAbstractButton *>(u"Command2"_s)->click();
    });
    m_window->findChild<QAbstractButton *>(u"Command1"_s)->click();
    QCOMPARE(objectsOf(windows), (QStringList{u"Form1"_s, u"Form2"_s}));
    const QHash<QString, QJsonObject> result = nodesOf(windows[1].toObject());
    QCOMPARE(result[u"Form2"_s][u"role"_s].toString(), u"dialog"_s);
    QCOMPARE(result[u"Form2"_s][u"modal"_s].toBool(), true);
    QVERIFY(!windows[0].toObject().contains(u"modal"_s));
    QCOMPARE(result[u"Label1"_s][u"role"_s].toString(), u"text"_s);
    QCOMPARE(result[u"Label1"_s][u"name"_s].toString(),
             accessibility::spokenText(QString::fromUtf8(record::bandFor(0).text)));
    for (const char *button : {"Command1", "Command2"})
        QCOMPARE(result[QLatin1String(button)][u"role"_s].toString(), u"button"_s);
    QCOMPARE(result.size(), 4);
}

// A scroll moves the window's controls: one moved out of view stands on the
// page as a pixel at the window's edge nearest to it.
void WebDescriptionTest::anObjectOutOfViewStandsAtTheEdge()
{
    auto *frame = m_window->findChild<QGroupBox *>(u"s4"_s);
    frame->move(-frame->width() - 50, frame->y());
    const QJsonObject node = nodesOf(webdescription::shownWindows()[0].toObject()).value(u"s4"_s);
    const QRect window = m_window->geometry();
    QCOMPARE(rectOf(node),
             QRect(window.left(), frame->mapToGlobal(frame->rect().center()).y(), 1, 1));
}

// A window that fills a narrow page draws its own title bar, which its content
// scrolls under: the window stands on the page below it, and so does a
// control scrolled up under it.
void WebDescriptionTest::aTitleBarOfTheWindowsOwnIsNoPartOfTheView()
{
    auto *bar = new QWidget(m_window.get());
    bar->setObjectName(u"titleBar"_s);
    bar->setGeometry(0, 0, m_window->width(), 44);
    bar->show();
    auto *frame = m_window->findChild<QGroupBox *>(u"s1"_s);
    frame->move(frame->x(), 44 - frame->height() - 10);
    const QHash<QString, QJsonObject> nodes = nodesOf(webdescription::shownWindows()[0].toObject());
    const QRect window = m_window->geometry();
    QCOMPARE(rectOf(nodes[u"Form1"_s]), window.adjusted(0, 44, 0, 0));
    QCOMPARE(rectOf(nodes[u"s1"_s]).top(), window.top() + 44);
    QCOMPARE(rectOf(nodes[u"s1"_s]).height(), 1);
    // Hidden, as it is wherever the window keeps its design, it takes nothing.
    bar->hide();
    QCOMPARE(rectOf(nodesOf(webdescription::shownWindows()[0].toObject()).value(u"Form1"_s)),
             window);
}

QTEST_MAIN(WebDescriptionTest)
#include "webdescription_test.moc"

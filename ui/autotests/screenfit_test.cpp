// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window larger than the screen, fitted to it: its right-hand side in view
// first, and a finger's touches on it, which drag its content or, where they
// do not move, click the control under them; its scroll bars, which open no
// menu of Qt's own, in English, at a right click.
#include "platform/screenfit.h"

#include <QApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

class ScreenFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsTheRightHandSideFirst();
    void touches_data();
    void touches();
    void tapsAfterADragPastTheEnd();
    void scrollBarsOpenNoMenu_data();
    void scrollBarsOpenNoMenu();
    void noBarWithNothingToScroll_data();
    void noBarWithNothingToScroll();

private:
    void drag(QPoint start, QPoint by);

    QWidget *m_window = nullptr;
    QPushButton *m_button = nullptr;
    ScreenFit *m_fit = nullptr;
    // Qt keeps the devices it is given till they are deleted.
    const std::unique_ptr<QPointingDevice> m_finger{QTest::createTouchDevice()};
};

void ScreenFitTest::init()
{
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    m_window = new QWidget(nullptr, Qt::Window);
    m_window->setGeometry(10, 30, screen.width() * 2, screen.height() * 2);
    // A button near the design's right-hand top corner, in view from the start.
    m_button = new QPushButton(QStringLiteral("button"), m_window);
    m_button->setGeometry(m_window->width() - 200, 100, 150, 60);
    m_fit = new ScreenFit(m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void ScreenFitTest::cleanup()
{
    delete m_window;
}

void ScreenFitTest::showsTheRightHandSideFirst()
{
    const auto *across = m_window->findChild<QScrollBar *>(QStringLiteral("horizontalScrollBar"));
    QVERIFY(across && across->isVisible());
    QCOMPARE(m_fit->scrolled().x(), across->maximum());
    QVERIFY(m_window->rect().contains(m_button->geometry()));
}

void ScreenFitTest::touches_data()
{
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<bool>("clicks");

    QTest::newRow("a tap clicks") << QPoint(0, 0) << true;
    QTest::newRow("a tap that trembles clicks") << QPoint(2, 1) << true;
    // Dragging the content up and to the right shows what lies below and left of it.
    QTest::newRow("a drag scrolls, and clicks nothing") << QPoint(200, -150) << false;
}

void ScreenFitTest::touches()
{
    QFETCH(QPoint, by);
    QFETCH(bool, clicks);

    int clicked = 0;
    connect(m_button, &QPushButton::clicked, m_window, [&clicked] { ++clicked; });
    const QPoint before = m_fit->scrolled();
    const QPoint start = m_button->geometry().center();
    drag(start, by);

    QCOMPARE(clicked, clicks ? 1 : 0);
    const QPoint moved = m_fit->scrolled() - before;
    if (clicks) {
        QCOMPARE(moved, QPoint());
    } else {
        // The content followed the finger, less the distance a drag takes to start.
        QVERIFY2((moved + by).manhattanLength() < by.manhattanLength() / 2,
                 qPrintable(QStringLiteral("scrolled by %1, %2").arg(moved.x()).arg(moved.y())));
    }
}

void ScreenFitTest::tapsAfterADragPastTheEnd()
{
    int clicked = 0;
    connect(m_button, &QPushButton::clicked, m_window, [&clicked] { ++clicked; });
    const QPoint before = m_fit->scrolled();
    // The view opens at the top right-hand corner: a finger dragged down and
    // to the left would pull the content past its ends, and moves nothing.
    const QPoint start = m_button->geometry().center();
    drag(start, QPoint(-200, 150));
    QCOMPARE(m_fit->scrolled(), before);
    QCOMPARE(clicked, 0);
    // The content stands still at its ends: the next tap is a click.
    drag(start, QPoint());
    QCOMPARE(clicked, 1);
}

void ScreenFitTest::scrollBarsOpenNoMenu_data()
{
    QTest::addColumn<QString>("bar");
    QTest::newRow("across") << QStringLiteral("horizontalScrollBar");
    QTest::newRow("down") << QStringLiteral("verticalScrollBar");
}

void ScreenFitTest::scrollBarsOpenNoMenu()
{
    QFETCH(QString, bar);
    const auto *scrollBar = m_window->findChild<QScrollBar *>(bar);
    QVERIFY(scrollBar && scrollBar->isVisible());
    // A menu runs an event loop of its own till it closes: whatever opens
    // at the click is seen, and closed, from inside it.
    bool looked = false;
    QStringList offered;
    QTimer::singleShot(0, m_window, [&] {
        looked = true;
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                offered.append(action->text());
            menu->close();
        }
    });
    // Through the window, as the platform delivers a click, which Qt turns into
    // a context menu event.
    const QPoint middle = scrollBar->geometry().center();
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, middle);
    QTRY_VERIFY(looked);
    QVERIFY2(offered.isEmpty(), qPrintable(offered.join(QStringLiteral(", "))));
}

// A window as wide as the screen holds, only too tall for it: one bar, the
// vertical, before and after the view moves, also when the platform hands the
// window back a pixel narrower than asked for, as scaled screens round it.
void ScreenFitTest::noBarWithNothingToScroll_data()
{
    QTest::addColumn<int>("shortBy");
    QTest::newRow("the width asked for") << 0;
    QTest::newRow("a pixel short of it") << 1;
}

void ScreenFitTest::noBarWithNothingToScroll()
{
    QFETCH(int, shortBy);
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window(nullptr, Qt::Window);
    window.setGeometry(room.left() + 10, room.top() + 30, room.width() / 2, room.height() * 2);
    const ScreenFit fit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto *across = window.findChild<QScrollBar *>(QStringLiteral("horizontalScrollBar"));
    auto *down = window.findChild<QScrollBar *>(QStringLiteral("verticalScrollBar"));
    QVERIFY(across && down);
    window.setFixedSize(window.size() - QSize(shortBy, 0));
    for (const int value : {0, down->singleStep(), down->maximum()}) {
        down->setValue(value);
        QVERIFY2(
            down->isVisible() && !across->isVisible(),
            qPrintable(QStringLiteral("scrolled down to %1: the horizontal bar shown").arg(value)));
    }
}

void ScreenFitTest::drag(QPoint start, QPoint by)
{
    QTest::touchEvent(m_window, m_finger.get()).press(0, start, m_window);
    // A finger moves over time, not all at once; it rests before it is
    // lifted, so that no flick runs on afterwards.
    for (int step = 1; step <= 10; ++step) {
        QTest::qWait(20);
        QTest::touchEvent(m_window, m_finger.get()).move(0, start + by * step / 10, m_window);
    }
    QTest::qWait(200);
    QTest::touchEvent(m_window, m_finger.get()).release(0, start + by, m_window);
}

QTEST_MAIN(ScreenFitTest)
#include "screenfit_test.moc"

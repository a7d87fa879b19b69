// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program end to end on Wayland: its real binary on weston, which runs as a
// window of a private X server so that real clicks reach it and its picture can
// be read. Wayland tells a client nothing of where its windows are, so the tests
// find them on the screen: weston's background is one flat colour, and the
// instructions and result windows begin with a boxed label whose black top edge
// is as wide as the window.
#include "desktop/xsession.h"
#include "record/controls.h"
#include "twips/twips.h"

#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QString::fromUtf8(NIROMAR_PROGRAM);

// weston's settings: a flat background, no panel, no locking, no animations.
constexpr QRgb kBackground = 0xff2040a0;
const QByteArray kWestonSettings = "[core]\n"
                                   "idle-time=0\n"
                                   "[shell]\n"
                                   "background-color=0xff2040a0\n"
                                   "panel-position=none\n"
                                   "locking=false\n"
                                   "animation=none\n"
                                   "startup-animation=none\n";

// weston in the X session, and the program on weston once its socket is there.
const QString kWestonSession = uR"(
( until [ -S "$XDG_RUNTIME_DIR/$0" ]; do sleep 0.05; done
  exec env -u DISPLAY WAYLAND_DISPLAY="$0" QT_QPA_PLATFORM=wayland "$1" ) &
exec weston --backend=x11-backend.so --use-pixman --width=1000 --height=700 --socket="$0" --config="$2"
)"_s;

constexpr QSize kQuestionnaireSize = kQuestionnaireArea.size();
// The widths of the instructions' and the result's labels, at their windows' top left.
constexpr int kInstructionsLabel = kInstructionsText.width();
constexpr int kResultLabel = kVerdictLabel.width();

// Room for the title bar and the borders that Qt draws around a window on weston.
constexpr QMargins kDecoration(10, 40, 10, 10);

// Where weston's output shows on the screen.
QRect output(const QImage &screen)
{
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixel(x, y) == kBackground)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// The first and last index whose count is above the pointer's extent.
std::pair<int, int> span(const QList<int> &counts)
{
    constexpr int kPointerExtent = 64;
    const auto above = [](int count) { return count > kPointerExtent; };
    const auto first = std::find_if(counts.cbegin(), counts.cend(), above);
    const auto last = std::find_if(counts.crbegin(), counts.crend(), above);
    return {int(first - counts.cbegin()), int(counts.crend() - last) - 1};
}

// The bounds of the windows on weston's output. Rows and columns with a few
// covered pixels only hold the pointer, which weston draws into its output.
QRect windows(const QImage &screen)
{
    const QRect area = output(screen);
    QList<int> inRow(screen.height()), inColumn(screen.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (screen.pixel(x, y) != kBackground) {
                ++inRow[y];
                ++inColumn[x];
            }
        }
    }
    const auto [top, bottom] = span(inRow);
    const auto [left, right] = span(inColumn);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The questionnaire's client area, when it is the only window shown: the
// borders on its left, right and bottom are alike.
std::optional<QRect> questionnaire(const QImage &screen)
{
    const QRect bounds = windows(screen);
    const int border = (bounds.width() - kQuestionnaireSize.width()) / 2;
    const int titleBar = bounds.height() - kQuestionnaireSize.height() - border;
    if (border < 0 || border > kDecoration.left() || titleBar < 0 || titleBar > kDecoration.top())
        return std::nullopt;
    return QRect(
        QPoint(bounds.left() + border, bounds.bottom() - border - kQuestionnaireSize.height() + 1),
        kQuestionnaireSize);
}

// The top left of the client area of the window whose label has that width: the
// left end of the first black line that long.
std::optional<QPoint> labelled(const QImage &screen, int labelWidth)
{
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= screen.width(); ++x) {
            if (x < screen.width() && qGray(screen.pixel(x, y)) < 64) {
                ++run;
                continue;
            }
            if (run == labelWidth)
                return QPoint(x - run, y);
            run = 0;
        }
    }
    return std::nullopt;
}

// A click on weston's output. weston's X back end takes the pointer's place as
// it enters weston's window and follows it from there by the moves' distances:
// if the window manager moved the window after the pointer entered it, every
// place weston sees is off by that move. So the pointer leaves the window for
// the screen's corner, outside the window manager's frame, and enters it again
// on its way to the click.
void clickOnWeston(const XSession &session, QPoint screenPosition)
{
    session.point(QPoint(0, 0));
    session.click(screenPosition);
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resultWindowStaysOnTop();
};

// Start, Result, then a click on the questionnaire, which the result window
// blocks: the result window stays in front, and its buttons still work.
void WaylandTest::resultWindowStaysOnTop()
{
    QVERIFY2(!QStandardPaths::findExecutable(u"weston"_s).isEmpty(), "weston is not installed");
    QTemporaryFile settings;
    QVERIFY(settings.open());
    settings.write(kWestonSettings);
    settings.flush();

    XSession session;
    QVERIFY2(session.start(u"sh"_s,
                           {u"-c"_s, kWestonSession, u"niromar"_s, kProgram, settings.fileName()}),
             qPrintable(session.error()));
    const auto screen = [&] { return session.grab(session.root()); };

    std::optional<QPoint> instructions;
    XTRY_VERIFY(instructions = labelled(screen(), kInstructionsLabel));
    clickOnWeston(session, on(*instructions, kStart));

    std::optional<QRect> questionnaireArea;
    XTRY_VERIFY(!labelled(screen(), kInstructionsLabel)
                && (questionnaireArea = questionnaire(screen())));
    clickOnWeston(session, on(questionnaireArea->topLeft(), kResult));
    std::optional<QPoint> result;
    XTRY_VERIFY(result = labelled(screen(), kResultLabel));

    // A corner of the questionnaire that the result window leaves free, and a
    // spot a little further in, where the pointer shows that weston has
    // taken the click.
    const QRect resultFrame = QRect(*result, kVerdict.size()).marginsAdded(kDecoration);
    const QRect inner = questionnaireArea->adjusted(8, 8, -8, -8);
    std::optional<std::pair<QPoint, QPoint>> free;
    for (const QPoint corner :
         {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        const QPoint further = corner + QPoint(0, corner.y() == inner.top() ? 40 : -40);
        if (!resultFrame.contains(corner) && !resultFrame.contains(further)) {
            free = {corner, further};
            break;
        }
    }
    QVERIFY(free);

    // The verdict as shown, but where the pointer stands after the click on Result.
    const auto verdict =
        [&, pointer = QRect(on(questionnaireArea->topLeft(), kResult), QSize(32, 32))] {
        QImage shown = screen();
        QPainter(&shown).fillRect(pointer, Qt::black);
        return shown.copy(kVerdict.translated(*result));
    };
    const QImage before = verdict();
    const QImage screenBefore = screen();
    clickOnWeston(session, free->first);
    const QRect pointer(free->second, QSize(8, 8));
    clickOnWeston(session, free->second);
    XTRY_VERIFY(screen().copy(pointer) != screenBefore.copy(pointer));
    QCOMPARE(verdict(), before);

    // The program still answers: Retry closes the result window, Result opens it anew.
    clickOnWeston(session, on(*result, kRetry));
    XTRY_VERIFY(!labelled(screen(), kResultLabel));
    clickOnWeston(session, on(questionnaireArea->topLeft(), kResult));
    XTRY_VERIFY(labelled(screen(), kResultLabel));
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "wayland_test.moc"

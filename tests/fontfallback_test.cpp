// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a desktop whose only font is Noto Sans Arabic, as CTest sets it
// up: none of the faces the windows are designed for is there, and the stand-in's
// lines are taller, so texts must shrink to fit their boxes, and like texts
// shrink together.
#include "questionnairewindow.h"

#include "fonts.h"
#include "optionbutton.h"
#include "windowtest.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kSizeStep = 0.25;

bool fits(const QFont &font, const fonts::FittedText &text, int flags)
{
    const QRectF needed = QFontMetricsF(font).boundingRect(text.box, flags, text.text);
    return needed.width() <= text.box.width() && needed.height() <= text.box.height();
}

} // namespace

class FontFallbackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void likeTextsShareOneSize_data();
    void likeTextsShareOneSize();
    void sharedSizeIsTheLargestThatFitsThemAll_data();
    void sharedSizeIsTheLargestThatFitsThemAll();

private:
    std::unique_ptr<QuestionnaireWindow> m_window;
};

void FontFallbackTest::initTestCase()
{
    setUpAsTheProgramDoes();
    QCOMPARE(QFontDatabase::families(QFontDatabase::Arabic), QStringList{u"Noto Sans Arabic"_s});
    m_window = std::make_unique<QuestionnaireWindow>();
    showPastInstructions(m_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void FontFallbackTest::cleanupTestCase()
{
    m_window.reset();
}

void FontFallbackTest::likeTextsShareOneSize_data()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("option captions") << u"options"_s;
    QTest::newRow("Result and Programmer") << u"buttons"_s;
}

// Both groups must shrink, the stand-in's lines being so much taller.
void FontFallbackTest::likeTextsShareOneSize()
{
    QFETCH(QString, group);
    QList<QFont> drawnIn;
    qreal designSize = 0;
    if (group == u"options"_s) {
        designSize = m_window->font().pointSizeF();
        // Some option boxes are one 13-pixel line high: there, even the smallest
        // size shrinking goes down to may not fit.
        const qreal smallest = fonts::shrunkToFit(m_window->font(), u"ـ"_s, {}, 0).pointSizeF();
        for (const OptionButton *option : m_window->findChildren<OptionButton *>()) {
            const QFont font = option->captionFont();
            QVERIFY2(font.pointSizeF() == smallest
                         || fits(font, {option->shownCaption(), option->captionRect()},
                                 OptionButton::captionFlags),
                     qPrintable(option->objectName()));
            drawnIn.append(font);
        }
    } else {
        designSize = fonts::arialBold().pointSizeF();
        for (const char *name : {"Command1", "Command2"})
            drawnIn.append(m_window->findChild<QPushButton *>(QLatin1String(name))->font());
    }
    for (const QFont &font : std::as_const(drawnIn))
        QCOMPARE(font.pointSizeF(), drawnIn.first().pointSizeF());
    QVERIFY(drawnIn.first().pointSizeF() < designSize);
}

void FontFallbackTest::sharedSizeIsTheLargestThatFitsThemAll_data()
{
    QTest::addColumn<QList<fonts::FittedText>>("texts");
    const QString answer = u"على نحو سريع مع خطوات طويلة"_s;
    const QRectF roomy(0, 0, 400, 80), oneLine(0, 0, 170, 16), twoLines(0, 0, 100, 40);
    QTest::newRow("all fit") << QList<fonts::FittedText>{{answer, roomy}, {answer, roomy}};
    QTest::newRow("one must shrink, first")
        << QList<fonts::FittedText>{{answer, oneLine}, {answer, roomy}, {answer, roomy}};
    QTest::newRow("one must shrink, last")
        << QList<fonts::FittedText>{{answer, roomy}, {answer, roomy}, {answer, oneLine}};
    QTest::newRow("each must shrink, by different amounts")
        << QList<fonts::FittedText>{{answer, twoLines}, {answer, oneLine}, {answer, roomy}};
}

void FontFallbackTest::sharedSizeIsTheLargestThatFitsThemAll()
{
    QFETCH(QList<fonts::FittedText>, texts);
    const int flags = OptionButton::captionFlags;
    const QFont design = fonts::questionnaireFont();
    const QFont shared = fonts::shrunkToFitAll(design, texts, flags);
    QCOMPARE(shared.family(), design.family());
    for (const fonts::FittedText &text : std::as_const(texts))
        QVERIFY(fits(shared, text, flags));
    if (shared.pointSizeF() == design.pointSizeF())
        return;
    QVERIFY(shared.pointSizeF() < design.pointSizeF());
    // A quarter point more, and one of them no longer fits.
    QFont larger = shared;
    larger.setPointSizeF(shared.pointSizeF() + kSizeStep);
    QVERIFY(!std::all_of(texts.cbegin(), texts.cend(),
                         [&](const fonts::FittedText &text) { return fits(larger, text, flags); }));
}

QTEST_MAIN(FontFallbackTest)
#include "fontfallback_test.moc"

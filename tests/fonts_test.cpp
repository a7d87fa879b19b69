// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fitting a text to its box: every text the windows fit, in its own box and in
// boxes around it, comes out at the size a plain search over every size finds.
#include "fonts.h"

#include "evaluation.h"
#include "instructionswindow.h"
#include "optionbutton.h"
#include "paragraphlabel.h"
#include "pushbutton.h"
#include "questionnairewindow.h"
#include "resultwindow.h"
#include "windowtest.h"

#include <QFontMetricsF>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kSmallestSize = 5.0;
constexpr qreal kSizeStep = 0.25;

// The search by halving, one layout a try: the largest quarter point from the
// smallest size up to the design size at which the text fits; the smallest
// when none does.
qreal referenceSize(QFont font, const QString &text, const QRectF &box, int flags)
{
    const auto fits = [&](qreal pointSize) {
        font.setPointSizeF(pointSize);
        const QRectF needed = QFontMetricsF(font).boundingRect(box, flags, text);
        return needed.height() <= box.height() && needed.width() <= box.width();
    };
    const qreal designSize = font.pointSizeF();
    if (fits(designSize))
        return designSize;
    int fitting = 0;
    int tooLarge = int((designSize - kSmallestSize) / kSizeStep);
    while (tooLarge - fitting > 1) {
        const int middle = (fitting + tooLarge) / 2;
        (fits(kSmallestSize + middle * kSizeStep) ? fitting : tooLarge) = middle;
    }
    return kSmallestSize + fitting * kSizeStep;
}

struct Fitted {
    QFont font;
    QString text;
    QRectF box;
    int flags;
};

Fitted paragraph(const ParagraphLabel *label)
{
    return {label->font(), label->text(), label->textRect(), label->textFlags()};
}

} // namespace

Q_DECLARE_METATYPE(Fitted)

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void sizeIsTheLargestThatFits_data();
    void sizeIsTheLargestThatFits();
    void sizeIsRemembered();
};

// The windows' texts: option captions, the questionnaire's button captions, the
// instructions and every verdict, each with its font, box and flags.
void FontsTest::sizeIsTheLargestThatFits_data()
{
    QTest::addColumn<Fitted>("fitted");

    QuestionnaireWindow questionnaire;
    for (const OptionButton *option : questionnaire.findChildren<OptionButton *>()) {
        QTest::newRow(qPrintable(option->objectName()))
            << Fitted{option->font(), option->shownCaption(), option->captionRect(),
                      OptionButton::captionFlags};
    }
    for (const PushButton *button : questionnaire.findChildren<PushButton *>()) {
        QTest::newRow(qPrintable(button->objectName())) << Fitted{
            fonts::arialBold(), button->text(), button->captionRect(), PushButton::captionFlags};
    }

    whenModal([&](QWidget *instructions) {
        QTest::newRow("instructions")
            << paragraph(instructions->findChild<ParagraphLabel *>(u"Label1"_s));
        instructions->findChild<QPushButton *>(u"Command1"_s)->click();
    });
    InstructionsWindow::showModal();
    delete topLevel(u"Form3"_s);

    for (const quiz::ResultBand &band : quiz::resultBands()) {
        ResultWindow::setVerdictText(QString::fromUtf8(band.verdict.text));
        QTest::newRow(band.verdict.name.data())
            << paragraph(topLevel(u"Form2"_s)->findChild<ParagraphLabel *>(u"Label1"_s));
    }
    delete topLevel(u"Form2"_s);
}

// In the text's own box and in narrower, wider, lower and higher ones, down to
// boxes where it fits at no size.
void FontsTest::sizeIsTheLargestThatFits()
{
    QFETCH(Fitted, fitted);
    for (int widthPercent = 40; widthPercent <= 120; widthPercent += 5) {
        for (int heightPercent = 40; heightPercent <= 120; heightPercent += 5) {
            QRectF box = fitted.box;
            box.setWidth(box.width() * widthPercent / 100);
            box.setHeight(box.height() * heightPercent / 100);
            const qreal size =
                fonts::shrunkToFit(fitted.font, fitted.text, box, fitted.flags).pointSizeF();
            QVERIFY2(size == referenceSize(fitted.font, fitted.text, box, fitted.flags),
                     qPrintable(u"%1% wide, %2% high: %3 points"_s.arg(widthPercent)
                                    .arg(heightPercent)
                                    .arg(size)));
        }
    }
}

// A second call answers from what the first found, for that box only.
void FontsTest::sizeIsRemembered()
{
    const QFont font = fonts::traditionalArabicBold(21.75);
    const QString caption = u"How others see you"_s;
    const QRectF wide(0, 0, 400, 40), narrow(0, 0, 200, 40);
    const QFont first = fonts::shrunkToFit(font, caption, wide, Qt::AlignCenter);
    QCOMPARE(fonts::shrunkToFit(font, caption, wide, Qt::AlignCenter), first);
    const qreal narrowSize =
        fonts::shrunkToFit(font, caption, narrow, Qt::AlignCenter).pointSizeF();
    QCOMPARE(narrowSize, referenceSize(font, caption, narrow, Qt::AlignCenter));
    QVERIFY(narrowSize < first.pointSizeF());
}

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"

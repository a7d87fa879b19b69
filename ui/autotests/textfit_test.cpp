// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fitting texts to their boxes by ink: every text the windows fit, in its own
// box and in boxes around it, comes out at the size a plain search down
// through every size finds; like texts share the largest size that fits them
// all; a text laid out once is not laid out again, and a layout taken stays
// whole while others are laid out.
#include "text/textfit.h"

#include "autotests/windowtest.h"
#include "quiz/evaluation.h"
#include "text/faces.h"
#include "widgets/optionbutton.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"
#include "windows/instructionswindow.h"
#include "windows/questionnairewindow.h"
#include "windows/resultwindow.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kSmallestSize = 4.0;
constexpr qreal kSizeStep = 0.25;

// The step the most crowded of the texts needs, each laid out afresh on its own.
qreal referenceStep(const QFont &font, const QList<textfit::Text> &texts)
{
    qreal step = 0;
    for (textfit::Text text : texts) {
        text.lineStep = 0;
        step = std::max(step, textfit::Layout(font, text).baselineStep());
    }
    return step;
}

// Every quarter point from the design size down, each laid out afresh: the
// first at which all texts fit on their shared step; the smallest when none does.
qreal referenceSize(QFont font, const QList<textfit::Text> &texts)
{
    for (qreal size = font.pointSizeF(); size > kSmallestSize; size -= kSizeStep) {
        font.setPointSizeF(size);
        const qreal step = referenceStep(font, texts);
        if (std::ranges::all_of(texts, [&](textfit::Text text) {
                text.lineStep = step;
                return textfit::Layout(font, text).fits();
            }))
            return size;
    }
    return kSmallestSize;
}

QList<textfit::Text> optionCaptions(const QuestionnaireWindow &questionnaire)
{
    QList<textfit::Text> captions;
    for (const OptionButton *option : questionnaire.findChildren<OptionButton *>())
        captions.append(option->caption());
    return captions;
}

struct Fitted {
    QFont font;
    textfit::Text text;
};

Fitted paragraph(const ParagraphLabel *label)
{
    return {label->font(), label->caption()};
}

} // namespace

Q_DECLARE_METATYPE(Fitted)
Q_DECLARE_METATYPE(QList<textfit::Text>)

class TextFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizeIsTheLargestThatFits_data();
    void sizeIsTheLargestThatFits();
    void sharedSizeIsTheLargestThatFitsThemAll_data();
    void sharedSizeIsTheLargestThatFitsThemAll();
    void sharedLineStepIsTheMostCrowdedOnes_data();
    void sharedLineStepIsTheMostCrowdedOnes();
    void lastLineTakesAWordFromTheLineAbove_data();
    void lastLineTakesAWordFromTheLineAbove();
    void layoutIsRemembered();
    void layoutOutlivesWhatIsRemembered();
    void captionFaceDrawsTheCaptionsLargest();
    void gapsInsideWordsAreTheFacesOwn_data();
    void gapsInsideWordsAreTheFacesOwn();
};

// The windows' texts: option captions, the questionnaire's button captions, the
// instructions and every verdict, each with its font, box and flags.
void TextFitTest::sizeIsTheLargestThatFits_data()
{
    QTest::addColumn<Fitted>("fitted");

    QuestionnaireWindow questionnaire;
    for (const OptionButton *option : questionnaire.findChildren<OptionButton *>())
        QTest::newRow(qPrintable(option->objectName()))
            << Fitted{faces::captionFont(), option->caption()};
    for (const PushButton *button : questionnaire.findChildren<PushButton *>())
        QTest::newRow(qPrintable(button->objectName()))
            << Fitted{faces::buttonFont(), button->caption()};

    whenModal([&](QWidget *instructions) {
        QTest::newRow("instructions")
            << paragraph(instructions->findChild<ParagraphLabel *>(u"Label1"_s));
        instructions->findChild<QPushButton *>(u"Command1"_s)->click();
    });
    InstructionsWindow::showModal();
    delete topLevel(u"Form3"_s);

    for (const quiz::ResultBand &band : quiz::resultBands()) {
        ResultWindow::setVerdictText(QString::fromUtf8(band.verdict.text));
        auto *label = topLevel(u"Form2"_s)->findChild<ParagraphLabel *>(u"Label1"_s);
        QTest::newRow(band.verdict.name.data())
            << Fitted{faces::paragraphFont(20.25), label->caption()};
    }
    delete topLevel(u"Form2"_s);
}

// In the text's own box and in narrower, wider, lower and higher ones, down to
// boxes where it fits at no size.
void TextFitTest::sizeIsTheLargestThatFits()
{
    QFETCH(Fitted, fitted);
    for (int widthPercent = 40; widthPercent <= 120; widthPercent += 20) {
        for (int heightPercent = 40; heightPercent <= 120; heightPercent += 20) {
            textfit::Text text = fitted.text;
            text.box.setWidth(text.box.width() * widthPercent / 100);
            text.box.setHeight(text.box.height() * heightPercent / 100);
            const qreal size = textfit::fitted(fitted.font, {text}).pointSizeF();
            QVERIFY2(size == referenceSize(fitted.font, {text}),
                     qPrintable(u"%1% wide, %2% high: %3 points"_s.arg(widthPercent)
                                    .arg(heightPercent)
                                    .arg(size)));
        }
    }
}

void TextFitTest::sharedSizeIsTheLargestThatFitsThemAll_data()
{
    QTest::addColumn<QList<textfit::Text>>("texts");
    const QString answer = u"على نحو سريع مع خطوات طويلة"_s;
    const int flags = OptionButton::captionFlags;
    const textfit::Text roomy{answer, {0, 0, 400, 80}, flags};
    const textfit::Text oneLine{answer, {0, 0, 170, 16}, flags};
    const textfit::Text twoLines{answer, {0, 0, 100, 40}, flags};
    QTest::newRow("all fit") << QList{roomy, roomy};
    QTest::newRow("one must shrink, first") << QList{oneLine, roomy, roomy};
    QTest::newRow("one must shrink, last") << QList{roomy, roomy, oneLine};
    QTest::newRow("each must shrink, by different amounts") << QList{twoLines, oneLine, roomy};
    // Two-line captions whose lines interlock differently: on one step, the
    // lowest boxes decide.
    QuestionnaireWindow questionnaire;
    QTest::newRow("the option captions") << optionCaptions(questionnaire);
}

void TextFitTest::sharedSizeIsTheLargestThatFitsThemAll()
{
    QFETCH(QList<textfit::Text>, texts);
    const QFont design = faces::captionFont();
    const QFont shared = textfit::fitted(design, texts);
    QCOMPARE(shared.family(), design.family());
    QCOMPARE(shared.pointSizeF(), referenceSize(design, texts));
}

void TextFitTest::sharedLineStepIsTheMostCrowdedOnes_data()
{
    QTest::addColumn<QList<textfit::Text>>("texts");
    QTest::addColumn<qreal>("points");
    QuestionnaireWindow questionnaire;
    for (const qreal points : {7.0, 7.75, 9.0})
        QTest::newRow(qPrintable(u"option captions, %1 points"_s.arg(points)))
            << optionCaptions(questionnaire) << points;
    const textfit::Text paragraph{u"قم بهذا الاختبار وكن صادقا به سوف تعلم عن شخصيتك"_s,
                                  {0, 0, 200, 200},
                                  ParagraphLabel::textFlags};
    QTest::newRow("one paragraph") << QList{paragraph} << 20.0;
}

// Every text of two lines or more stands on the one step, the least at which
// the lines of the most crowded of them keep apart; a line alone on none.
void TextFitTest::sharedLineStepIsTheMostCrowdedOnes()
{
    QFETCH(QList<textfit::Text>, texts);
    QFETCH(qreal, points);
    QFont font = faces::captionFont();
    font.setPointSizeF(points);
    const qreal step = textfit::sharedLineStep(font, texts);
    QCOMPARE(step, referenceStep(font, texts));
    for (textfit::Text text : std::as_const(texts)) {
        text.lineStep = step;
        const textfit::Layout layout = textfit::layout(font, text);
        QCOMPARE(layout.baselineStep(), layout.lines().size() > 1 ? step : 0.0);
    }
}

void TextFitTest::lastLineTakesAWordFromTheLineAbove_data()
{
    QTest::addColumn<QString>("text");
    for (const quiz::ResultBand &band : quiz::resultBands())
        QTest::newRow(band.verdict.name.data()) << QString::fromUtf8(band.verdict.text);
}

// At every width where the lines, broken as they come, leave one word on the
// last, the paragraph's last line takes words from the line above: on as many
// lines, or on one more where that will not do and the box holds it; where it
// does not, the lines stay as they came. The lines before those two, and every
// paragraph that ends on more than one word, break as they did.
void TextFitTest::lastLineTakesAWordFromTheLineAbove()
{
    QFETCH(QString, text);
    const QFont font = faces::paragraphFont(20.25);
    const auto glyphs = [](const textfit::Layout::Line &line) {
        QList<quint32> all;
        for (const QGlyphRun &run : line.runs)
            all.append(run.glyphIndexes());
        return all;
    };
    const auto lines = [&](const textfit::Text &text) {
        QList<QList<quint32>> all;
        const textfit::Layout layout(font, text);
        for (const textfit::Layout::Line &line : layout.lines())
            all.append(glyphs(line));
        return all;
    };
    // Each word laid out alone, the last one apart.
    QList<QList<quint32>> words;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        words.append(lines({word, {0, 0, 4000, 400}, Qt::TextForceRightToLeft}).constFirst());
    const QList<quint32> alone = words.last();
    int lone = 0;
    for (int width = 150; width <= 500; width += 5) {
        const textfit::Text asTheyCome{text, QRectF(0, 0, width, 2000), ParagraphLabel::textFlags};
        textfit::Text paragraph = asTheyCome;
        paragraph.wholeLastLine = true;
        const QList<QList<quint32>> before = lines(asTheyCome), after = lines(paragraph);
        const qsizetype n = before.size();
        const QString where = u"%1 wide, %2 lines"_s.arg(width).arg(n);
        // A paragraph that does not fit is drawn smaller; one whose last two
        // lines hold a word each has none to give, nor one whose last two words
        // take more than a line.
        const textfit::Text lastTwo{text.section(u' ', -2), asTheyCome.box,
                                    ParagraphLabel::textFlags};
        if (n < 2 || before.last() != alone || !textfit::Layout(font, asTheyCome).fits()
            || words.contains(before[n - 2]) || lines(lastTwo).size() > 1) {
            QVERIFY2(after == before, qPrintable(where));
            continue;
        }
        ++lone;
        QVERIFY2(after.size() == n || after.size() == n + 1, qPrintable(where));
        QVERIFY2(after.mid(0, n - 2) == before.mid(0, n - 2), qPrintable(where));
        QVERIFY2(after.last().size() > alone.size(), qPrintable(where));
        if (after.size() == n)
            continue;
        // A box that holds the lines as they came, and no more.
        textfit::Text low = paragraph;
        low.box.setHeight(std::ceil(textfit::Layout(font, asTheyCome).ink().height()) + 3);
        QVERIFY2(lines(low) == before, qPrintable(where + u", in a low box"_s));
    }
    QVERIFY2(lone > 0, "no width left one word alone");
}

// A second fitting and drawing lays nothing out again; another box does.
void TextFitTest::layoutIsRemembered()
{
    const QFont font = faces::paragraphFont(21.75);
    const QString caption = u"كيف يراك الآخرون"_s;
    const textfit::Text wide{caption, {0, 0, 400, 40}, Qt::AlignCenter};
    const textfit::Text narrow{caption, {0, 0, 120, 40}, Qt::AlignCenter};
    const int before = textfit::layoutsMade();
    const QFont first = textfit::fitted(font, {wide});
    const int firstLayouts = textfit::layoutsMade() - before;
    QVERIFY(firstLayouts > 0);
    QImage canvas(400, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    QCOMPARE(textfit::fitted(font, {wide}), first);
    textfit::draw(painter, first, wide);
    QCOMPARE(textfit::layoutsMade() - before, firstLayouts);
    const qreal narrowSize = textfit::fitted(font, {narrow}).pointSizeF();
    QVERIFY(textfit::layoutsMade() - before > firstLayouts);
    QVERIFY(narrowSize < first.pointSizeF());
}

// A layout taken stays whole however many texts are laid out after it, more
// than are remembered: the caller holds its own, not one the next call may
// throw away.
void TextFitTest::layoutOutlivesWhatIsRemembered()
{
    const QFont font = faces::captionFont();
    const textfit::Text caption{u"كيف يراك الآخرون"_s, {0, 0, 400, 40}, Qt::AlignCenter};
    const textfit::Layout &taken = textfit::layout(font, caption);
    const int before = textfit::layoutsMade();
    for (int i = 0; textfit::layoutsMade() - before < 5000; ++i)
        textfit::layout(font, {QString::number(i), caption.box, Qt::AlignCenter});
    const textfit::Layout fresh(font, caption);
    QCOMPARE(taken.ink(), fresh.ink());
    QCOMPARE(taken.lines().size(), fresh.lines().size());
    for (qsizetype i = 0; i < fresh.lines().size(); ++i)
        QCOMPARE(taken.lines()[i].glyphInk, fresh.lines()[i].glyphInk);
}

// Here, as on most desktops, the captions' own face is missing and both of the
// next faces can draw them: the one in which they come out larger is taken.
void TextFitTest::captionFaceDrawsTheCaptionsLargest()
{
    QuestionnaireWindow questionnaire;
    QList<textfit::Text> captions;
    for (const OptionButton *option : questionnaire.findChildren<OptionButton *>())
        captions.append(option->caption());
    const QFont chosen = faces::captionFont(captions);
    const qreal size = textfit::fitted(chosen, captions).pointSizeF();
    for (const QString &family : {u"DejaVu Sans"_s, u"Noto Sans Arabic"_s}) {
        // A build with the program's own fonts alone (a distribution's) has nothing to compare.
        if (!QFontDatabase::hasFamily(family))
            QSKIP(qPrintable(family + u" is not installed"_s));
        QFont other(family);
        other.setPointSizeF(chosen.pointSizeF());
        const qreal otherSize = textfit::fitted(other, captions).pointSizeF();
        QVERIFY2(otherSize <= size,
                 qPrintable(u"%1 at %2 points, %3 only at %4"_s.arg(
                     chosen.family(), QString::number(size), family, QString::number(otherSize))));
    }
}

void TextFitTest::gapsInsideWordsAreTheFacesOwn_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("gaps");
    // KacstBook's letters that do not join the next stand a space's width
    // from it, bold or not; the faces the roles take instead do not.
    QTest::newRow("KacstBook") << u"KacstBook"_s << false << true;
    QTest::newRow("KacstBook bold") << u"KacstBook"_s << true << true;
    QTest::newRow("KacstOffice bold") << u"KacstOffice"_s << true << false;
    QTest::newRow("KacstLetter") << u"KacstLetter"_s << false << false;
    QTest::newRow("Amiri bold") << u"Amiri"_s << true << false;
    QTest::newRow("DejaVu Sans") << u"DejaVu Sans"_s << false << false;
    QTest::newRow("Noto Naskh Arabic bold") << u"Noto Naskh Arabic"_s << true << false;
    QTest::newRow("Noto Sans Arabic") << u"Noto Sans Arabic"_s << false << false;
}

void TextFitTest::gapsInsideWordsAreTheFacesOwn()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, gaps);
    if (!QFontDatabase::hasFamily(family))
        QSKIP(qPrintable(family + u" is not installed"_s));
    QFont font(family);
    font.setPointSizeF(20);
    font.setBold(bold);
    QCOMPARE(faces::leavesGapsInWords(font), gaps);
}

QTEST_MAIN(TextFitTest)
#include "textfit_test.moc"

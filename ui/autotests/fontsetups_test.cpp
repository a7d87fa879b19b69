// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three windows drawn for real on the font set-up that CTest names in
// NIROMAR_FONT_SETUP and installs as a private font configuration: every text
// is drawn whole, clear of its widget's edges; like texts share one size;
// option captions come out at the size this set-up allows, at any scale; no
// line's marks stray onto another line, and none begins with a mark that
// belongs to the line before; paragraphs read right to left on even lines.
#include "autotests/windowtest.h"
#include "text/faces.h"
#include "widgets/framebox.h"
#include "widgets/optionbutton.h"
#include "widgets/paragraphlabel.h"
#include "widgets/pushbutton.h"
#include "windows/instructionswindow.h"
#include "windows/questionnairewindow.h"
#include "windows/resultwindow.h"

#include <QGroupBox>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The option captions' size on each set-up at 100 %. The one-line option
// boxes are 13 pixels high: Amiri's tallest caption, whose letters with their
// marks stand about 1.9 em tall, fills one at 5.5 points. The two-line boxes
// of 25 pixels decide for DejaVu Sans and the Noto faces: their captions'
// two lines on the step the most crowded of them needs fit at 7.
const QHash<QString, qreal> kCaptionSize = {
    {u"default"_s, 7.0},
    {u"kacst"_s, 7.0},
    {u"kacst-alone"_s, 9.0},
    {u"dejavu"_s, 7.0},
    {u"noto-sans-arabic"_s, 7.0},
    {u"noto-naskh-arabic"_s, 7.0},
    {u"amiri"_s, 5.5},
};

// Marks that belong to the word before them: no line may begin with one.
const QString kMarks = u"\u060C,.:\u061B\u061F!)"_s;

QString setup()
{
    return qEnvironmentVariable("NIROMAR_FONT_SETUP");
}

// The pixels where the widget's text is drawn: the widget drawn as it is, and
// again with its text in a transparent pen, differ there and only there; a
// frame is drawn without the options it holds, its caption above its contents.
// A label's border is drawn in the text's colour: only what lies within it counts.
QImage drawnAlone(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, {}, {}, QWidget::DrawWindowBackground);
    return image;
}

QRegion textPixels(QWidget *widget)
{
    const QRect within = qobject_cast<FrameBox *>(widget) ? widget->rect() : widget->contentsRect();
    const QImage drawn = drawnAlone(widget);
    const QPalette palette = widget->palette();
    QPalette clear = palette;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        clear.setColor(role, Qt::transparent);
    widget->setPalette(clear);
    const QImage blank = drawnAlone(widget);
    widget->setPalette(palette);
    QRegion pixels;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (within.contains(x, y) && drawn.pixel(x, y) != blank.pixel(x, y))
                pixels += QRect(x, y, 1, 1);
        }
    }
    return pixels;
}

// One line of a laid-out text drawn alone: the pixels it covers.
QImage linePixels(const textfit::Layout::Line &line, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const QGlyphRun &run : line.runs)
        painter.drawGlyphRun(line.offset, run);
    return image;
}

struct Glyph {
    QString family;
    quint32 index;
    bool operator==(const Glyph &) const = default;
};

// The glyph whose ink stands furthest left, or right, in a line.
Glyph outermostGlyph(const textfit::Layout::Line &line, Qt::Edge edge)
{
    Glyph found;
    qreal outermost = edge == Qt::LeftEdge ? qInf() : -qInf();
    for (const QGlyphRun &run : line.runs) {
        const QRawFont font = run.rawFont();
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            const QRectF ink = font.boundingRect(run.glyphIndexes()[i]);
            if (ink.isEmpty())
                continue;
            const qreal x =
                run.positions()[i].x() + (edge == Qt::LeftEdge ? ink.left() : ink.right());
            if (edge == Qt::LeftEdge ? x < outermost : x > outermost) {
                outermost = x;
                found = {font.familyName(), run.glyphIndexes()[i]};
            }
        }
    }
    return found;
}

// A text on one line, read right to left, in font.
const textfit::Layout &alone(const QFont &font, const QString &text)
{
    return textfit::layout(font,
                           {text, {0, 0, 4000, 400}, Qt::AlignLeft | Qt::TextForceRightToLeft});
}

// The text a widget draws, in the font it draws it in.
std::pair<QFont, textfit::Text> drawnText(QWidget *drawing)
{
    if (auto *option = qobject_cast<OptionButton *>(drawing))
        return {option->font(), option->caption()};
    if (auto *frame = qobject_cast<FrameBox *>(drawing))
        return {frame->font(), frame->caption()};
    if (auto *button = qobject_cast<PushButton *>(drawing))
        return {textfit::fitted(button->font(), {button->caption()}), button->caption()};
    auto *label = qobject_cast<ParagraphLabel *>(drawing);
    return {label->fittedFont(), label->caption()};
}

// Where a line of text in font begins with a mark of kMarks: the mark, or nothing.
QString lineBeginningWithMark(const QFont &font, const textfit::Text &text)
{
    // Copied: laying out the marks below may drop the text's layout from the cache.
    const QList<textfit::Layout::Line> lines = textfit::layout(font, text).lines();
    for (const textfit::Layout::Line &line : lines.mid(1)) {
        // Read right to left, a line begins at its right-hand end.
        const Glyph first = outermostGlyph(line, Qt::RightEdge);
        for (const QChar mark : kMarks) {
            const Glyph drawn = outermostGlyph(alone(font, mark).lines().first(), Qt::RightEdge);
            // Glyph 0 is the box a face draws for what it lacks, whatever it lacks.
            if (drawn.index != 0 && drawn == first)
                return mark;
        }
    }
    return {};
}

QString describe(const QRegion &region)
{
    const QRect box = region.boundingRect();
    return u"%1,%2 %3x%4"_s.arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

} // namespace

class FontSetupsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void textsAreWhole_data();
    void textsAreWhole();
    void marksStayOnTheirLine_data();
    void marksStayOnTheirLine();
    void likeTextsShareOneSize_data();
    void likeTextsShareOneSize();
    void optionCaptionsAreReadable();
    void noLineBeginsWithAMark_data();
    void noLineBeginsWithAMark();
    void noLineBeginsWithAMarkInAnyWidth_data();
    void noLineBeginsWithAMarkInAnyWidth();
    void paragraphsReadRightToLeft_data();
    void paragraphsReadRightToLeft();
    void paragraphLinesStandEvenlyInTheMiddle_data();
    void paragraphLinesStandEvenlyInTheMiddle();
    void paragraphsEndWithTwoWords_data();
    void paragraphsEndWithTwoWords();
    void twoLineCaptionsShareOneLineStep();
    void textsAreInTheProgramsFaces_data();
    void textsAreInTheProgramsFaces();

private:
    // Every widget that draws a text, with the verdict it shows, if any.
    void addTextRows();
    // The paragraphs: question 7's prompt, the instructions and every verdict.
    void addParagraphRows();
    QWidget *widget(const QString &path) const;
    // The question frames that show a caption: all but question 7's.
    QList<FrameBox *> captionedFrames() const;
    // The widget a row of addTextRows() names, showing its verdict.
    QWidget *rowWidget() const;

    std::unique_ptr<QuestionnaireWindow> m_questionnaire;
};

void FontSetupsTest::initTestCase()
{
    QVERIFY2(!setup().isEmpty(), "NIROMAR_FONT_SETUP names no font set-up");
    setUpAsTheProgramDoes();
    m_questionnaire = std::make_unique<QuestionnaireWindow>();
    showPastInstructions(m_questionnaire.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_questionnaire.get()));
    QVERIFY(topLevel(u"Form3"_s));
    ResultWindow::setVerdictText({});
}

void FontSetupsTest::cleanupTestCase()
{
    delete topLevel(u"Form2"_s);
    delete topLevel(u"Form3"_s);
    m_questionnaire.reset();
}

QWidget *FontSetupsTest::widget(const QString &path) const
{
    const QStringList names = path.split(u'/');
    QWidget *found = topLevel(names.first());
    for (const QString &name : names.sliced(1))
        found = found->findChild<QWidget *>(name);
    return found;
}

QList<FrameBox *> FontSetupsTest::captionedFrames() const
{
    QList<FrameBox *> frames = m_questionnaire->findChildren<FrameBox *>();
    frames.removeIf([](const FrameBox *frame) { return frame->objectName() == u"s7"_s; });
    return frames;
}

QWidget *FontSetupsTest::rowWidget() const
{
    QFETCH(QString, path);
    QFETCH(QString, verdict);
    if (!verdict.isEmpty())
        ResultWindow::setVerdictText(verdict);
    return widget(path);
}

void FontSetupsTest::addTextRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("verdict");
    for (const OptionButton *option : m_questionnaire->findChildren<OptionButton *>()) {
        const QString path =
            u"Form1/"_s + option->parentWidget()->objectName() + u'/' + option->objectName();
        QTest::newRow(qPrintable(path)) << path << QString();
    }
    for (const FrameBox *frame : captionedFrames()) {
        const QString path = u"Form1/"_s + frame->objectName();
        QTest::newRow(qPrintable(path)) << path << QString();
    }
    for (const char *path :
         {"Form1/s7/Label1", "Form1/Command1", "Form1/Command2", "Form1/Command3", "Form3/Label1",
          "Form3/Command1", "Form2/Command1", "Form2/Command2"})
        QTest::newRow(path) << QString::fromLatin1(path) << QString();
    for (const record::Band &band : record::kBands) {
        QTest::newRow(qPrintable(u"Form2/Label1 "_s + QString::fromUtf8(band.verdict)))
            << u"Form2/Label1"_s << QString::fromUtf8(band.text);
    }
}

void FontSetupsTest::addParagraphRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("verdict");
    for (const char *path : {"Form1/s7/Label1", "Form3/Label1"})
        QTest::newRow(path) << QString::fromLatin1(path) << QString();
    for (const record::Band &band : record::kBands) {
        QTest::newRow(qPrintable(u"Form2/Label1 "_s + QString::fromUtf8(band.verdict)))
            << u"Form2/Label1"_s << QString::fromUtf8(band.text);
    }
}

void FontSetupsTest::textsAreWhole_data()
{
    addTextRows();
}

// Drawn for real: the text is there, and no pixel of it lies on or beyond the
// widget's outermost pixels, or its border's; the instructions end above the
// Start button.
void FontSetupsTest::textsAreWhole()
{
    QFETCH(QString, path);
    QWidget *drawing = rowWidget();
    QVERIFY(drawing);
    const QRegion pixels = textPixels(drawing);
    QVERIFY2(!pixels.isEmpty(), "no text drawn");
    QRect inside = drawing->contentsRect().adjusted(1, 1, -1, -1);
    if (auto *frame = qobject_cast<FrameBox *>(drawing))
        inside = frame->captionRect().adjusted(1, 1, -1, -1);
    // An option's caption may use its whole box.
    if (auto *option = qobject_cast<OptionButton *>(drawing))
        inside = option->captionRect();
    if (path == u"Form3/Label1"_s)
        inside.setBottom(drawing->parentWidget()->findChild<QWidget *>(u"Command1"_s)->y() - 2);
    QVERIFY2((pixels - inside).isEmpty(),
             qPrintable(u"%1 drawn at %2, beyond %3"_s.arg(
                 drawing->font().family(), describe(pixels - inside), describe(inside))));
}

void FontSetupsTest::marksStayOnTheirLine_data()
{
    addTextRows();
}

// Each line drawn alone covers only its own measured ink, and no pixel of one
// line touches a pixel of the next: a mark drawn on another line, or lines
// packed so that they meet, would show here.
void FontSetupsTest::marksStayOnTheirLine()
{
    QWidget *drawing = rowWidget();
    const auto [font, text] = drawnText(drawing);
    const textfit::Layout &layout = textfit::layout(font, text);
    QVERIFY(layout.fits());
    QImage previous;
    for (const textfit::Layout::Line &line : layout.lines()) {
        const QImage image = linePixels(line, drawing->size());
        const QRect band = line.ink.toAlignedRect().adjusted(-1, -1, 1, 1);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0)
                    continue;
                QVERIFY2(band.contains(x, y),
                         qPrintable(u"pixel %1,%2 outside its line's ink %3"_s.arg(x).arg(y).arg(
                             describe(band))));
                if (previous.isNull())
                    continue;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint near(x + dx, y + dy);
                        QVERIFY2(!previous.rect().contains(near)
                                     || qAlpha(previous.pixel(near)) == 0,
                                 qPrintable(u"lines meet at %1,%2"_s.arg(x).arg(y)));
                    }
                }
            }
        }
        previous = image;
    }
}

void FontSetupsTest::likeTextsShareOneSize_data()
{
    QTest::addColumn<QStringList>("paths");
    QStringList options;
    for (const OptionButton *option : m_questionnaire->findChildren<OptionButton *>())
        options.append(u"Form1/"_s + option->parentWidget()->objectName() + u'/'
                       + option->objectName());
    QTest::newRow("option captions") << options;
    QStringList frames;
    for (const FrameBox *frame : captionedFrames())
        frames.append(u"Form1/"_s + frame->objectName());
    QTest::newRow("frame captions") << frames;
    QTest::newRow("Result and Programmer") << QStringList{u"Form1/Command1"_s, u"Form1/Command2"_s};
    QTest::newRow("Close and Retry") << QStringList{u"Form2/Command1"_s, u"Form2/Command2"_s};
}

void FontSetupsTest::likeTextsShareOneSize()
{
    QFETCH(QStringList, paths);
    const QFont first = widget(paths.first())->font();
    for (const QString &path : std::as_const(paths)) {
        QCOMPARE(widget(path)->font().family(), first.family());
        QCOMPARE(widget(path)->font().pointSizeF(), first.pointSizeF());
    }
}

// At 100 % the captions come out at this set-up's size; scaled up, where the
// boxes grow with the text, never smaller.
void FontSetupsTest::optionCaptionsAreReadable()
{
    const QFont font = m_questionnaire->findChild<OptionButton *>(u"s1a"_s)->font();
    const qreal scale = m_questionnaire->devicePixelRatio();
    qInfo("%s at %g: option captions in %s, %g points", qPrintable(setup()), scale,
          qPrintable(font.family()), font.pointSizeF());
    const QFont frames = captionedFrames().first()->font();
    qInfo("%s at %g: frame captions in %s, %g points", qPrintable(setup()), scale,
          qPrintable(frames.family()), frames.pointSizeF());
    QVERIFY2(kCaptionSize.contains(setup()), qPrintable(setup()));
    if (scale == 1)
        QCOMPARE(font.pointSizeF(), kCaptionSize.value(setup()));
    else
        QVERIFY2(font.pointSizeF() >= kCaptionSize.value(setup()), qPrintable(font.family()));
}

void FontSetupsTest::noLineBeginsWithAMark_data()
{
    addTextRows();
}

void FontSetupsTest::noLineBeginsWithAMark()
{
    const auto [font, text] = drawnText(rowWidget());
    const QString mark = lineBeginningWithMark(font, text);
    QVERIFY2(mark.isEmpty(), qPrintable(u"a line begins with "_s + mark));
}

// The verdicts with a space before their commas, wrapped at every width a
// window could give them: a comma always ends the line of its word.
void FontSetupsTest::noLineBeginsWithAMarkInAnyWidth_data()
{
    QTest::addColumn<QString>("text");
    for (const record::Band &band : record::kBands)
        QTest::newRow(band.verdict.data()) << QString::fromUtf8(band.text);
}

void FontSetupsTest::noLineBeginsWithAMarkInAnyWidth()
{
    QFETCH(QString, text);
    const QFont font = topLevel(u"Form2"_s)->findChild<ParagraphLabel *>()->fittedFont();
    for (int width = 150; width <= 600; width += 3) {
        const textfit::Text box{text, QRectF(0, 0, width, 2000), ParagraphLabel::textFlags};
        const QString mark = lineBeginningWithMark(font, box);
        QVERIFY2(mark.isEmpty(),
                 qPrintable(u"%1 wide: a line begins with %2"_s.arg(width).arg(mark)));
    }
}

void FontSetupsTest::paragraphsReadRightToLeft_data()
{
    addParagraphRows();
}

// Read right to left, a paragraph ends at the left-hand end of its last line,
// a final full stop too.
void FontSetupsTest::paragraphsReadRightToLeft()
{
    auto *label = qobject_cast<ParagraphLabel *>(rowWidget());
    const QFont font = label->fittedFont();
    const Glyph last =
        outermostGlyph(textfit::layout(font, label->caption()).lines().last(), Qt::LeftEdge);
    const QString lastWord = label->text().split(u' ').last();
    const Glyph end = outermostGlyph(alone(font, lastWord).lines().first(), Qt::LeftEdge);
    QVERIFY2(last == end,
             qPrintable(u"the last line does not end at its left with the end of "_s + lastWord));
}

void FontSetupsTest::paragraphLinesStandEvenlyInTheMiddle_data()
{
    addParagraphRows();
}

// One baseline step for all the lines, and the block in the middle of its room.
void FontSetupsTest::paragraphLinesStandEvenlyInTheMiddle()
{
    auto *label = qobject_cast<ParagraphLabel *>(rowWidget());
    const QFont font = label->fittedFont();
    const textfit::Layout &layout = textfit::layout(font, label->caption());
    const QList<textfit::Layout::Line> &lines = layout.lines();
    qInfo("%s: %s %g points, %lld lines %g px apart", qPrintable(setup()),
          qPrintable(font.family()), font.pointSizeF(), lines.size(), layout.baselineStep());
    for (qsizetype i = 1; i < lines.size(); ++i)
        QCOMPARE(lines[i].baseline - lines[i - 1].baseline, layout.baselineStep());
    const QPointF offCentre = layout.ink().center() - QRectF(label->textRect()).center();
    QVERIFY2(std::abs(offCentre.y()) <= 1,
             qPrintable(u"the block stands %1 px below the middle"_s.arg(offCentre.y())));
}

void FontSetupsTest::paragraphsEndWithTwoWords_data()
{
    addParagraphRows();
}

// No paragraph of more than one line ends on a line of one word, as V5's
// "الانتباه" did with Amiri, and V2's "برفقتك" and V4's "ثقتك" with Noto Naskh
// Arabic: the line above gives it a word, or the paragraph takes one more
// line. The last line holds more glyphs than the last word does alone.
void FontSetupsTest::paragraphsEndWithTwoWords()
{
    auto *label = qobject_cast<ParagraphLabel *>(rowWidget());
    const QFont font = label->fittedFont();
    const QList<textfit::Layout::Line> lines = textfit::layout(font, label->caption()).lines();
    if (lines.size() < 2)
        QSKIP("one line");
    // The last line's glyphs, against the text's last words laid out alone.
    const auto glyphs = [](const textfit::Layout::Line &line) {
        qsizetype count = 0;
        for (const QGlyphRun &run : line.runs)
            count += run.glyphIndexes().size();
        return count;
    };
    const QStringList words = label->text().split(u' ', Qt::SkipEmptyParts);
    const qsizetype lastWord = glyphs(alone(font, words.last()).lines().first());
    QVERIFY2(glyphs(lines.last()) > lastWord,
             qPrintable(u"the last line holds only \"%1\""_s.arg(words.last())));
}

// The option captions of two lines stand on one baseline step, as drawn: the
// least at which no two lines' marks come near in the most crowded of them.
void FontSetupsTest::twoLineCaptionsShareOneLineStep()
{
    qreal shared = -1, needed = 0;
    QStringList steps;
    for (OptionButton *option : m_questionnaire->findChildren<OptionButton *>()) {
        const auto [font, text] = drawnText(option);
        const textfit::Layout drawn = textfit::layout(font, text);
        if (drawn.lines().size() < 2)
            continue;
        textfit::Text alone = text;
        alone.lineStep = 0;
        needed = std::max(needed, textfit::Layout(font, alone).baselineStep());
        steps.append(u"%1 %2"_s.arg(option->objectName()).arg(drawn.baselineStep()));
        if (shared < 0)
            shared = drawn.baselineStep();
        QVERIFY2(drawn.baselineStep() == shared, qPrintable(steps.join(u", "_s)));
    }
    if (shared < 0)
        QSKIP("every caption stands on one line");
    QCOMPARE(shared, needed);
}

void FontSetupsTest::textsAreInTheProgramsFaces_data()
{
    addTextRows();
}

// Every glyph is drawn in a face the program chose for a role, the buttons'
// too, never in the desktop's default font (with the KACST faces alone,
// fontconfig gives KacstQurn, a face for the Quran, for "Sans Serif").
void FontSetupsTest::textsAreInTheProgramsFaces()
{
    const QFont font = drawnText(rowWidget()).first;
    const QStringList chosen = {
        faces::captionFont().family(), faces::buttonFont().family(),
        faces::paragraphFont(font.pointSizeF()).family(),
        m_questionnaire->findChild<OptionButton *>(u"s1a"_s)->font().family()};
    QVERIFY2(chosen.contains(font.family()),
             qPrintable(u"drawn in %1, not one of %2"_s.arg(font.family(), chosen.join(u", "_s))));
}

QTEST_MAIN(FontSetupsTest)
#include "fontsetups_test.moc"

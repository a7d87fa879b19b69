// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three windows drawn for real on the font set-up that CTest names in
// NIROMAR_FONT_SETUP and installs as a private font configuration: every text
// is drawn whole, clear of its widget's edges; like texts share one size;
// option captions stay readable; and no line's marks stray onto another line.
#include "framebox.h"
#include "instructionswindow.h"
#include "optionbutton.h"
#include "paragraphlabel.h"
#include "pushbutton.h"
#include "questionnairewindow.h"
#include "resultwindow.h"
#include "windowtest.h"

#include <QGroupBox>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The smallest size of the option captions on each set-up. The one-line
// option boxes are 13 pixels high, 11 once a pixel is kept clear above and
// below: DejaVu Sans's tallest caption fits there at 7 points, the Noto faces'
// at 6.25, and Amiri's, whose letters with their marks stand about 1.9 em
// tall, only below 5.
const QHash<QString, qreal> kReadableCaption = {
    {u"default"_s, 7.0},
    {u"kacst"_s, 7.0},
    {u"dejavu"_s, 7.0},
    {u"noto-sans-arabic"_s, 6.25},
    {u"noto-naskh-arabic"_s, 6.25},
    {u"amiri"_s, 4.0},
};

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

QString describe(const QRegion &region)
{
    const QRect box = region.boundingRect();
    return u"%1,%2 %3x%4"_s.arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

} // namespace

class FontSetupsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsAreWhole_data();
    void textsAreWhole();
    void marksStayOnTheirLine_data();
    void marksStayOnTheirLine();
    void likeTextsShareOneSize_data();
    void likeTextsShareOneSize();
    void optionCaptionsAreReadable();

private:
    // Every widget that draws a text, with the verdict it shows, if any.
    void addTextRows();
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
    for (const quiz::ResultBand &band : quiz::resultBands()) {
        QTest::newRow(qPrintable(u"Form2/Label1 "_s + QString::fromUtf8(band.verdict.name)))
            << u"Form2/Label1"_s << QString::fromUtf8(band.verdict.text);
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
    textfit::Text text;
    QFont font;
    if (auto *option = qobject_cast<OptionButton *>(drawing)) {
        text = option->caption();
        font = option->font();
    } else if (auto *frame = qobject_cast<FrameBox *>(drawing)) {
        text = frame->caption();
        font = frame->font();
    } else if (auto *button = qobject_cast<PushButton *>(drawing)) {
        text = button->caption();
        font = textfit::fitted(button->font(), {text});
    } else {
        auto *label = qobject_cast<ParagraphLabel *>(drawing);
        text = label->caption();
        font = label->fittedFont();
    }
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

void FontSetupsTest::optionCaptionsAreReadable()
{
    const QFont font = m_questionnaire->findChild<OptionButton *>(u"s1a"_s)->font();
    qInfo("%s: option captions in %s, %g points", qPrintable(setup()), qPrintable(font.family()),
          font.pointSizeF());
    const QFont frames = captionedFrames().first()->font();
    qInfo("%s: frame captions in %s, %g points", qPrintable(setup()), qPrintable(frames.family()),
          frames.pointSizeF());
    QVERIFY2(kReadableCaption.contains(setup()), qPrintable(setup()));
    QVERIFY2(font.pointSizeF() >= kReadableCaption.value(setup()), qPrintable(font.family()));
}

QTEST_MAIN(FontSetupsTest)
#include "fontsetups_test.moc"

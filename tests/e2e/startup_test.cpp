// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program started where the desktop lacks what it needs: with no
// display to open, or a platform plugin that cannot show a window, it says so in
// one line and ends with status 1, with no core dump, whatever else its command
// line holds; with no font that can draw Arabic, it says so once and starts all
// the same. Asked for its version or its usage, it answers with no display.
#include "desktop/xsession.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QString::fromUtf8(NIROMAR_PROGRAM);
const QString kFontSettings = QString::fromUtf8(NIROMAR_TEST_FONTS);
const QString kInstructionsTitle = u"التعليمات"_s;

// No display of that number is started by anyone.
const QString kNoDisplay = u":999"_s;

// Stands for the program's scratch folder in the environment below.
const QString kScratch = u"$SCRATCH"_s;

// The program on the session's display with a font configuration of its own, its
// standard error going to a file.
const QString kWithFonts = uR"(exec env FONTCONFIG_FILE="$1" "$0" 2>"$2")"_s;

using Environment = QList<std::pair<QString, QString>>;

// The environment the tests run in, with no display and no platform named.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        variables.remove(QString::fromLatin1(name));
    return variables;
}

// Something is drawn on the image: a window not yet painted shows one colour.
bool drawnOn(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
        }
    }
    return false;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutADisplay_data();
    void withoutADisplay();
    void answersItsCommandLine_data();
    void answersItsCommandLine();
    void withoutArabicFonts_data();
    void withoutArabicFonts();
};

void StartupTest::withoutADisplay_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("tried");
    QTest::newRow("nothing set") << Environment{} << QStringList{}
                                 << u"DISPLAY not set, WAYLAND_DISPLAY not set"_s;
    // Arguments change nothing: not Qt's -platform offscreen, which needs no
    // display, nor -reverse, which read letter by letter would hold -v.
    QTest::newRow("Qt's -platform offscreen ignored")
        << Environment{} << QStringList{u"-platform"_s, u"offscreen"_s}
        << u"DISPLAY not set, WAYLAND_DISPLAY not set"_s;
    QTest::newRow("unknown option ignored") << Environment{} << QStringList{u"--foo"_s}
                                            << u"DISPLAY not set, WAYLAND_DISPLAY not set"_s;
    QTest::newRow("Qt's -reverse ignored") << Environment{} << QStringList{u"-reverse"_s}
                                           << u"DISPLAY not set, WAYLAND_DISPLAY not set"_s;
    QTest::newRow("X display not there") << Environment{{u"DISPLAY"_s, kNoDisplay}} << QStringList{}
                                         << u"DISPLAY=:999, WAYLAND_DISPLAY not set"_s;
    QTest::newRow("X asked for, display not there")
        << Environment{{u"QT_QPA_PLATFORM"_s, u"xcb"_s}, {u"DISPLAY"_s, kNoDisplay}}
        << QStringList{} << u"DISPLAY=:999, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM=xcb"_s;
    QTest::newRow("Wayland asked for, no compositor")
        << Environment{{u"QT_QPA_PLATFORM"_s, u"wayland"_s}} << QStringList{}
        << u"DISPLAY not set, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM=wayland"_s;
    QTest::newRow("Wayland session, neither there")
        << Environment{{u"XDG_SESSION_TYPE"_s, u"wayland"_s},
                       {u"WAYLAND_DISPLAY"_s, u"wayland-99"_s},
                       {u"DISPLAY"_s, kNoDisplay}}
        << QStringList{} << u"DISPLAY=:999, WAYLAND_DISPLAY=wayland-99"_s;
    QTest::newRow("no such platform plugin")
        << Environment{{u"QT_QPA_PLATFORM"_s, u"nosuchplatform"_s}} << QStringList{}
        << u"DISPLAY not set, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM=nosuchplatform"_s;
    // The framebuffer plugins give up in their own ways: EGL on KMS with a
    // fatal message when it has no device to open, the plain framebuffer by
    // starting with no screen at all.
    QTest::newRow("EGL full screen, no graphics device")
        << Environment{{u"QT_QPA_PLATFORM"_s, u"eglfs"_s},
                       {u"QT_QPA_EGLFS_KMS_CONFIG"_s, kScratch + u"/kms.json"_s}}
        << QStringList{} << u"DISPLAY not set, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM=eglfs"_s;
    QTest::newRow("framebuffer, no device")
        << Environment{{u"QT_QPA_PLATFORM"_s, u"linuxfb:fb="_s + kScratch + u"/fb0"_s}}
        << QStringList{}
        << u"DISPLAY not set, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM=linuxfb:fb=$SCRATCH/fb0"_s;
}

void StartupTest::withoutADisplay()
{
    QFETCH(Environment, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, tried);
    QTemporaryDir scratch;
    // A graphics device that is not there, for EGL on KMS.
    QFile kmsSettings(scratch.filePath(u"kms.json"_s));
    QVERIFY(kmsSettings.open(QIODevice::WriteOnly));
    kmsSettings.write(R"({"device": ")" + scratch.filePath(u"card0"_s).toUtf8() + "\"}");
    kmsSettings.close();
    QProcessEnvironment variables = withoutDisplay();
    variables.insert(u"XDG_RUNTIME_DIR"_s, scratch.path());
    for (auto [name, value] : environment)
        variables.insert(name, value.replace(kScratch, scratch.path()));

    QProcess program;
    program.setProcessEnvironment(variables);
    program.start(kProgram, arguments);
    QVERIFY(program.waitForFinished(XSession::kTimeout));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), QString());
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             u"niromar: needs a graphical desktop, but none answered (%1)\n"_s.arg(
                 tried.replace(kScratch, scratch.path())));
}

void StartupTest::answersItsCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("answer");
    const QString version = u"niromar " NIROMAR_PROJECT_VERSION "\n"_s;
    const QString usage = u"Usage: %1 [options]\n"
                          "Arabic personality questionnaire: how others see you.\n"
                          "Any other argument is ignored, Qt's own options included.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     Displays this help.\n"
                          "  -v, --version  Displays version information.\n"_s.arg(kProgram);
    QTest::newRow("--version") << QStringList{u"--version"_s} << version;
    QTest::newRow("-v") << QStringList{u"-v"_s} << version;
    QTest::newRow("--help") << QStringList{u"--help"_s} << usage;
    QTest::newRow("-h") << QStringList{u"-h"_s} << usage;
    QTest::newRow("--help among arguments ignored")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--foo"_s, u"--help"_s} << usage;
}

void StartupTest::answersItsCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, answer);
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(kProgram, arguments);
    QVERIFY(program.waitForFinished(XSession::kTimeout));
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), answer);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void StartupTest::withoutArabicFonts_data()
{
    QTest::addColumn<QString>("fonts");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("Latin letters only")
        << u"latin.conf"_s
        << QStringList{
               u"niromar: no installed font can draw Arabic, so the questions, answers,"
               " buttons, instructions and results in its windows cannot be read; the Debian"
               " packages fonts-dejavu-core, fonts-hosny-amiri and fonts-noto-core provide such"
               " fonts"_s};
    QTest::newRow("one Arabic face, none of those asked for")
        << u"noto-sans-arabic.conf"_s << QStringList{};
}

void StartupTest::withoutArabicFonts()
{
    QFETCH(QString, fonts);
    QFETCH(QStringList, said);
    QTemporaryDir scratch;
    const QString errors = scratch.filePath(u"stderr"_s);
    XSession session;
    QVERIFY2(session.start(u"sh"_s,
                           {u"-c"_s, kWithFonts, kProgram, kFontSettings + u'/' + fonts, errors}),
             qPrintable(session.error()));
    // It starts all the same; its fonts are chosen as the first window is drawn.
    XTRY_COMPARE(session.shownTitles(), QStringList{kInstructionsTitle});
    XTRY_VERIFY(drawnOn(session.grab(session.shownWindow(kInstructionsTitle))));

    QFile file(errors);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u"niromar"_s))
            lines.append(line);
    }
    QCOMPARE(lines, said);
}

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"

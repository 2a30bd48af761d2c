// The tool on screens files with big fonts: `screens --fit` prints the core's fit report for
// the budget the screens leave the font, render and show draw the big text, and the
// refusals name the file.
#include <QBuffer>
#include <QTemporaryDir>

#include "BigFontFixtures.h"
#include "CliFixture.h"
#include "ScreenPicture.h"
#include "ScreensFixture.h"

using namespace clitest;

namespace {

// Encodes the picture in memory, so the core's drawing can be held against the PNG file the tool
// wrote byte for byte. Equal bytes need more than equal pixels: both sides must also encode them
// in the same way.
QByteArray Png(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Built anew on each call, so the file written by init() and the project a test hands to the core
// hold the same data, and a test may change its copy freely.
core::ScreenProject Clock() {
    core::ScreenProject p;
    p.display = {{16, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Green};
    p.glyphs = {
        {"bell", std::nullopt, Art({"..#..", ".###.", ".###.", "#####", ".....", "..#.."})}};
    // The fixture is renamed because a screen's {big:clock:...} and the tool's --fit both look the
    // font up by name.
    TBigFont digits = fixtures::Digits2x2();
    digits.name = "clock";
    p.bigFonts = {digits, fixtures::FreeDigits3x2()};
    // The order counts: the tests take screen 0 as the one with big text and screen 1 as its plain
    // counterpart, with the same "12" and bell in ordinary characters.
    p.screens = {{"time", {"{big:clock:12}{bell}", ""}, {}},
                 {"plain", {"12 {bell}", ""}, {}},
                 {"free", {"{big:handdrawn:47}"}, {}}};
    return p;
}

}  // namespace

// The tool is given bare file names and runs in dir_, and the tests read what it wrote through
// Path. The folder is shared by all the tests, so a file one of them leaves is still there for the
// next.
class TestCliBigFonts : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }
    Run Tool(const QStringList& args) { return Celvora(args, dir_.path()); }

private slots:
    // Qt Test calls this before each test and each data row; a failed check here keeps that test
    // from running.
    void init() {
        QVERIFY(dir_.isValid());
        QVERIFY(WriteBytes(Path("clock.lcdscreens"), screenstest::Encoded(Clock())));
    }

    void fitIsTheCoreReport_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("first");
        // The bell beside it leaves the 2 x 2 digits seven characters; the drawn 3 x 2 ones
        // need twelve, and get all eight.
        QTest::newRow("fitted to what the screens leave")
            << "clock"
            << "clock: 2x2, 10 glyphs, 7 of 7 custom characters, ";
        QTest::newRow("over its budget") << "handdrawn"
                                         << "handdrawn: 3x2, 10 glyphs, 8 of 8 custom characters, ";
    }
    // Equality with the core alone would still hold if the report changed on both sides, so the
    // fixed opening from the row and the two phrases below pin its wording as well.
    void fitIsTheCoreReport() {
        QFETCH(QString, font);
        QFETCH(QString, first);
        const core::ScreenProject project = Clock();
        const core::ScreenPlan plan = core::PlanScreens(project);
        const Run r = Tool({"screens", "clock.lcdscreens", "--fit", font});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out,
                 QString::fromStdString(core::ScreenFitReport(project, plan, font.toStdString())));
        QVERIFY2(r.out.startsWith(first), qPrintable(r.out));
        QVERIFY(r.out.contains("wrong dot"));
        QVERIFY(r.out.contains("\nglyphs:\n  \"0\": "));
    }

    // What the tool draws is the core's picture of the screen, and the big text is in it.
    void renderAndShowDrawBigText() {
        const core::ScreenProject project = Clock();
        const core::ScreenPlan plan = core::PlanScreens(project);
        QCOMPARE(Tool({"render", "clock.lcdscreens", "--screen", "time", "-o", "t.png"}).exitCode,
                 0);
        // The command gave neither a scale nor a backlight, so this also fixes the defaults: scale
        // 4 and the backlight stored in the file.
        QCOMPARE(ReadBytes(Path("t.png")),
                 Png(core::RenderScreen(project, plan, 0, project.display.backlight, 4)));
        // Without this, the comparison above would also pass if big text were drawn as plain
        // characters.
        QVERIFY(ReadBytes(Path("t.png")) !=
                Png(core::RenderScreen(project, plan, 1, project.display.backlight, 4)));
        const Run shown = Tool({"show", "clock.lcdscreens", "--screen", "time"});
        QCOMPARE(shown.exitCode, 0);
        QVERIFY(shown.out.endsWith(QString::fromStdString(core::ScreenArt(project, plan, 0))));
        QVERIFY2(shown.out.contains(" clock[0]"), qPrintable(shown.out));  // a slot's pattern
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        QTest::newRow("no such font")
            << QStringList{"screens", "clock.lcdscreens", "--fit", "watch"}
            << "celvora: screens: clock.lcdscreens: no big font is named \"watch\" (the file "
               "has clock, handdrawn)\n";
        // The column is where the markup begins, counted from 1, not where the bad character
        // stands: in "{big:clock:1x}" the x is the 13th character, yet the message says column 1.
        QTest::newRow("a glyph the font lacks")
            << QStringList{"render", "bad.lcdscreens", "--screen", "0", "-o", "x.png"}
            << "celvora: render: bad.lcdscreens: screen \"time\", line 1, column 1: big font "
               "\"clock\" has no \"x\"\n";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        core::ScreenProject bad = Clock();
        // Only the text changes; the font stays as it was, with digits and no "x".
        bad.screens[0].lines[0] = "{big:clock:1x}";
        QVERIFY(WriteBytes(Path("bad.lcdscreens"), screenstest::Encoded(bad)));
        const Run r = Tool(args);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, err);
        QVERIFY(!QFile::exists(Path("x.png")));
    }
};

QTEST_APPLESS_MAIN(TestCliBigFonts)
#include "test_cli_big_fonts.moc"

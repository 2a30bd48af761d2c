// The screens exports for the libraries, run as their users run them: the Arduino I2C
// formats as firmware on the controller model behind the PCF8574 model, against stand-ins
// of the library interfaces (tests/sim/avr), RPLCD and CircuitPython under python3 on
// stand-ins that drive the Python model of the controller (tests/sim/python). Each shows
// every screen in file order, in reverse, shuffled and in file order again; after each
// the display must be what `celvora render --screen` draws, pixel for pixel, with exactly
// the CGRAM bytes the allocation plans for that order and the address counter on the
// display. The objects the exports' comments declare are the ones used.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "BigFontFixtures.h"
#include "CliFixture.h"
#include "DisplayPicture.h"
#include "ScreenPlan.h"
#include "ScreensFixture.h"
#include "SimHarness.h"

using namespace clitest;

// Exports a screen project with the celvora tool, wraps the result in a small sketch, driver
// script or host program, runs that and hands the snapshots it leaves to one shared check,
// CheckSteps(). The data slots supply the project together with each library's declaration and
// start calls, and a row works in a numbered folder of its own. Orders() gives the sequence of
// screens, which goes both into the run and into the plan, so snapshot i and planned entry i
// describe the same step. The example tests build their sequence by hand, since there the exported
// program picks the screens. This declaration lets a test row carry a whole project.
Q_DECLARE_METATYPE(core::ScreenProject)

namespace {

// Passed both to the tool's --scale and to simtest::Picture(). The two pictures are compared pixel
// for pixel, so they must be drawn at the same scale.
constexpr int kScale = 2;

// Returns 4 * count steps. For count 3 that is 0 1 2, then 2 1 0, then the three shuffled, then 0
// 1 2. At the first seam the last screen follows itself, so showing a screen over itself is
// covered too.
std::vector<int> Orders(int count) {
    std::vector<int> order;
    for (int s = 0; s < count; ++s) order.push_back(s);
    for (int s = count - 1; s >= 0; --s) order.push_back(s);
    // Copies the first count entries, which are the screens in file order, so the shuffle works on
    // each screen exactly once and leaves the steps already in the list alone.
    std::vector<int> shuffled(order.begin(), order.begin() + count);
    // The fixed seed repeats the same sequence on every run with a given standard library, so a
    // failure at some step can be reproduced.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(26));
    order.insert(order.end(), shuffled.begin(), shuffled.end());
    for (int s = 0; s < count; ++s) order.push_back(s);
    return order;
}

// The menus on a 16 x 4 display, whose lines 2 and 3 start at 0x10 and 0x50.
core::ScreenProject Menus16x4() {
    // Starts from the 16 x 2 menus and changes only the size and the lines, so the glyphs, ROM and
    // names used here are those of that fixture.
    core::ScreenProject p = screenstest::Menus16x2();
    p.display.size = {16, 4};
    for (core::Screen& screen : p.screens) screen.lines.push_back("{icon3} line 3");
    // Inserting at index 2 needs at least two lines in the first screen, and the loop above has
    // just added one. The new line pushes whatever stood at index 2 one place down. The doubled
    // backslash leaves the four characters \x7E in the text, for the screen notation to read as a
    // code.
    p.screens.front().lines.insert(p.screens.front().lines.begin() + 2, "line 2 \\x7E");
    return p;
}

// Big text from two fonts beside a glyph: the fonts' patterns are glyphs of the screens.
core::ScreenProject Clock() {
    // The three screens need different sets of glyphs: big digits with the bell, the bell alone,
    // and digits of the second font alone. Moving between them makes the exported code reload
    // CGRAM, where a stale glyph would show in the picture.
    core::ScreenProject p;
    p.display = {{16, 2}, RomCode::A00, FontMode::Font5x7, core::Backlight::Green};
    p.glyphs = {
        {"bell", std::nullopt, Art({"..#..", ".###.", ".###.", "#####", ".....", "..#.."})}};
    // The fixture is copied and renamed, because the first screen refers to it as {big:clock:12}.
    // The name here and the one in that text must change together.
    TBigFont digits = fixtures::Digits2x2();
    digits.name = "clock";
    p.bigFonts = {digits, fixtures::FreeDigits3x2()};
    // The 1 and 2 of the second screen are ordinary ROM characters. Only {big:...} draws from a
    // font, so this screen needs just the bell in CGRAM.
    p.screens = {{"time", {"{big:clock:12}{bell}", ""}, {}},
                 {"plain", {"12 {bell}", ""}, {}},
                 {"free", {"{big:handdrawn:47}"}, {}}};
    return p;
}

// Makes the object as the comment's indented lines do, then shows the screens of argv[2:].
const char kDriver[] = R"(
import sys
sys.path.insert(0, sys.argv[1])
source = open('dev.py', encoding='utf-8').read()
setup = [l[6:] for l in source.splitlines() if l.startswith('#     ')]
assert setup, 'the comment gives no object'
rs = en = d4 = d5 = d6 = d7 = None
exec('\n'.join(setup))
import dev
for mark, screen in enumerate(map(int, sys.argv[2:])):
    dev.dev_show(lcd, screen)
    lcd._model.checkpoint(mark)
)";

// Runs --example's program as it is, with time.sleep() taking a snapshot instead, until
// argv[2] screens have shown.
const char kExampleDriver[] = R"(
import runpy
import sys
import time
sys.path.insert(0, sys.argv[1])
import hd44780_model
models = []
made = hd44780_model.Hd44780.__init__
def init(self, *args):
    made(self, *args)
    models.append(self)
hd44780_model.Hd44780.__init__ = init
shown = [0]
def sleep(seconds):
    assert seconds == 2, seconds
    models[-1].checkpoint(shown[0])
    shown[0] += 1
    if shown[0] == int(sys.argv[2]):
        raise SystemExit(0)
time.sleep = sleep
runpy.run_path('example.py', run_name='__main__')
)";

}  // namespace

// Holds one test for each way the exports are run, plus one for the formats that refuse the 5 x 10
// font. The slots share only the temporary directory and the folder counter, so they can run in
// any order or one at a time.
class TestSimLibraryScreens : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Raised before use, so folders are named 1, 2, 3 and so on. The files have the same names in
    // every row, such as dev.py or sketch.cpp, and separate folders keep one row from picking up
    // what another left.
    int folders_ = 0;

    // Gives the path of a fresh folder, or an empty string if it could not be made.
    QString NewFolder() {
        const QString folder = dir_.filePath(QString::number(++folders_));
        return QDir().mkpath(folder) ? folder : QString();
    }

    // Every step of a run against the tool's pictures and the plan's bytes.
    // perGlyph: the CGRAM bytes the code writes for a glyph, where it writes more than the
    // rows the font shows (RPLCD's create_char takes 8 rows: a 5 x 10 glyph is 16 bytes).
    void CheckSteps(const core::ScreenProject& project, const std::vector<int>& order,
                    const simtest::Result& result, const QString& folder, int perGlyph = 0) {
        // The QVERIFY and QCOMPARE macros return from this function only, not from the slot that
        // called it. The callers therefore make it their last step, and code placed after a call
        // would still run when a check has failed.
        QVERIFY2(result.ok, qPrintable(result.error));
        // Everything below indexes snapshots and planned bytes by step, so a run that ended early
        // or took an extra snapshot has to stop here.
        QCOMPARE(result.snapshots.size(), order.size());
        const core::ScreenPlan plan = core::PlanScreens(project);
        // What a screen must load depends on what the screens before it left in CGRAM, so the
        // counts are planned for the whole order and not for each screen by itself.
        std::vector<int> bytes = core::CgramBytesForOrder(plan, order);
        // Turns planned bytes into glyphs and back into the bytes the library sends. If a glyph
        // counted 11 bytes in the plan, 22 would be 2 glyphs and become 32 at 16 each. The
        // division has to come first, and it loses nothing as long as the plan counts whole
        // glyphs. Zero keeps the plan's own numbers.
        if (perGlyph)
            for (int& b : bytes) b = b / plan.bytesPerGlyph * perGlyph;
        // One picture for each screen, empty until first needed. Orders() shows a screen four
        // times, but the tool has to be started only once for it.
        std::vector<QImage> rendered(project.screens.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const simtest::Snapshot& shot = result.snapshots[i];
            const QString where = QString("step %1, screen %2").arg(i).arg(order[i]);
            // With the address counter in CGRAM, the next character written would change a glyph's
            // rows instead of appearing on the display. The picture alone would not reveal this,
            // as nothing has been written yet.
            QVERIFY2(!shot.inCgram, qPrintable(where + ": the address counter is left in CGRAM"));
            // An exact match catches both a glyph loaded needlessly and one left out. The first
            // would leave the picture right, so only the count can show it.
            QVERIFY2(shot.cgramWrites == bytes[i],
                     qPrintable(
                         where +
                         QString(": %1 CGRAM bytes, not %2").arg(shot.cgramWrites).arg(bytes[i])));
            // A reference, so that the picture loaded below stays in the cache for later steps
            // showing the same screen.
            QImage& expected = rendered[order[i]];
            if (expected.isNull()) {
                const QString png = QString("screen%1.png").arg(order[i]);
                // The tool reads the same dev.lcdscreens that was exported, which must therefore
                // already be in the folder. Its -o path is relative to that folder, hence the
                // prefix when the picture is read.
                const Run r =
                    Celvora({"render", "dev.lcdscreens", "--screen", QString::number(order[i]),
                             "--scale", QString::number(kScale), "-o", png},
                            folder);
                QVERIFY2(r.exitCode == 0, qPrintable(r.err));
                // QImage's comparison also looks at the pixel format, so both sides are converted
                // to the same one. A file that does not load leaves a null image, which then fails
                // the comparison below.
                expected = QImage(folder + "/" + png).convertToFormat(QImage::Format_RGB32);
            }
            // Drawn from the snapshot with the project's own ROM and backlight, since both change
            // the pixels of the tool's picture.
            const QImage shown =
                simtest::Picture(shot, project.display.rom, project.display.backlight, kScale);
            QVERIFY2(shown.convertToFormat(QImage::Format_RGB32) == expected,
                     qPrintable(where + ": the display differs from celvora render"));
        }
    }

    // Writes the project, exports it and returns the text of the export, or an empty string when
    // the project cannot be written or the tool fails. Callers test for empty. The name dev is
    // what makes the generated function dev_show(), which the sketches and drivers call.
    QString Export(const core::ScreenProject& project, const QString& format, const QString& out,
                   const QString& folder) {
        if (!WriteBytes(folder + "/dev.lcdscreens", screenstest::Encoded(project))) return {};
        const Run r = Celvora(
            {"export", "dev.lcdscreens", "--format", format, "--name", "dev", "-o", out}, folder);
        // The empty result carries no reason, so the tool's error output goes to the test log
        // here.
        if (r.exitCode != 0) qWarning().noquote() << r.err;
        return r.exitCode == 0 ? QString::fromUtf8(ReadBytes(folder + "/" + out)) : QString();
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each row pairs a declaration with the start calls its library needs. The declaration is used
    // twice: it must stand in the export's comment, and it is compiled into the sketch, so a row
    // has to match that comment to the character.
    void arduinoShowsEveryScreen_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("declaration");  // as the export's comment gives it
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<core::ScreenProject>("project");
        // begin() takes no size here, since the constructor already has the 20 columns and 4 rows.
        QTest::newRow("I2C, de Brabander's, 20 x 4")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Brabander"
            << "LiquidCrystal_I2C lcd(LCD_ADDRESS, 20, 4);"
            << QByteArray("lcd.begin(); lcd.backlight();") << screenstest::IconsAndLetters20x4();
        // The constructor takes pins in place of a size, so the size goes to begin().
        QTest::newRow("I2C, Malpartida's, 16 x 2")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Malpartida"
            << "LiquidCrystal_I2C lcd(LCD_ADDRESS, 2, 1, 0, 4, 5, 6, 7, 3, POSITIVE);"
            << QByteArray("lcd.begin(16, 2);") << screenstest::Menus16x2();
        // The constructor has no argument for the font, so a second start call, begin() after
        // init(), selects 5 x 10.
        QTest::newRow("I2C, Rickman's, 5 x 10")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Rickman"
            << "LiquidCrystal_I2C lcd(LCD_ADDRESS, 16, 1);"
            << QByteArray("lcd.init(); lcd.begin(16, 1, LCD_5x10DOTS); lcd.backlight();")
            << screenstest::Tall16x1();
        QTest::newRow("I2C, Rickman's, big fonts")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Rickman"
            << "LiquidCrystal_I2C lcd(LCD_ADDRESS, 16, 2);"
            << QByteArray("lcd.init(); lcd.backlight();") << Clock();
        // The declaration names no address, and the size is given only to begin().
        QTest::newRow("hd44780, 16 x 4")
            << "arduino-hd44780"
            << "hd44780"
            << "hd44780_I2Cexp lcd;" << QByteArray("lcd.begin(16, 4);") << Menus16x4();
        QTest::newRow("hd44780 before 2017, 5 x 10")
            << "arduino-hd44780"
            << "hd44780_early"
            << "hd44780_I2Cexp lcd;" << QByteArray("lcd.begin(16, 1, hd44780::HD44780_5x10DOTS);")
            << screenstest::Tall16x1();
    }
    void arduinoShowsEveryScreen() {
        QFETCH(QString, format);
        QFETCH(QString, library);
        QFETCH(QString, declaration);
        QFETCH(QByteArray, start);
        QFETCH(core::ScreenProject, project);
        QSKIP_UNLESS_SIMULATOR();
        // A project the plan finds fault with has no dependable byte counts to compare with, so
        // the fixture itself is checked before anything is exported.
        QVERIFY(core::PlanScreens(project).problems.empty());
        const QString folder = NewFolder();
        const QString code = Export(project, format, "dev.ino", folder);
        QVERIFY(!code.isEmpty());
        QStringList lines;
        // Takes the includes and the address constant out of the export's comment. mid(5) drops
        // the two slashes and three spaces, so "//   #include <Wire.h>" becomes "#include
        // <Wire.h>". A change to the comment's indentation would leave these lines out of the
        // sketch.
        for (const QString& line : code.split('\n'))
            if (line.startsWith("//   #include") || line.startsWith("//   const uint8_t"))
                lines << line.mid(5);
        QVERIFY2(code.contains("//   " + declaration), qPrintable(code.left(2000)));
        // Added last, because it uses a type from the includes and, in the I2C rows, LCD_ADDRESS
        // from the constant.
        lines << declaration;

        const std::vector<int> order = Orders(int(project.screens.size()));
        QByteArray steps;
        // Writes one dev_show() and one checkpoint for every step. The checkpoint takes the step's
        // number and not the screen's, as a screen comes up several times. For the order 0, 1, 1
        // the calls show 0, 1, 1 and mark 0, 1, 2.
        for (std::size_t i = 0; i < order.size(); ++i)
            steps += "    dev_show(" + QByteArray::number(order[i]) +
                     ");\n    celvora_sim_checkpoint(" + QByteArray::number(int(i)) + ");\n";
        // The declaration comes before dev.ino is included, because dev_show() is passed only a
        // screen number and has to find lcd already declared. The checkpoint header goes in
        // between, and all the steps run inside setup(), so loop() stays empty.
        const QByteArray sketch = lines.join('\n').toLatin1() +
                                  "\n#include <celvora_sim.h>\n#include \"dev.ino\"\n"
                                  "void setup() {\n    " +
                                  start + "\n" + steps +
                                  "    celvora_sim_end();\n}\nvoid loop() {}\n";
        QVERIFY(WriteBytes(folder + "/sketch.cpp", sketch));
        const simtest::Build build =
            simtest::BuildSketch(folder, {"sketch.cpp"}, {library, "Wire"});
        QVERIFY2(build.ok, qPrintable(build.log));
        simtest::RunOptions options{project.display.size, simtest::Bus::I2c};
        options.maxMs = 60000;
        CheckSteps(project, order, simtest::RunFirmware(build.elf, options), folder);
    }

    // CircuitPython has no 5 x 10 row, since the export refuses that font for it, as the last test
    // of this class checks.
    void pythonShowsEveryScreen_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<core::ScreenProject>("project");
        QTest::newRow("RPLCD, 20 x 4") << "rplcd" << screenstest::IconsAndLetters20x4();
        QTest::newRow("RPLCD, 16 x 2, A02") << "rplcd" << screenstest::Menus16x2();
        QTest::newRow("RPLCD, 5 x 10") << "rplcd" << screenstest::Tall16x1();
        QTest::newRow("RPLCD, 16 x 4") << "rplcd" << Menus16x4();
        QTest::newRow("CircuitPython, 20 x 4")
            << "circuitpython" << screenstest::IconsAndLetters20x4();
        QTest::newRow("CircuitPython, 16 x 2, A02") << "circuitpython" << screenstest::Menus16x2();
        QTest::newRow("CircuitPython, 16 x 4") << "circuitpython" << Menus16x4();
        QTest::newRow("RPLCD, big fonts") << "rplcd" << Clock();
        QTest::newRow("CircuitPython, big fonts") << "circuitpython" << Clock();
    }
    void pythonShowsEveryScreen() {
        QFETCH(QString, format);
        QFETCH(core::ScreenProject, project);
        REQUIRE_TOOL(python, "python3", "python3");
        QVERIFY(core::PlanScreens(project).problems.empty());
        const QString folder = NewFolder();
        // The file must be called dev.py, because the driver both reads it for the set-up lines
        // and imports it as the module dev.
        QVERIFY(!Export(project, format, "dev.py", folder).isEmpty());
        QVERIFY(WriteBytes(folder + "/driver.py", kDriver));
        const std::vector<int> order = Orders(int(project.screens.size()));
        QStringList args{"driver.py", CELVORA_SIM_PYTHON_DIR};
        for (int s : order) args << QString::number(s);
        const Run ran = RunProgram(python, args, folder);
        QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));
        const bool tall = project.display.mode == FontMode::Font5x10;
        // RPLCD is the only format here with a 5 x 10 row, and its 16 bytes a glyph replace the
        // plan's count. For the smaller font, 0 leaves the plan as it is.
        CheckSteps(project, order, simtest::ReadSnapshots(ran.out), folder, tall ? 16 : 0);
    }

    // The YAML checked against the components' schema (as lcd_pcf8574 and as lcd_gpio), its
    // lambda compiled on the host with a stand-in of ESPHome's LCDDisplay and run, screen
    // after screen, as the component's updates run it.
    void esphomeShowsEveryScreen_data() {
        QTest::addColumn<core::ScreenProject>("project");
        QTest::newRow("20 x 4") << screenstest::IconsAndLetters20x4();
        QTest::newRow("16 x 2, A02") << screenstest::Menus16x2();
        QTest::newRow("16 x 4") << Menus16x4();
        QTest::newRow("big fonts") << Clock();
    }
    void esphomeShowsEveryScreen() {
        QFETCH(core::ScreenProject, project);
        REQUIRE_TOOL(python, "python3", "python3");
        REQUIRE_TOOL(cxx, "c++", "g++");
        // The checker script needs both modules. Trying the import first turns a missing package
        // into a skip instead of a failed check.
        if (RunProgram(python, {"-c", "import yaml, jsonschema"}, ".").exitCode != 0)
            QSKIP("python3-yaml or python3-jsonschema is not installed");
        const QString folder = NewFolder();
        QVERIFY(!Export(project, "esphome", "dev.yaml", folder).isEmpty());
        const QString checker = CELVORA_SIM_PYTHON_DIR "/esphome_lcd.py";
        // This run only checks the YAML in its GPIO form. Its lambda goes to a file nobody reads,
        // while the one compiled below comes from the next run.
        const Run gpio =
            RunProgram(python, {checker, "dev.yaml", "--gpio", "--lambda", "x"}, folder);
        QVERIFY2(gpio.exitCode == 0, qPrintable(gpio.err));
        const Run checked =
            RunProgram(python, {checker, "dev.yaml", "--lambda", "lambda.inc"}, folder);
        QVERIFY2(checked.exitCode == 0, qPrintable(checked.err));
        const core::DisplaySize size = project.display.size;
        // The checker prints the size it found in the YAML, such as 20x4, which must be the
        // project's before the harness is built with it.
        QCOMPARE(checked.out.trimmed(), QString("%1x%2").arg(size.columns).arg(size.rows));
        // The lambda's text is included as the body of a C++ lambda whose parameter is named it,
        // and dev_screen tells it which screen to draw. One display object lives through the whole
        // loop, so each screen starts from what the last one left in CGRAM. Arguments start at 1
        // and snapshot marks at 0, hence i - 1.
        QVERIFY(WriteBytes(folder + "/harness.cpp", R"(#include "esphome_lcd_display.h"
int dev_screen = 0;
int main(int argc, char** argv) {
    LCDDisplay display(COLUMNS, ROWS);
    for (int i = 1; i < argc; ++i) {
        dev_screen = std::atoi(argv[i]);
        display.update([](LCDDisplay& it) {
#include "lambda.inc"
        });
        display.snapshot(i - 1);
    }
}
)"));
        const Run built =
            RunProgram(cxx,
                       {"-std=gnu++17", "-Wall", "-Wextra", "-Werror", "-I", CELVORA_SIM_PYTHON_DIR,
                        QString("-DCOLUMNS=%1").arg(size.columns),
                        QString("-DROWS=%1").arg(size.rows), "harness.cpp", "-o", "harness"},
                       folder);
        QVERIFY2(built.exitCode == 0, qPrintable(built.err.left(3000)));
        const std::vector<int> order = Orders(int(project.screens.size()));
        QStringList args;
        for (int s : order) args << QString::number(s);
        const Run ran = RunProgram(folder + "/harness", args, folder);
        QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));
        CheckSteps(project, order, simtest::ReadSnapshots(ran.out), folder);
    }

    // --example's program as it is: every screen in turn, then the first two again.
    void theExampleShowsEachScreenInTurn_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("library");  // the stand-in, or "" for Python
        QTest::addColumn<core::ScreenProject>("project");
        QTest::newRow("LiquidCrystal, 16 x 2") << "arduino"
                                               << "LiquidCrystal" << screenstest::Menus16x2();
        QTest::newRow("I2C, 20 x 4")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Brabander" << screenstest::IconsAndLetters20x4();
        QTest::newRow("hd44780, 5 x 10") << "arduino-hd44780"
                                         << "hd44780" << screenstest::Tall16x1();
        QTest::newRow("RPLCD, 20 x 4") << "rplcd"
                                       << "" << screenstest::IconsAndLetters20x4();
        QTest::newRow("RPLCD, 5 x 10") << "rplcd"
                                       << "" << screenstest::Tall16x1();
        QTest::newRow("CircuitPython, 16 x 4") << "circuitpython"
                                               << "" << Menus16x4();
    }
    // Exports by itself rather than through Export(), because it needs --example and a file name
    // that depends on the library.
    void theExampleShowsEachScreenInTurn() {
        QFETCH(QString, format);
        QFETCH(QString, library);
        QFETCH(core::ScreenProject, project);
        const QString folder = NewFolder();
        QVERIFY(WriteBytes(folder + "/dev.lcdscreens", screenstest::Encoded(project)));
        const bool arduino = !library.isEmpty();
        const QString file = arduino ? "example.ino" : "example.py";
        const Run exported = Celvora({"export", "dev.lcdscreens", "--format", format, "--name",
                                      "dev", "--example", "-o", file},
                                     folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        const int count = int(project.screens.size());
        std::vector<int> order;
        // With 3 screens this gives 0 1 2 0 1. In the sketch, setup() shows step 0 and four passes
        // of loop() mark steps 1 to 4, and the counter then reaches 5 and ends the run. Going past
        // the last screen proves that the example wraps round.
        for (int s = 0; s < count + 2; ++s) order.push_back(s % count);
        if (!arduino) {
            // Required only on this branch, so the Arduino rows run without Python. In the same
            // way, the simulator is asked for only after the Python rows have returned.
            REQUIRE_TOOL(python, "python3", "python3");
            QVERIFY(WriteBytes(folder + "/driver.py", kExampleDriver));
            const Run ran = RunProgram(
                python, {"driver.py", CELVORA_SIM_PYTHON_DIR, QString::number(order.size())},
                folder);
            QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));
            const bool tall = project.display.mode == FontMode::Font5x10;
            CheckSteps(project, order, simtest::ReadSnapshots(ran.out), folder, tall ? 16 : 0);
            return;
        }
        QSKIP_UNLESS_SIMULATOR();
        // The sketch as it is; setup() and loop() renamed so that the run can mark each screen
        // and end.
        QVERIFY(WriteBytes(folder + "/sketch.cpp",
                           "#include <celvora_sim.h>\n#define setup example_setup\n"
                           "#define loop example_loop\n#include \"example.ino\"\n#undef setup\n"
                           "#undef loop\nvoid setup() {\n    example_setup();\n"
                           "    celvora_sim_checkpoint(0);\n}\nvoid loop() {\n"
                           "    static uint8_t shown = 1;\n    example_loop();\n"
                           "    celvora_sim_checkpoint(shown);\n    if (++shown == " +
                               QByteArray::number(int(order.size())) +
                               ") celvora_sim_end();\n}\n"));
        QStringList libraries{library};
        // Plain LiquidCrystal drives the pins directly, so it needs neither Wire nor the I2C bus
        // that the run options choose for the other formats.
        if (format != "arduino") libraries << "Wire";
        const simtest::Build build = simtest::BuildSketch(folder, {"sketch.cpp"}, libraries);
        QVERIFY2(build.ok, qPrintable(build.log));
        simtest::RunOptions options{
            project.display.size, format == "arduino" ? simtest::Bus::FourBit : simtest::Bus::I2c};
        options.maxMs = 60000;
        CheckSteps(project, order, simtest::RunFirmware(build.elf, options), folder);
    }

    void theLibrariesWithoutTheTallFontRefuseIt_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("message");
        QTest::newRow("CircuitPython")
            << "circuitpython"
            << "the 5 x 10 font cannot be used with CircuitPython's charlcd";
        QTest::newRow("ESPHome") << "esphome"
                                 << "the 5 x 10 font cannot be used with ESPHome's lcd_pcf8574";
    }
    // Exports a 5 x 10 project to formats that cannot show it, and expects exit code 1 and a
    // message naming the library.
    void theLibrariesWithoutTheTallFontRefuseIt() {
        QFETCH(QString, format);
        QFETCH(QString, message);
        const QString folder = NewFolder();
        QVERIFY(
            WriteBytes(folder + "/dev.lcdscreens", screenstest::Encoded(screenstest::Tall16x1())));
        const Run r =
            Celvora({"export", "dev.lcdscreens", "--format", format, "-o", "out"}, folder);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused export must not leave a file behind that could be taken for a good one.
        QVERIFY(!QFile::exists(folder + "/out"));
    }
};

// Creates no application object, so tests added here must not rely on QCoreApplication or a
// running event loop.
QTEST_APPLESS_MAIN(TestSimLibraryScreens)
#include "test_sim_library_screens.moc"

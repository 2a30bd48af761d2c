// The exported screens code run on the controller model: Arduino as ATmega328P firmware in
// simavr with LiquidCrystal, MicroPython under CPython through an lcd_api-like driver, C
// built and run on the host. For projects with more glyphs than a display holds, every
// screen is shown in file order, in reverse and in a shuffled order (and from power-up in
// reverse); after each, the display as the controller shows it (DDRAM, and CGRAM through the
// ROM table) must equal `celvora render --screen` pixel for pixel, and the CGRAM bytes the
// code wrote must be what `celvora screens` reports.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "CliFixture.h"
#include "ScreenPlan.h"
#include "ScreensFixture.h"
#include "SimHarness.h"

using namespace clitest;

// QFETCH and addColumn keep their values in a QVariant, which needs this declaration. It has to
// stand at global scope, as the macro specialises a Qt template there.
Q_DECLARE_METATYPE(core::ScreenProject)

namespace {

// Goes both to the tool as --scale and to simtest::Picture. The pictures are compared whole, so
// the two must be drawn at the same scale.
constexpr int kScale = 2;
// The mark of the checkpoint after the display is started, before the first screen.
constexpr int kStarted = 255;

// The order of the values matters: int(format) indexes the kFile table of the test, so a new
// format needs its file name at the same position there.
enum class Format { Arduino, MicroPython, C };

// The string is passed to `export -f` as well as used in the row names, so it has to be a name the
// tool accepts. The return after the switch is reached only by a value outside the enum.
const char* FormatName(Format format) {
    switch (format) {
        case Format::Arduino:
            return "arduino";
        case Format::MicroPython:
            return "micropython";
        case Format::C:
            return "c";
    }
    return "";
}

// File order, then the reverse, then a shuffle, then file order again: the code keeps track
// across all of them.
std::vector<int> ManyOrders(int count) {
    // For 3 screens: 0 1 2, 2 1 0, a permutation, 0 1 2, so 12 steps. At the first joint screen 2
    // is shown twice running, which also tries showing the screen already on the display. The
    // first count entries must stay in file order: the test compares their bytes with the tool's
    // report.
    std::vector<int> order;
    for (int s = 0; s < count; ++s) order.push_back(s);
    for (int s = count - 1; s >= 0; --s) order.push_back(s);
    // Only the first file-order pass is copied, so the shuffle holds each screen once. The copy
    // also keeps the insert below from reading the vector it is growing.
    std::vector<int> shuffled(order.begin(), order.begin() + count);
    // The generator has a fixed seed, so a failing order comes back on the next run with the same
    // standard library.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(22));
    order.insert(order.end(), shuffled.begin(), shuffled.end());
    for (int s = 0; s < count; ++s) order.push_back(s);
    return order;
}

std::vector<int> Reversed(int count) {
    std::vector<int> order;
    for (int s = count - 1; s >= 0; --s) order.push_back(s);
    return order;
}

// One word a screen: joined with commas they fill the array of the sketch, and as separate words
// they are the arguments of the Python and C programs.
QStringList Numbers(const std::vector<int>& order) {
    QStringList words;
    for (int s : order) words << QString::number(s);
    return words;
}

// What `celvora screens` reports: the bytes on entering each screen in file order, and the
// total from the last back to the first.
struct Report {
    // In the order the lines have in the report; the test checks the size against the number of
    // screens before using it.
    std::vector<int> entering;
    // Stays -1 when the report has no such line. A sum of bytes written cannot be negative, so the
    // final comparison then fails instead of passing by chance.
    int fromLastToFirst = -1;
};

Report ParseReport(const QString& text) {
    // The pattern starts at the quote that closes a screen's name, so `menu": 16 bytes on entering
    // it` gives 16. The optional s lets "1 byte" match too.
    static const QRegularExpression entering("\": (\\d+) bytes? on entering it");
    static const QRegularExpression backwards("from the last back to the first: (\\d+) bytes?");
    Report report;
    for (auto m = entering.globalMatch(text); m.hasNext();)
        report.entering.push_back(m.next().captured(1).toInt());
    if (const auto m = backwards.match(text); m.hasMatch())
        report.fromLastToFirst = m.captured(1).toInt();
    return report;
}

}  // namespace

// Placed after the unnamed namespace closes, because the macro cannot be used inside one, although
// Format itself lives there.
Q_DECLARE_METATYPE(Format)

class TestScreensCode : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // One counter serves both the project folders and the sketch folders, so no number comes
    // twice: an Arduino row that takes project1 builds in sketch2 and sketch3, and the next row
    // gets project4.
    int folders_ = 0;
    // The folder of the current data row and the working directory of every program run through
    // Tool, which is why the arguments can be bare file names. It must be set before Tool is
    // called.
    QString folder_;

    // A failure is only logged here, with what the program printed; it does not fail the test. The
    // caller has to look at exitCode.
    Run Tool(const QString& program, const QStringList& args) {
        const Run r = RunProgram(program, args, folder_);
        if (r.exitCode != 0)
            qWarning().noquote() << program << args.join(' ') << "\n" << r.err << r.out;
        return r;
    }

    // The exported code (in folder_, as dev.ino, dev.py or dev.h) showing the screens of order
    // in turn, from power-up: the controller's state after each, the first snapshot being the
    // one after the display was started.
    simtest::Result ShowOnArduino(const core::ScreenProject& project,
                                  const std::vector<int>& order) {
        const core::DisplaySize size = project.display.size;
        const bool tall = project.display.mode == FontMode::Font5x10;
        // Firmware takes no arguments, so the order is compiled into the sketch. Its index is a
        // uint8_t that doubles as the checkpoint mark, and 255 is kStarted, so an order must stay
        // shorter than 255 steps; 7 screens through ManyOrders make 28.
        const QByteArray sketch =
            "#include <LiquidCrystal.h>\n#include <celvora_sim.h>\n"
            "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n#include \"dev.ino\"\n"
            "const uint8_t order[] = {" +
            Numbers(order).join(", ").toLatin1() + "};\nvoid setup() {\n    lcd.begin(" +
            QByteArray::number(size.columns) + ", " + QByteArray::number(size.rows) +
            (tall ? ", LCD_5x10DOTS" : "") + ");\n    celvora_sim_checkpoint(" +
            QByteArray::number(kStarted) +
            ");\n    for (uint8_t i = 0; i < sizeof order; ++i) {\n"
            "        dev_show(order[i]);\n        celvora_sim_checkpoint(i);\n    }\n"
            "    celvora_sim_end();\n}\nvoid loop() {}\n";
        // Each call needs a new folder, since QFile::copy refuses to overwrite and a second run of
        // the same project would fail on dev.ino.
        const QString folder = QDir(folder_).filePath(QString("sketch%1").arg(++folders_));
        if (!QDir().mkpath(folder) ||
            !QFile::copy(QDir(folder_).filePath("dev.ino"), folder + "/dev.ino") ||
            !WriteBytes(folder + "/sketch.cpp", sketch))
            return {false, "cannot write the sketch", {}};
        const simtest::Build build =
            simtest::BuildSketch(folder, {"sketch.cpp"}, {"LiquidCrystal"});
        if (!build.ok) return {false, build.log, {}};
        return simtest::RunFirmware(build.elf, {size});
    }

    simtest::Result ShowInPython(const core::ScreenProject& project,
                                 const std::vector<int>& order) {
        // The model is imported from the host folder added to sys.path, while dev is found beside
        // run.py, as Python searches the script's own folder. HostLcd takes the rows first, the
        // other way round from lcd.begin in the sketch.
        const QByteArray script =
            "import sys\nsys.path.insert(0, " + QByteArray("'") + simtest::HostFolder().toUtf8() +
            "')\nfrom lcd_api_model import HostLcd\nimport dev\n\nlcd = HostLcd(" +
            QByteArray::number(project.display.size.rows) + ", " +
            QByteArray::number(project.display.size.columns) + ")\nlcd.checkpoint(" +
            QByteArray::number(kStarted) +
            ")\nfor i, screen in enumerate(map(int, sys.argv[1:])):\n"
            "    dev.dev_show(lcd, screen)\n    lcd.checkpoint(i)\n";
        if (!WriteBytes(QDir(folder_).filePath("run.py"), script))
            return {false, "cannot write run.py", {}};
        const Run run = Tool(python_, QStringList{"run.py"} + Numbers(order));
        // Anything on stderr counts as a failure, even with exit code 0. Standard output is the
        // recording itself and goes on as raw bytes.
        if (run.exitCode != 0 || !run.err.isEmpty()) return {false, run.err, {}};
        return simtest::RunOnHost(run.outBytes, project.display.size);
    }

    simtest::Result ShowInC(const core::ScreenProject& project, const std::vector<int>& order) {
        // The screens come as arguments, so argv[0] has to be skipped: i runs from 1 and the mark
        // is i - 1, which numbers the steps from 0 as the other two formats do.
        const QByteArray main =
            "#include <stdlib.h>\n#include \"hostlcd.h\"\n#include \"dev.h\"\n\n"
            "int main(int argc, char** argv) {\n    int i;\n    hostlcd_begin(" +
            QByteArray::number(project.display.size.rows) + ", " +
            QByteArray(project.display.mode == FontMode::Font5x10 ? "1" : "0") +
            ");\n    hostlcd_checkpoint(" + QByteArray::number(kStarted) +
            ");\n    for (i = 1; i < argc; ++i) {\n"
            "        dev_show((uint8_t)atoi(argv[i]), hostlcd_command, hostlcd_data);\n"
            "        hostlcd_checkpoint(i - 1);\n    }\n    return 0;\n}\n";
        if (!WriteBytes(QDir(folder_).filePath("main.c"), main))
            return {false, "cannot write main.c", {}};
        // With -Werror, one warning in the exported header fails the row, so the code is held to
        // pedantic C99 and not merely to compiling.
        const Run build = Tool(gcc_, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", "-I",
                                      simtest::HostFolder(), "main.c", "-o", "main"});
        if (build.exitCode != 0) return {false, build.err, {}};
        const Run run = Tool(QDir(folder_).filePath("main"), Numbers(order));
        if (run.exitCode != 0) return {false, run.err, {}};
        return simtest::RunOnHost(run.outBytes, project.display.size);
    }

    simtest::Result Show(Format format, const core::ScreenProject& project,
                         const std::vector<int>& order) {
        switch (format) {
            case Format::Arduino:
                return ShowOnArduino(project, order);
            case Format::MicroPython:
                return ShowInPython(project, order);
            case Format::C:
                return ShowInC(project, order);
        }
        return {};
    }

    // Every step of a run against the tool's pictures and the plan's figures; returns the
    // CGRAM bytes written at each step.
    std::vector<int> CheckRun(const core::ScreenProject& project, const std::vector<int>& order,
                              const simtest::Result& result) {
        // One entry is added for each step that passed every check. After a failure the vector is
        // shorter than the order, so callers must test currentTestFailed before indexing it.
        std::vector<int> written;
        const bool tall = project.display.mode == FontMode::Font5x10;
        // QVERIFY and QCOMPARE leave with a bare return, which does not compile in a function that
        // returns a value. The lambda gives them a void function to leave.
        [&] {
            QVERIFY2(result.ok, qPrintable(result.error));
            QCOMPARE(result.snapshots.size(), order.size() + 1);
            QCOMPARE(result.snapshots.front().mark, kStarted);
            // The cost of a screen depends on what was shown before it, so the expected bytes are
            // worked out for this very order, one figure a step.
            const std::vector<int> expected =
                core::CgramBytesForOrder(core::PlanScreens(project), order);
            for (std::size_t i = 0; i < order.size(); ++i) {
                // Snapshot 0 is the one taken after start-up, so step i is found at i + 1.
                const simtest::Snapshot& shot = result.snapshots[i + 1];
                const QString where = QString("step %1 (screen %2)").arg(i).arg(order[i]);
                QCOMPARE(shot.mark, int(i));
                // The controller has one address counter for both memories. Left in CGRAM, it
                // would send the next character written into a glyph instead of onto the display.
                QVERIFY2(!shot.inCgram,
                         qPrintable(where + ": the address counter is left in CGRAM"));
                QVERIFY2(shot.font5x10 == tall, qPrintable(where + ": the font changed"));
                QVERIFY2(shot.tooSoon == 0,
                         qPrintable(where + ": a byte was sent while the controller was busy"));
                QVERIFY2(shot.cgramWrites == expected[i],
                         qPrintable(where + QString(": %1 CGRAM bytes written, not %2")
                                                .arg(shot.cgramWrites)
                                                .arg(expected[i])));
                const QImage shown =
                    simtest::Picture(shot, project.display.rom, project.display.backlight, kScale);
                // Both sides are brought to RGB32 first, because QImage equality can fail on the
                // format alone.
                QVERIFY2(shown.convertToFormat(QImage::Format_RGB32) == Rendered(order[i]),
                         qPrintable(where + ": the display differs from celvora render"));
                written.push_back(shot.cgramWrites);
            }
        }();
        return written;
    }

    // `celvora render --screen` of screen, drawn once a project.
    std::vector<QImage> rendered_;
    QImage Rendered(int screen) {
        // The order may begin at the last screen: asking for 6 first makes seven entries, six of
        // them null until their turn. The reference below is taken after the resize, which may
        // move the pictures.
        if (rendered_.size() <= std::size_t(screen)) rendered_.resize(screen + 1);
        QImage& picture = rendered_[screen];
        // A render that failed leaves the picture null, so the next request runs the tool again.
        if (picture.isNull()) {
            const QString png = QString("screen%1.png").arg(screen);
            if (Tool(CelvoraPath(),
                     {"render", "dev.lcdscreens", "--screen", QString::number(screen), "--scale",
                      QString::number(kScale), "-o", png})
                    .exitCode == 0)
                picture = QImage(QDir(folder_).filePath(png)).convertToFormat(QImage::Format_RGB32);
        }
        return picture;
    }

    QString python_, gcc_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void exportedCodeShowsEveryScreenAsRendered_data() {
        QTest::addColumn<core::ScreenProject>("project");
        QTest::addColumn<Format>("format");
        // Each project has more glyphs than the controller has slots, 11 and 10 against 8, and 6
        // against the 4 of the 5 x 10 font, so the code has to reload glyphs between screens. With
        // three formats that makes nine rows.
        const std::pair<const char*, core::ScreenProject> projects[] = {
            {"20 x 4, ROM A00, 7 screens, 11 glyphs", screenstest::IconsAndLetters20x4()},
            {"16 x 2, ROM A02, 6 screens, 10 glyphs", screenstest::Menus16x2()},
            {"16 x 1, 5 x 10 font, 5 screens, 6 glyphs in 4 slots", screenstest::Tall16x1()},
        };
        for (const auto& [name, project] : projects)
            for (Format format : {Format::Arduino, Format::MicroPython, Format::C})
                QTest::addRow("%s, %s", FormatName(format), name) << project << format;
    }
    void exportedCodeShowsEveryScreenAsRendered() {
        QFETCH(core::ScreenProject, project);
        QFETCH(Format, format);
        if (format == Format::Arduino) QSKIP_UNLESS_SIMULATOR();
        if (format == Format::MicroPython) {
            REQUIRE_TOOL(python, "python3", "python3");
            python_ = python;
        }
        if (format == Format::C) {
            REQUIRE_TOOL(gcc, "gcc", "build-essential");
            gcc_ = gcc;
        }
        folder_ = dir_.filePath(QString("project%1").arg(++folders_));
        // The cache is keyed by screen number alone; without this, a row would be compared with
        // the pictures of the project before it.
        rendered_.clear();
        QVERIFY(QDir().mkpath(folder_));
        // A project the plan finds problems with stops here, so a later failure points to the
        // export or the code.
        QVERIFY(core::PlanScreens(project).problems.empty());
        QVERIFY(
            WriteBytes(QDir(folder_).filePath("dev.lcdscreens"), screenstest::Encoded(project)));
        static const char* const kFile[] = {"dev.ino", "dev.py", "dev.h"};
        QCOMPARE(Tool(CelvoraPath(), {"export", "dev.lcdscreens", "-f", FormatName(format),
                                      "--name", "dev", "-o", kFile[int(format)]})
                     .exitCode,
                 0);
        const Report report = ParseReport(Tool(CelvoraPath(), {"screens", "dev.lcdscreens"}).out);
        const int count = int(project.screens.size());
        QCOMPARE(int(report.entering.size()), count);

        const std::vector<int> many = ManyOrders(count);
        const std::vector<int> written = CheckRun(project, many, Show(format, project, many));
        // A failure inside CheckRun returns only from its lambda. Going on would take begin() +
        // count from a vector that may be shorter than that.
        if (QTest::currentTestFailed()) return;
        // The first count steps of ManyOrders are the screens in file order from power-up, the
        // case the report gives its figures for.
        QCOMPARE(std::vector<int>(written.begin(), written.begin() + count), report.entering);

        // A second run from power-up is needed: the reverse pass inside ManyOrders starts with
        // glyphs already loaded, so its bytes would not be comparable with the report's total.
        const std::vector<int> backwards = Reversed(count);
        const std::vector<int> back =
            CheckRun(project, backwards, Show(format, project, backwards));
        if (QTest::currentTestFailed()) return;
        int total = 0;
        for (int bytes : back) total += bytes;
        QCOMPARE(total, report.fromLastToFirst);
        QVERIFY(total <= core::PlanScreens(project).bytesReloading);
    }
};

// No application object is made. QImage works without one; a QPixmap or a widget would not.
QTEST_APPLESS_MAIN(TestScreensCode)
#include "test_screens_code.moc"

// The exported screens code run on a model of the controller (DDRAM, CGRAM, the address
// counter): C built and run on the host, MicroPython under CPython through a driver with
// lcd_api's calls. For projects with more glyphs than a display holds, every screen is shown
// in file order, in reverse and in a shuffled order; after each, the display drawn from the
// model's DDRAM and CGRAM with the program's own picture routine must equal
// `celvora render --screen` pixel for pixel, and the CGRAM bytes the code wrote must be what
// `celvora screens` reports.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "CliFixture.h"
#include "DisplayPicture.h"
#include "ScreenPlan.h"
#include "ScreensFixture.h"

using namespace clitest;

Q_DECLARE_METATYPE(core::ScreenProject)

namespace {

constexpr int kScale = 2;

// The controller as exported C meets it. LINES is the display's lines (N of the function
// set); after each screen it prints what the model holds (see Steps()).
const char kCModel[] = R"(#include <stdio.h>
#include <stdlib.h>
#include <stdint.h>
#include "dev.h"

static uint8_t ddram[128], cgram[64], ac;
static int in_cgram, cgram_bytes;

static void command(uint8_t c) {
    if (c & 0x80) { in_cgram = 0; ac = c & 0x7F; }
    else if (c & 0x40) { in_cgram = 1; ac = c & 0x3F; }
    else { fprintf(stderr, "unexpected command 0x%02X\n", c); exit(3); }
}

static void data(uint8_t d) {
    if (in_cgram) { cgram[ac] = d; ac = (ac + 1) & 0x3F; ++cgram_bytes; return; }
    ddram[ac] = d;
    if (LINES == 1) ac = ac == 0x4F ? 0 : ac + 1;
    else ac = ac == 0x27 ? 0x40 : ac == 0x67 ? 0 : ac + 1;
}

int main(int argc, char** argv) {
    int arg, i, line, column;
    for (i = 0; i < 128; ++i) ddram[i] = 0xAA;
    for (i = 0; i < 64; ++i) cgram[i] = 0x15;
    for (arg = 1; arg < argc; ++arg) {
        const int screen = atoi(argv[arg]);
        cgram_bytes = 0;
        dev_show((uint8_t)screen, command, data);
        printf("step %d %d %d\n", screen, cgram_bytes, in_cgram);
        for (line = 0; line < ROWS; ++line) {
            const int start = (line & 1 ? 0x40 : 0) + (line & 2 ? COLUMNS : 0);
            printf("line");
            for (column = 0; column < COLUMNS; ++column) printf(" %02X", ddram[start + column]);
            printf("\n");
        }
        printf("cgram");
        for (i = 0; i < 64; ++i) printf(" %02X", cgram[i]);
        printf("\n");
    }
    return 0;
}
)";

// The same controller in Python, under a driver with the calls of lcd_api.LcdApi.
const char kPythonModel[] = R"(import sys

class Hd44780:
    def __init__(self, lines):
        self.function = 0x28 if lines > 1 else 0x20
        self.ddram = bytearray([0xAA] * 128)
        self.cgram = bytearray([0x15] * 64)
        self.address = 0
        self.in_cgram = False
        self.cgram_bytes = 0

    def command(self, cmd):
        if cmd & 0x80:
            self.in_cgram, self.address = False, cmd & 0x7F
        elif cmd & 0x40:
            self.in_cgram, self.address = True, cmd & 0x3F
        elif cmd & 0x20:
            if (cmd ^ self.function) & 0x10:
                raise RuntimeError("the function set changed the bus width")
            self.function = cmd
        else:
            raise RuntimeError("unexpected command 0x%02X" % cmd)

    def data(self, value):
        if self.in_cgram:
            self.cgram[self.address] = value
            self.address = (self.address + 1) & 0x3F
            self.cgram_bytes += 1
            return
        self.ddram[self.address] = value
        if not self.function & 0x08:
            self.address = 0 if self.address == 0x4F else self.address + 1
        else:
            self.address = {0x27: 0x40, 0x67: 0}.get(self.address, self.address + 1)


class DriverLcd:
    def __init__(self, lines):
        self.controller = Hd44780(lines)

    def hal_write_command(self, cmd):
        self.controller.command(cmd)

    def hal_write_data(self, data):
        self.controller.data(data)


exec(open("dev.py").read())
lcd = DriverLcd(ROWS)
for screen in map(int, sys.argv[1:]):
    c = lcd.controller
    c.cgram_bytes = 0
    dev_show(lcd, screen)
    print("step %d %d %d" % (screen, c.cgram_bytes, int(c.in_cgram)))
    for line in range(ROWS):
        start = (0x40 if line & 1 else 0) + (COLUMNS if line & 2 else 0)
        print("line" + "".join(" %02X" % b for b in c.ddram[start:start + COLUMNS]))
    print("cgram" + "".join(" %02X" % b for b in c.cgram))
)";

struct Step {
    int screen = -1;
    int cgramBytes = 0;
    bool inCgram = true;
    std::vector<core::DisplayLine> lines;
    std::vector<std::uint8_t> cgram;
};

std::vector<std::uint8_t> HexBytes(const QString& line) {
    std::vector<std::uint8_t> bytes;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts).mid(1))
        bytes.push_back(static_cast<std::uint8_t>(word.toUInt(nullptr, 16)));
    return bytes;
}

std::vector<Step> Steps(const QString& out) {
    std::vector<Step> steps;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("step ")) {
            const QStringList words = line.split(' ');
            steps.push_back({words[1].toInt(), words[2].toInt(), words[3] == "1", {}, {}});
        } else if (!steps.empty() && line.startsWith("line")) {
            steps.back().lines.push_back(HexBytes(line));
        } else if (!steps.empty() && line.startsWith("cgram")) {
            steps.back().cgram = HexBytes(line);
        }
    }
    return steps;
}

// The character set the model's CGRAM makes in mode.
TCharacterSet CgramSet(const std::vector<std::uint8_t>& cgram, FontMode mode) {
    TCharacterSet set;
    set.mode = mode;
    const int stride = mode == FontMode::Font5x10 ? 16 : 8;
    for (int slot = 0; slot < SlotsInUse(mode); ++slot)
        for (int row = 0; row <= LastRow(mode); ++row)
            set.patterns[slot][row] = cgram.at(slot * stride + row);
    return set;
}

}  // namespace

class TestScreensCode : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

    Run Tool(const QString& program, const QStringList& args) {
        const Run r = RunProgram(program, args, dir_.path());
        if (r.exitCode != 0)
            qWarning().noquote() << program << args.join(' ') << "\n" << r.err << r.out;
        return r;
    }

    // File order, then the reverse, then a shuffle, then file order again: the code keeps
    // track across all of them.
    static std::vector<int> Orders(int count) {
        std::vector<int> order;
        for (int s = 0; s < count; ++s) order.push_back(s);
        for (int s = count - 1; s >= 0; --s) order.push_back(s);
        std::vector<int> shuffled(order.begin(), order.begin() + count);
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(22));
        order.insert(order.end(), shuffled.begin(), shuffled.end());
        for (int s = 0; s < count; ++s) order.push_back(s);
        return order;
    }

    // Checks every step of a run against the tool's pictures and figures.
    void CheckSteps(const core::ScreenProject& project, const std::vector<int>& order,
                    const QString& out) {
        const core::ScreenPlan plan = core::PlanScreens(project);
        const std::vector<Step> steps = Steps(out);
        QCOMPARE(steps.size(), order.size());
        const std::vector<int> expected = core::CgramBytesForOrder(plan, order);

        // The bytes of the first pass are what `celvora screens` reports.
        const Run report = Tool(CelvoraPath(), {"screens", "dev.lcdscreens"});
        static const QRegularExpression entering("\"\\: (\\d+) bytes? on entering it");
        std::vector<int> reported;
        for (auto m = entering.globalMatch(report.out); m.hasNext();)
            reported.push_back(m.next().captured(1).toInt());
        QCOMPARE(int(reported.size()), int(project.screens.size()));

        std::vector<QImage> rendered(project.screens.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            const QString where = QString("step %1, screen %2").arg(i).arg(step.screen);
            QCOMPARE(step.screen, order[i]);
            QVERIFY2(!step.inCgram, qPrintable(where + ": the address counter is left in CGRAM"));
            QVERIFY2(
                step.cgramBytes == expected[i],
                qPrintable(
                    where +
                    QString(": %1 CGRAM bytes, not %2").arg(step.cgramBytes).arg(expected[i])));
            if (i < project.screens.size()) QCOMPARE(step.cgramBytes, reported[i]);
            QImage& picture = rendered[step.screen];
            if (picture.isNull()) {
                const QString png = QString("screen%1.png").arg(step.screen);
                QCOMPARE(Tool(CelvoraPath(),
                              {"render", "dev.lcdscreens", "--screen", QString::number(step.screen),
                               "--scale", QString::number(kScale), "-o", png})
                             .exitCode,
                         0);
                picture = QImage(Path(png)).convertToFormat(QImage::Format_RGB32);
            }
            const QImage shown =
                core::RenderDisplay(step.lines, CgramSet(step.cgram, project.display.mode),
                                    project.display.rom, project.display.backlight, kScale);
            QVERIFY2(shown == picture,
                     qPrintable(where + ": the display differs from celvora render"));
        }
    }

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void projects_data() {
        QTest::addColumn<core::ScreenProject>("project");
        QTest::newRow("20 x 4, ROM A00, 7 screens, 11 glyphs")
            << screenstest::IconsAndLetters20x4();
        QTest::newRow("16 x 2, ROM A02, 6 screens, 10 glyphs") << screenstest::Menus16x2();
        QTest::newRow("16 x 1, 5 x 10 font, 5 screens, 6 glyphs in 4 slots")
            << screenstest::Tall16x1();
    }

    void cOnTheHostShowsEveryScreen_data() { projects_data(); }
    void cOnTheHostShowsEveryScreen() {
        QFETCH(core::ScreenProject, project);
        REQUIRE_TOOL(gcc, "gcc", "build-essential");
        QVERIFY(core::PlanScreens(project).problems.empty());
        QVERIFY(WriteBytes(Path("dev.lcdscreens"), screenstest::Encoded(project)));
        QCOMPARE(Tool(CelvoraPath(),
                      {"export", "dev.lcdscreens", "-f", "c", "--name", "dev", "-o", "dev.h"})
                     .exitCode,
                 0);
        QVERIFY(WriteBytes(Path("model.c"), kCModel));
        const QString size = QString("-DCOLUMNS=%1").arg(project.display.size.columns);
        const QString rows = QString("-DROWS=%1").arg(project.display.size.rows);
        const QString lines = QString("-DLINES=%1").arg(project.display.size.rows > 1 ? 2 : 1);
        QCOMPARE(Tool(gcc, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", size, rows,
                            lines, "model.c", "-o", "model"})
                     .exitCode,
                 0);
        const std::vector<int> order = Orders(int(project.screens.size()));
        QStringList args;
        for (int s : order) args << QString::number(s);
        const Run run = Tool(Path("model"), args);
        QCOMPARE(run.exitCode, 0);
        CheckSteps(project, order, run.out);
    }

    void micropythonUnderCPythonShowsEveryScreen_data() { projects_data(); }
    void micropythonUnderCPythonShowsEveryScreen() {
        QFETCH(core::ScreenProject, project);
        REQUIRE_TOOL(python, "python3", "python3");
        QVERIFY(WriteBytes(Path("dev.lcdscreens"), screenstest::Encoded(project)));
        QCOMPARE(Tool(CelvoraPath(), {"export", "dev.lcdscreens", "-f", "micropython", "--name",
                                      "dev", "-o", "dev.py"})
                     .exitCode,
                 0);
        const QByteArray sizes = QString("ROWS = %1\nCOLUMNS = %2\n")
                                     .arg(project.display.size.rows)
                                     .arg(project.display.size.columns)
                                     .toUtf8();
        QVERIFY(WriteBytes(Path("run.py"), sizes + kPythonModel));
        const std::vector<int> order = Orders(int(project.screens.size()));
        QStringList args{"run.py"};
        for (int s : order) args << QString::number(s);
        const Run run = Tool(python, args);
        QCOMPARE(run.err, QString());
        CheckSteps(project, order, run.out);
    }

    // From power-up in reverse, the code writes what `celvora screens` gives for stepping
    // from the last back to the first.
    void reverseFromPowerUpWritesTheReportedBytes() {
        REQUIRE_TOOL(python, "python3", "python3");
        const core::ScreenProject project = screenstest::IconsAndLetters20x4();
        QVERIFY(WriteBytes(Path("dev.lcdscreens"), screenstest::Encoded(project)));
        QCOMPARE(Tool(CelvoraPath(), {"export", "dev.lcdscreens", "-f", "micropython", "--name",
                                      "dev", "-o", "dev.py"})
                     .exitCode,
                 0);
        QVERIFY(WriteBytes(Path("run.py"), "ROWS = 4\nCOLUMNS = 20\n" + QByteArray(kPythonModel)));
        QStringList args{"run.py"};
        for (int s = int(project.screens.size()) - 1; s >= 0; --s) args << QString::number(s);
        int written = 0;
        for (const Step& step : Steps(Tool(python, args).out)) written += step.cgramBytes;
        const QString report = Tool(CelvoraPath(), {"screens", "dev.lcdscreens"}).out;
        QVERIFY2(
            report.contains(QString("from the last back to the first: %1 bytes\n").arg(written)),
            qPrintable(report));
        QVERIFY(written < int(core::PlanScreens(project).bytesReloading));
    }
};

QTEST_APPLESS_MAIN(TestScreensCode)
#include "test_screens_code.moc"

// The exported C and MicroPython of a screens project with a big font, run on a model of the
// controller (C built on the host, MicroPython under CPython): after each screen and each
// FONT_print_big, the display drawn from the model's DDRAM and CGRAM must be what
// `celvora render` draws for the screen that writes the same big text, pixel for pixel.
#include <QTemporaryDir>

#include "BigTextFixture.h"
#include "CliFixture.h"
#include "DisplayPicture.h"
#include "ScreenFile.h"
#include "ScreenPicture.h"
#include "ScreenPlan.h"

using namespace clitest;

namespace {

// A 16 x 2 controller: DDRAM lines at 0x00 and 0x40, CGRAM, the address counter. After
// each step it prints the codes of both lines and the CGRAM.
const char kCModel[] = R"(#include <stdio.h>
#include <stdlib.h>
#include <stdint.h>
#include "dev.h"

static uint8_t ddram[128], cgram[64], ac;
static int in_cgram;

static void command(uint8_t c) {
    if (c & 0x80) { in_cgram = 0; ac = c & 0x7F; }
    else if (c & 0x40) { in_cgram = 1; ac = c & 0x3F; }
    else { fprintf(stderr, "unexpected command 0x%02X\n", c); exit(3); }
}

static void data(uint8_t d) {
    if (in_cgram) { cgram[ac] = d; ac = (ac + 1) & 0x3F; return; }
    ddram[ac] = d;
    ac = ac == 0x27 ? 0x40 : ac == 0x67 ? 0 : ac + 1;
}

static void dump(void) {
    int i, line;
    printf("step %d\n", in_cgram);
    for (line = 0; line < 2; ++line) {
        printf("line");
        for (i = 0; i < 16; ++i) printf(" %02X", ddram[line * 0x40 + i]);
        printf("\n");
    }
    printf("cgram");
    for (i = 0; i < 64; ++i) printf(" %02X", cgram[i]);
    printf("\n");
}

int main(void) {
    int i;
    for (i = 0; i < 128; ++i) ddram[i] = 0xAA;
    for (i = 0; i < 64; ++i) cgram[i] = 0x15;
STEPS
    return 0;
}
)";

// The same controller in Python, printing its states in the C model's form so that Parse reads
// both. Its memory starts filled with 0xAA and 0x15 instead of blanks, so that a place the
// exported code fails to write can show in the picture. The test's steps are appended after the
// last line and use lcd.
const char kPythonModel[] = R"(class Lcd:
    def __init__(self):
        self.ddram = bytearray([0xAA] * 128)
        self.cgram = bytearray([0x15] * 64)
        self.address = 0
        self.in_cgram = False

    def hal_write_command(self, cmd):
        if cmd & 0x80:
            self.in_cgram, self.address = False, cmd & 0x7F
        elif cmd & 0x40:
            self.in_cgram, self.address = True, cmd & 0x3F
        else:
            raise RuntimeError("unexpected command 0x%02X" % cmd)

    def hal_write_data(self, value):
        if self.in_cgram:
            self.cgram[self.address] = value
            self.address = (self.address + 1) & 0x3F
            return
        self.ddram[self.address] = value
        self.address = {0x27: 0x40, 0x67: 0}.get(self.address, self.address + 1)

    def dump(self):
        print("step %d" % int(self.in_cgram))
        for line in range(2):
            print("line" + "".join(" %02X" % b for b in self.ddram[line * 0x40:line * 0x40 + 16]))
        print("cgram" + "".join(" %02X" % b for b in self.cgram))


exec(open("dev.py", encoding="utf-8").read())
lcd = Lcd()
)";

// What the controller holds after one step: the codes of the two lines, the glyph patterns, and
// whether its address counter points into CGRAM, which Check refuses.
struct Shown {
    bool inCgram = true;
    std::vector<core::DisplayLine> lines;
    TCharacterSet cgram;
};

// The first word is the label and is skipped: "cgram 15 0A" gives {0x15, 0x0A}.
std::vector<std::uint8_t> HexBytes(const QString& line) {
    std::vector<std::uint8_t> bytes;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts).mid(1))
        bytes.push_back(static_cast<std::uint8_t>(word.toUInt(nullptr, 16)));
    return bytes;
}

// Each "step" heading opens a new state, and the lines that follow fill it. The result has one
// entry for each dump, in the order they ran.
std::vector<Shown> Parse(const QString& out) {
    std::vector<Shown> steps;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("step ")) {
            // The heading ends in the model's in_cgram flag: "step 1" means that the counter was
            // left in CGRAM.
            steps.push_back({line.endsWith('1'), {}, {}});
        } else if (!steps.empty() && line.startsWith("line")) {
            steps.back().lines.push_back(HexBytes(line));
        } else if (!steps.empty() && line.startsWith("cgram")) {
            const std::vector<std::uint8_t> cgram = HexBytes(line);
            // Eight patterns of eight bytes fill the CGRAM, so row 5 of slot 3 is byte 3 * 8 + 5 =
            // 29. A short line makes at() throw.
            for (int slot = 0; slot < 8; ++slot)
                for (int row = 0; row < 8; ++row)
                    steps.back().cgram.patterns[slot][row] = cgram.at(slot * 8 + row);
        }
    }
    return steps;
}

}  // namespace

// Each test exports the project, turns the fixture's steps into calls in its language, runs them
// on the model and gives the output to Check. Export must come before Check, which renders from
// the file that Export writes.
class TestBigFontCode : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Only logs a failure; the callers compare exitCode or stderr themselves.
    Run Tool(const QString& program, const QStringList& args) {
        const Run r = RunProgram(program, args, dir_.path());
        if (r.exitCode != 0)
            qWarning().noquote() << program << args.join(' ') << "\n" << r.err << r.out;
        return r;
    }

    // The file the tool exports: the project without its last screen, whose big text runs
    // past the display's edge.
    void Export(const char* format, const QString& output) {
        // A fresh copy from the fixture, so the screen taken out here is still in the project that
        // Check builds for itself.
        core::ScreenProject file = bigtexttest::Project();
        file.screens.pop_back();
        QVERIFY(WriteBytes(Path("dev.lcdscreens"),
                           QByteArray::fromStdString(core::EncodeScreenFile(file))));
        QCOMPARE(
            Tool(CelvoraPath(), {"export", "dev.lcdscreens", "-f", format, "-o", output}).exitCode,
            0);
    }

    void Check(const QString& out) {
        const core::ScreenProject project = bigtexttest::Project();
        const core::ScreenPlan plan = core::PlanScreens(project);
        const std::vector<bigtexttest::Step> steps = bigtexttest::Steps();
        const std::vector<Shown> shown = Parse(out);
        // One state for each step, or the pairing by index below would compare the wrong pictures
        // or read past the end.
        QCOMPARE(shown.size(), steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The step's expected name must be that of a screen in the fixture's project, as the
            // result is used without a test for none.
            const int s = *core::ScreenIndex(project, steps[i].expected);
            QImage expected;
            // The last screen is not in the exported file, so the tool cannot draw it; the library
            // draws it from the full project instead. With four screens, 0 to 2 come from the tool
            // and 3 from RenderScreen.
            if (s + 1 < static_cast<int>(project.screens.size())) {
                const QString png = QString("expected%1.png").arg(s);
                QCOMPARE(Tool(CelvoraPath(), {"render", "dev.lcdscreens", "--screen",
                                              steps[i].expected, "--scale", "2", "-o", png})
                             .exitCode,
                         0);
                expected = QImage(Path(png));
            } else {
                expected = core::RenderScreen(project, plan, s, project.display.backlight, 2);
            }
            // Checked apart from the picture, which cannot show it: the text may be right while
            // the next byte sent would go into a glyph.
            QVERIFY2(!shown[i].inCgram, "the address counter is left in CGRAM");
            const QImage picture = core::RenderDisplay(
                shown[i].lines, shown[i].cgram, project.display.rom, project.display.backlight, 2);
            // Both sides are brought to one format, since pictures that differ only in format
            // compare as unequal.
            QVERIFY2(picture.convertToFormat(QImage::Format_RGB32) ==
                         expected.convertToFormat(QImage::Format_RGB32),
                     qPrintable(QString("step %1 (%2): the display differs from celvora render")
                                    .arg(i)
                                    .arg(steps[i].expected)));
        }
    }

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void cOnTheHost() {
        REQUIRE_TOOL(gcc, "gcc", "build-essential");
        Export("c", "dev.h");
        QByteArray steps;
        // Writes the body of the model's main: for each step the screen is shown, its big texts
        // are printed over it in order, and the state is dumped once. A step with two prints thus
        // becomes four calls.
        for (const bigtexttest::Step& step : bigtexttest::Steps()) {
            steps += "    dev_show(DEV_" + QByteArray(step.show) + ", command, data);\n";
            for (const bigtexttest::Print& p : step.prints)
                steps += "    clock_print_big(" + QByteArray::number(p.column) + ", " +
                         QByteArray::number(p.row) + ", " + bigtexttest::CLiteral(p.text) +
                         ", command, data);\n";
            steps += "    dump();\n";
        }
        // STEPS stands alone on a line of the model, so the calls take the place of that whole
        // line and main stays valid C.
        QVERIFY(WriteBytes(Path("model.c"), QByteArray(kCModel).replace("STEPS\n", steps)));
        QCOMPARE(Tool(gcc, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", "model.c", "-o",
                            "model"})
                     .exitCode,
                 0);
        const Run run = Tool(Path("model"), {});
        QCOMPARE(run.exitCode, 0);
        Check(run.out);
    }

    void micropythonUnderCPython() {
        REQUIRE_TOOL(python, "python3", "python3");
        Export("micropython", "dev.py");
        QByteArray steps;
        for (const bigtexttest::Step& step : bigtexttest::Steps()) {
            steps += "dev_show(lcd, DEV_" + QByteArray(step.show) + ")\n";
            // The literal is written for C, as bytes with C's escapes. The b prefix has Python
            // read it as bytes as well, and decoding them gives the text that the exported
            // function is passed.
            for (const bigtexttest::Print& p : step.prints)
                steps += "clock_print_big(lcd, " + QByteArray::number(p.column) + ", " +
                         QByteArray::number(p.row) + ", b" + bigtexttest::CLiteral(p.text) +
                         ".decode(\"utf-8\"))\n";
            steps += "lcd.dump()\n";
        }
        // The steps must follow the model, whose last lines execute dev.py and make the lcd that
        // they use.
        QVERIFY(WriteBytes(Path("run.py"), kPythonModel + steps));
        const Run run = Tool(python, {"run.py"});
        // A command the model does not know raises an exception there, and its traceback on stderr
        // fails this check.
        QCOMPARE(run.err, QString());
        Check(run.out);
    }
};

QTEST_APPLESS_MAIN(TestBigFontCode)
#include "test_big_font_code.moc"

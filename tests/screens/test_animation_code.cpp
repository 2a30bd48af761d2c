// The exported animations run on a model of the controller: C built and run on the host
// with a clock that the test turns a millisecond at a time, MicroPython under CPython
// through a driver with lcd_api's calls whose clock (time.ticks_ms) runs on as the bus
// model says each byte takes. Each frame must come in order, when its time has come and
// not before, sending exactly what the frame model counts, and show what `celvora render
// --frame` draws, pixel for pixel; a screen shown after the animation must show as
// `celvora render --screen` draws it, though the animation redefined its glyph's slot.
#include <QTemporaryDir>

#include "AnimationFixture.h"
#include "BusTiming.h"
#include "CliFixture.h"
#include "DisplayPicture.h"
#include "ScreenFile.h"
#include "ScreenFrames.h"

using namespace clitest;

// QtTest keeps each data column in a QVariant, so the project type must be known to the metatype
// system before addColumn and QFETCH can carry it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(core::ScreenProject)

namespace {

// One scale serves both sides of each comparison: Rendered passes it to the tool and CheckRun to
// RenderDisplay. Different scales would give pictures of different sizes, which are never equal.
constexpr int kScale = 2;

// The controller, as in the screens' test, counting every byte; argv: the screen to play,
// the milliseconds to play it, the screen to show after it.
const char kCModel[] = R"(#include <stdio.h>
#include <stdlib.h>
#include <stdint.h>
#include "dev.h"

static uint8_t ddram[128], cgram[64], ac;
static int in_cgram, cgram_bytes, bytes;

static void command(uint8_t c) {
    ++bytes;
    if (c & 0x80) { in_cgram = 0; ac = c & 0x7F; }
    else if (c & 0x40) { in_cgram = 1; ac = c & 0x3F; }
    else { fprintf(stderr, "unexpected command 0x%02X\n", c); exit(3); }
}

static void data(uint8_t d) {
    ++bytes;
    if (in_cgram) { cgram[ac] = d; ac = (ac + 1) & 0x3F; ++cgram_bytes; return; }
    ddram[ac] = d;
    if (LINES == 1) ac = ac == 0x4F ? 0 : ac + 1;
    else ac = ac == 0x27 ? 0x40 : ac == 0x67 ? 0 : ac + 1;
}

static void print_state(const char* what, long now) {
    int i, line, column;
    printf("%s %ld %d %d %d\n", what, now, bytes, cgram_bytes, in_cgram);
    for (line = 0; line < ROWS; ++line) {
        const int start = (line & 1 ? 0x40 : 0) + (line & 2 ? COLUMNS : 0);
        printf("line");
        for (column = 0; column < COLUMNS; ++column) printf(" %02X", ddram[start + column]);
        printf("\n");
    }
    printf("cgram");
    for (i = 0; i < 64; ++i) printf(" %02X", cgram[i]);
    printf("\n");
    bytes = cgram_bytes = 0;
}

int main(int argc, char** argv) {
    long now, until;
    int i;
    if (argc != 4) return 2;
    for (i = 0; i < 128; ++i) ddram[i] = 0xAA;
    for (i = 0; i < 64; ++i) cgram[i] = 0x15;
    until = atol(argv[2]);
    dev_show((uint8_t)atoi(argv[1]), command, data);
    print_state("show", 0);
    for (now = 0; now <= until; ++now)
        if (dev_play((uint32_t)now, command, data)) print_state("frame", now);
        else if (bytes) { fprintf(stderr, "bytes sent at %ld without a frame\n", now); return 3; }
    dev_show((uint8_t)atoi(argv[3]), command, data);
    print_state("show", now);
    return 0;
}
)";

// The same controller in Python; the clock runs on by BYTE_US for every byte the driver
// sends, and by a millisecond while nothing is due.
const char kPythonModel[] = R"(import sys, types

clock = [0.0]
sys.modules["time"] = types.SimpleNamespace(
    ticks_ms=lambda: int(clock[0]), ticks_diff=lambda a, b: a - b, ticks_add=lambda a, b: a + b)


class Hd44780:
    def __init__(self, lines):
        self.lines = lines
        self.ddram = bytearray([0xAA] * 128)
        self.cgram = bytearray([0x15] * 64)
        self.address = 0
        self.in_cgram = False
        self.cgram_bytes = 0
        self.bytes = 0

    def command(self, cmd):
        self.bytes += 1
        if cmd & 0x80:
            self.in_cgram, self.address = False, cmd & 0x7F
        elif cmd & 0x40:
            self.in_cgram, self.address = True, cmd & 0x3F
        elif cmd & 0x20:
            pass
        else:
            raise RuntimeError("unexpected command 0x%02X" % cmd)

    def data(self, value):
        self.bytes += 1
        if self.in_cgram:
            self.cgram[self.address] = value
            self.address = (self.address + 1) & 0x3F
            self.cgram_bytes += 1
            return
        self.ddram[self.address] = value
        if self.lines == 1:
            self.address = 0 if self.address == 0x4F else self.address + 1
        else:
            self.address = {0x27: 0x40, 0x67: 0}.get(self.address, self.address + 1)


class DriverLcd:
    def __init__(self, lines):
        self.controller = Hd44780(lines)

    def hal_write_command(self, cmd):
        clock[0] += BYTE_US / 1000
        self.controller.command(cmd)

    def hal_write_data(self, data):
        clock[0] += BYTE_US / 1000
        self.controller.data(data)


def print_state(what, now):
    c = lcd.controller
    print("%s %d %d %d %d" % (what, now, c.bytes, c.cgram_bytes, int(c.in_cgram)))
    for line in range(ROWS):
        start = (0x40 if line & 1 else 0) + (COLUMNS if line & 2 else 0)
        print("line" + "".join(" %02X" % b for b in c.ddram[start:start + COLUMNS]))
    print("cgram" + "".join(" %02X" % b for b in c.cgram))
    c.bytes = c.cgram_bytes = 0


exec(open("dev.py").read())
lcd = DriverLcd(1 if ROWS == 1 else 2)
dev_show(lcd, int(sys.argv[1]))
print_state("show", clock[0])
while clock[0] < int(sys.argv[2]):
    start = clock[0]
    if not dev_play(lcd):
        clock[0] = int(clock[0]) + 1
    else:
        print_state("frame", start)
dev_show(lcd, int(sys.argv[3]))
print_state("show", clock[0])
)";

// One state printed by either model. The first five fields stand in the order of the words in
// print_state's heading, and Steps fills them by position, so a change of order here must be made
// there and in both models.
struct Step {
    QString what;
    long now = 0;
    int bytes = 0, cgramBytes = 0;
    // Starts as the value that CheckRun refuses for a frame, so a frame whose heading was not read
    // cannot pass by default.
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

// Groups the model's output into states: a "show" or "frame" heading opens one, and the "line" and
// "cgram" lines after it fill the newest. Those lines are passed over while no heading has been
// read, as there is no state to hold them.
std::vector<Step> Steps(const QString& out) {
    std::vector<Step> steps;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        // Empty parts are kept here, so the models must put exactly one space between words.
        // "frame 500 3 0 0" reads as a frame at 500 ms that took 3 bytes, none of them to CGRAM,
        // with the address counter left in DDRAM.
        const QStringList words = line.split(' ');
        if (words[0] == "show" || words[0] == "frame")
            steps.push_back({words[0],
                             words[1].toLong(),
                             words[2].toInt(),
                             words[3].toInt(),
                             words[4] == "1",
                             {},
                             {}});
        else if (!steps.empty() && words[0] == "line")
            steps.back().lines.push_back(HexBytes(line));
        else if (!steps.empty() && words[0] == "cgram")
            steps.back().cgram = HexBytes(line);
    }
    return steps;
}

// Cuts the 64 bytes of CGRAM into the patterns that RenderDisplay wants. Only the slots and rows
// that the font mode uses are copied.
TCharacterSet CgramSet(const std::vector<std::uint8_t>& cgram, FontMode mode) {
    TCharacterSet set;
    set.mode = mode;
    // A 5 x 10 pattern takes 16 bytes of CGRAM though not every one of them is a row of dots. Row
    // 2 of slot 1 is therefore byte 1 * 16 + 2 = 18 in that mode, and byte 1 * 8 + 2 = 10 in 5 x
    // 7.
    const int stride = mode == FontMode::Font5x10 ? 16 : 8;
    for (int slot = 0; slot < SlotsInUse(mode); ++slot)
        for (int row = 0; row <= LastRow(mode); ++row)
            set.patterns[slot][row] = cgram.at(slot * stride + row);
    // The indexing above uses at(), so a CGRAM line that came short throws instead of reading past
    // the end.
    return set;
}

}  // namespace

// Both tests take the same path: write the project, export it with the tool, run the export on a
// model and hand the printed states to CheckRun. They differ in how the model is built, in its
// clock and in the slack allowed.
class TestAnimationCode : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Files written here are found by their bare names in Tool's arguments, since Tool gives the
    // same directory to RunProgram.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // A failure is logged with the program's output but does not end the test, because QtTest's
    // checks cannot be used in a function that returns a value. The caller has to look at
    // exitCode.
    Run Tool(const QString& program, const QStringList& args) {
        const Run r = RunProgram(program, args, dir_.path());
        if (r.exitCode != 0)
            qWarning().noquote() << program << args.join(' ') << "\n" << r.err << r.out;
        return r;
    }

    // Draws one screen or frame of dev.lcdscreens with the tool, so the test must have written
    // that file first. Each call overwrites r.png; the picture is loaded before the next call can
    // do so.
    QImage Rendered(const QStringList& what) {
        const Run r = Tool(CelvoraPath(), QStringList{"render", "dev.lcdscreens", "--scale",
                                                      QString::number(kScale), "-o", "r.png"} +
                                              what);
        // Returning a null picture here makes the caller's comparison fail. Going on would load
        // the r.png left by an earlier call and could pass for the wrong reason.
        if (r.exitCode != 0) return {};
        // QImage's == counts pictures of different formats as different, so the format the PNG
        // happens to load in must not decide the result.
        return QImage(Path("r.png")).convertToFormat(QImage::Format_RGB32);
    }

    // The frames came in order, each when its time came (within slack milliseconds), with
    // the frame model's bytes, showing what the tool draws; the screen shown after them too.
    void CheckRun(const core::ScreenProject& project, int screen, int after, long until,
                  double slack, const QString& out) {
        // A check that fails returns from this function alone, not from the test that called it,
        // so the tests call it last.
        const core::ScreenPlan plan = core::PlanScreens(project);
        const std::vector<Step> steps = Steps(out);
        const int count = core::FrameCount(project.screens[screen]);
        // Draws what the controller would show from its memory alone: the codes in DDRAM and the
        // patterns in CGRAM at that moment. A glyph written to the wrong slot is thus seen as
        // wrong dots, even when the codes are right.
        const auto shown = [&](const Step& step) {
            return core::RenderDisplay(step.lines, CgramSet(step.cgram, project.display.mode),
                                       project.display.rom, project.display.backlight, kScale);
        };
        // The first and last states are the two shows, so this asks for more than count frames
        // between them: with six frames, at least nine states. That takes the play past the last
        // frame and back to frame 0, and makes front() and back() valid.
        QVERIFY(steps.size() > std::size_t(count + 2));
        QCOMPARE(steps.front().what, QString("show"));
        QVERIFY(shown(steps.front()) == Rendered({"--screen", QString::number(screen)}));
        long due = steps.front().now;  // frame 0 shows from the end of NAME_show
        // The bounds leave out the first and last states, which come from dev_show and not from
        // dev_play.
        for (std::size_t i = 1; i + 1 < steps.size(); ++i) {
            const Step& step = steps[i];
            // State 0 already shows frame 0, so state i shows frame i modulo count. With six
            // frames, state 1 is frame 1 and state 6 is frame 0 again.
            const int k = int(i % count);
            // A frame is due when the one before it has had its time, so the duration added is
            // that of frame k - 1, or of the last frame when k is 0. The sum runs over durations
            // and never over the times seen, so small delays that add up are caught.
            due += core::FrameDuration(project.screens[screen], k - 1 < 0 ? count - 1 : k - 1);
            const QString where =
                QString("frame %1 (step %2, at %3 ms)").arg(k).arg(i).arg(step.now);
            QCOMPARE(step.what, QString("frame"));
            // The lower bound allows nothing: a frame even one millisecond early fails. Only
            // lateness has slack.
            QVERIFY2(step.now >= due && step.now <= due + slack,
                     qPrintable(where + QString(": due at %1 ms").arg(due)));
            // The models set their counts to zero after each print, so a state holds just the
            // bytes sent since the one before. They count commands as well as data.
            const core::FrameWrites w = core::FrameChanges(project, plan, screen, k);
            QVERIFY2(step.bytes == w.Bytes() && step.cgramBytes == w.CgramBytes(),
                     qPrintable(where + QString(": %1 bytes (%2 CGRAM), not %3 (%4)")
                                            .arg(step.bytes)
                                            .arg(step.cgramBytes)
                                            .arg(w.Bytes())
                                            .arg(w.CgramBytes())));
            // With the counter left in CGRAM, the next data byte sent without setting an address
            // would change a glyph instead of the text.
            QVERIFY2(!step.inCgram, qPrintable(where + ": the address counter is left in CGRAM"));
            QVERIFY2(shown(step) == Rendered({"--screen", QString::number(screen), "--frame",
                                              QString::number(k)}),
                     qPrintable(where + ": the display differs from celvora render --frame"));
        }
        // After the loop, due is the time of the last frame seen, whose index is size - 2. Adding
        // that frame's duration gives when the next was due; if this lies before the end of the
        // play, the animation stopped too soon.
        QVERIFY2(due + core::FrameDuration(project.screens[screen], int(steps.size() - 2) % count) +
                         slack >=
                     until,
                 "a frame is missing at the end");
        QCOMPARE(steps.back().what, QString("show"));
        // Drawn after the animation has rewritten CGRAM, so it passes only if the second dev_show
        // puts back the patterns its screen needs.
        QVERIFY2(shown(steps.back()) == Rendered({"--screen", QString::number(after)}),
                 "the screen shown after the animation differs from celvora render --screen");
    }

private slots:
    // QtTest runs this before every data row. The directory is shared by all of them, and each row
    // overwrites the files of the one before.
    void init() { QVERIFY(dir_.isValid()); }

    // QtTest does not run slots ending in _data as tests, so this one can serve as the common
    // table for both tests' own _data slots.
    void projects_data() {
        QTest::addColumn<core::ScreenProject>("project");
        // The index of the screen to animate; "after" is the index of the one shown when the play
        // ends.
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("after");
        QTest::newRow("16 x 2, six frames, then a screen sharing the spinner")
            << animationtest::Device16x2() << 0 << 1;
        QTest::newRow("16 x 2, text alone, then the spinner's screen")
            << animationtest::Device16x2() << 2 << 0;
        // The same screen is shown again after its own animation, so it must return to its first
        // picture from whichever frame the play ended on.
        QTest::newRow("16 x 1, 5 x 10 font") << animationtest::Tall16x1() << 0 << 0;
    }

    void cOnTheHostPlaysEveryFrame_data() { projects_data(); }
    void cOnTheHostPlaysEveryFrame() {
        QFETCH(core::ScreenProject, project);
        QFETCH(int, screen);
        QFETCH(int, after);
        REQUIRE_TOOL(gcc, "gcc", "build-essential");
        // Needed twice: the export below reads this file, and so does each render that CheckRun
        // asks for.
        QVERIFY(WriteBytes(Path("dev.lcdscreens"),
                           QByteArray::fromStdString(core::EncodeScreenFile(project))));
        // The name "dev" is fixed by the models, which call dev_show and dev_play.
        QCOMPARE(Tool(CelvoraPath(),
                      {"export", "dev.lcdscreens", "-f", "c", "--name", "dev", "-o", "dev.h"})
                     .exitCode,
                 0);
        QVERIFY(WriteBytes(Path("model.c"), kCModel));
        const QString columns = QString("-DCOLUMNS=%1").arg(project.display.size.columns);
        const QString rows = QString("-DROWS=%1").arg(project.display.size.rows);
        const QString lines = QString("-DLINES=%1").arg(project.display.size.rows > 1 ? 2 : 1);
        // The model includes the exported header, so with these flags any warning in the exported
        // code fails the test.
        QCOMPARE(Tool(gcc, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", columns, rows,
                            lines, "model.c", "-o", "model"})
                     .exitCode,
                 0);
        // Two loops and a half.
        int loop = 0;
        // One loop is the sum of all the frames' durations, frame 0 included.
        for (int k = 0; k < core::FrameCount(project.screens[screen]); ++k)
            loop += core::FrameDuration(project.screens[screen], k);
        // Multiplying before dividing keeps the half: a loop of 500 ms gives 1250. Over this time
        // frame 0 comes round twice.
        const long until = loop * 5 / 2;
        const Run run = Tool(Path("model"), {QString::number(screen), QString::number(until),
                                             QString::number(after)});
        QCOMPARE(run.exitCode, 0);
        // No slack: the C model calls dev_play at every millisecond and its clock stands still
        // while bytes are sent, so a frame must start exactly when due.
        CheckRun(project, screen, after, until, 0, run.out);
    }

    void micropythonPlaysEveryFrameInTime_data() { projects_data(); }
    void micropythonPlaysEveryFrameInTime() {
        QFETCH(core::ScreenProject, project);
        QFETCH(int, screen);
        QFETCH(int, after);
        REQUIRE_TOOL(python, "python3", "python3");
        QVERIFY(WriteBytes(Path("dev.lcdscreens"),
                           QByteArray::fromStdString(core::EncodeScreenFile(project))));
        QCOMPARE(Tool(CelvoraPath(), {"export", "dev.lcdscreens", "-f", "micropython", "--name",
                                      "dev", "-o", "dev.py"})
                     .exitCode,
                 0);
        // The bus model's time for one byte becomes BYTE_US, by which the Python clock moves on
        // with each byte sent.
        const double byteUs = core::ByteMicroseconds(core::LcdBus::MicroPythonI2c);
        // These lines go ahead of the model because it reads the three names as globals when it
        // runs.
        const QByteArray head = QString("ROWS = %1\nCOLUMNS = %2\nBYTE_US = %3\n")
                                    .arg(project.display.size.rows)
                                    .arg(project.display.size.columns)
                                    .arg(byteUs)
                                    .toUtf8();
        // The model puts its own time module in place before it executes dev.py, so the exported
        // code reads the model's clock and not the machine's.
        QVERIFY(WriteBytes(Path("run.py"), head + kPythonModel));
        int loop = 0;
        for (int k = 0; k < core::FrameCount(project.screens[screen]); ++k)
            loop += core::FrameDuration(project.screens[screen], k);
        const long until = loop * 5 / 2;
        const Run run = Tool(python, {"run.py", QString::number(screen), QString::number(until),
                                      QString::number(after)});
        // A Python exception prints its traceback to stderr, so an empty stderr means that the run
        // went to its end; a mere warning fails here too.
        QCOMPARE(run.err, QString());
        // Every frame fits in its time on this bus, so each starts within the clock's
        // millisecond of when it is due.
        CheckRun(project, screen, after, until, 1, run.out);
    }
};

// No window is opened: the pictures are QImages, so a core application is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestAnimationCode)
#include "test_animation_code.moc"

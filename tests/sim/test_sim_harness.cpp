// The simulator harness itself, on firmware whose effect is known: the LiquidCrystal
// stand-in on each display size in both of its wirings, and a small driver for an I2C
// backpack at each of its usual addresses. What the controller holds, the counts and the
// cycle stamps of each checkpoint, and the picture drawn from it must all be right before
// any test of generated code can lean on them.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "SimHarness.h"

Q_DECLARE_METATYPE(core::DisplaySize)
Q_DECLARE_METATYPE(simtest::Bus)

namespace {

const std::uint8_t kGlyph[8] = {0x0E, 0x11, 0x15, 0x17, 0x10, 0x11, 0x0E, 0x00};

// Code of the cell (column, line) in the text the sketches print: distinct in every cell
// of the largest display, all in the ROMs' ASCII range.
int CellCode(int column, int line, int columns) {
    return 0x21 + (line * columns + column) % 0x5E;
}

QByteArray GlyphArray() {
    QByteArray text = "uint8_t glyph[8] = {";
    for (int r = 0; r < 8; ++r) text += (r ? ", " : "") + QByteArray::number(kGlyph[r]);
    return text + "};\n";
}

// setup(): start the display, load the glyph into slot 3 (checkpoint 1), then every cell
// line by line, and the glyph over the last cell (checkpoint 2).
QByteArray ShowingSketch(core::DisplaySize size, const QByteArray& start, const QByteArray& cursor,
                         const QByteArray& write) {
    QByteArray body = start + "    lcdCreateChar(3, glyph);\n    celvora_sim_checkpoint(1);\n";
    for (int line = 0; line < size.rows; ++line) {
        body += "    " + cursor + "(0, " + QByteArray::number(line) + ");\n";
        for (int column = 0; column < size.columns; ++column)
            body += "    " + write + "(" +
                    QByteArray::number(CellCode(column, line, size.columns)) + ");\n";
    }
    body += "    " + cursor + "(" + QByteArray::number(size.columns - 1) + ", " +
            QByteArray::number(size.rows - 1) + ");\n    " + write + "(3);\n";
    return GlyphArray() + "void setup() {\n" + body +
           "    celvora_sim_checkpoint(2);\n    celvora_sim_end();\n}\nvoid loop() {}\n";
}

// The same as ShowingSketch for the host drivers: Python through lcd_api's calls, C through
// hostlcd.h's bus with the CGRAM and DDRAM addresses written out.
QByteArray ShowingPython(core::DisplaySize size) {
    const QByteArray c = QByteArray::number(size.columns), r = QByteArray::number(size.rows);
    QByteArray glyph;
    for (int row = 0; row < 8; ++row) glyph += (row ? ", " : "") + QByteArray::number(kGlyph[row]);
    return "import sys\nsys.path.insert(0, '" + simtest::HostFolder().toUtf8() +
           "')\nfrom lcd_api_model import HostLcd\nlcd = HostLcd(" + r + ", " + c +
           ")\nlcd.custom_char(3, bytes([" + glyph + "]))\nlcd.checkpoint(1)\nfor line in range(" +
           r + "):\n    lcd.move_to(0, line)\n    lcd.putstr(''.join(chr(0x21 + (line * " + c +
           " + column) % 0x5E) for column in range(" + c + ")))\nlcd.move_to(" + c + " - 1, " + r +
           " - 1)\nlcd.putchar(chr(3))\nlcd.checkpoint(2)\n";
}

QByteArray ShowingC(core::DisplaySize size) {
    const QByteArray c = QByteArray::number(size.columns);
    QByteArray glyph;
    for (int row = 0; row < 8; ++row) glyph += (row ? ", " : "") + QByteArray::number(kGlyph[row]);
    return "#include \"hostlcd.h\"\nstatic const uint8_t glyph[8] = {" + glyph +
           "};\nint main(void) {\n    int line, column;\n    hostlcd_begin(" +
           QByteArray::number(size.rows) +
           ", 0);\n    hostlcd_command(0x40 | 3 << 3);\n"
           "    for (column = 0; column < 8; ++column) hostlcd_data(glyph[column]);\n"
           "    hostlcd_checkpoint(1);\n    for (line = 0; line < " +
           QByteArray::number(size.rows) +
           "; ++line) {\n        hostlcd_command((uint8_t)(0x80 | (line & 1 ? 0x40 : 0) | "
           "(line & 2 ? " +
           c + " : 0)));\n        for (column = 0; column < " + c +
           "; ++column) hostlcd_data((uint8_t)(0x21 + (line * " + c +
           " + column) % 0x5E));\n    }\n    hostlcd_command((uint8_t)(0x80 | " +
           QByteArray::number(0x40 * ((size.rows - 1) & 1) +
                              ((size.rows - 1) & 2 ? size.columns : 0) + size.columns - 1) +
           "));\n    hostlcd_data(3);\n    hostlcd_checkpoint(2);\n    return 0;\n}\n";
}

// A display driver for a PCF8574 backpack over Wire, as the I2C libraries drive one: four
// data lines on P4..P7, E pulsed on P2, the backlight on P3. Every transmission's result
// goes into failures, so a wrong address shows.
const char kBackpackDriver[] = R"(#include <Arduino.h>
#include <Wire.h>
#include <celvora_sim.h>
static uint8_t failures = 0;
static void expander(uint8_t value) {
    Wire.beginTransmission(BACKPACK);
    Wire.write(value);
    if (Wire.endTransmission() != 0) ++failures;
}
static void half(uint8_t bits, uint8_t rs) {
    const uint8_t value = (uint8_t)((bits << 4) | rs | 0x08);
    expander(value | 0x04);
    expander(value);
    delayMicroseconds(50);
}
static void lcdSend(uint8_t value, uint8_t rs) {
    half(value >> 4, rs);
    half(value & 0x0F, rs);
}
static void lcdWrite(uint8_t value) { lcdSend(value, 1); }
static void lcdSetCursor(uint8_t column, uint8_t line) {
    static const uint8_t starts[4] = {0x00, 0x40, COLUMNS, 0x40 + COLUMNS};
    lcdSend(0x80 | (starts[line] + column), 0);
}
static void lcdCreateChar(uint8_t slot, const uint8_t* rows) {
    lcdSend(0x40 | (slot << 3), 0);
    for (uint8_t r = 0; r < 8; ++r) lcdWrite(rows[r]);
}
static void lcdBegin() {
    Wire.begin();
    delay(50);
    half(0x03, 0);
    delay(5);
    half(0x03, 0);
    delay(5);
    half(0x03, 0);
    half(0x02, 0);
    lcdSend(LINES > 1 ? 0x28 : 0x20, 0);
    lcdSend(0x0C, 0);
    lcdSend(0x01, 0);
    delay(2);
    lcdSend(0x06, 0);
    celvora_sim_checkpoint(failures);
}
)";

}  // namespace

class TestSimHarness : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int folders_ = 0;

    // A fresh folder holding sketch.cpp.
    QString Folder(const QByteArray& sketch) {
        const QString folder = dir_.filePath(QString::number(++folders_));
        QDir().mkpath(folder);
        QFile file(folder + "/sketch.cpp");
        if (!file.open(QIODevice::WriteOnly) || file.write(sketch) != sketch.size()) return {};
        return folder;
    }

    simtest::Result BuildAndRun(const QByteArray& sketch, const QStringList& libraries,
                                const simtest::RunOptions& options) {
        const QString folder = Folder(sketch);
        const simtest::Build build = simtest::BuildSketch(folder, {"sketch.cpp"}, libraries);
        if (!build.ok) {
            qWarning().noquote() << build.log;
            return {};
        }
        const simtest::Result result = simtest::RunFirmware(build.elf, options);
        if (!result.ok) qWarning().noquote() << result.error;
        return result;
    }

    // The two checkpoints of ShowingSketch: the glyph in slot 3 alone, then every cell.
    static void CheckShown(const simtest::Result& result, core::DisplaySize size, int first) {
        QCOMPARE(int(result.snapshots.size()), first + 2);
        const simtest::Snapshot& loaded = result.snapshots[first];
        QCOMPARE(loaded.mark, 1);
        QCOMPARE(loaded.cgramWrites, 8);
        QCOMPARE(simtest::CgramSlot(loaded, 3, FontMode::Font5x7),
                 QByteArray(reinterpret_cast<const char*>(kGlyph), 8));
        const simtest::Snapshot& shown = result.snapshots[first + 1];
        QCOMPARE(shown.mark, 2);
        QCOMPARE(shown.size, size);
        QCOMPARE(shown.twoLines, size.rows > 1);
        QCOMPARE(int(shown.lines.size()), size.rows);
        std::vector<core::DisplayLine> expected(size.rows);
        for (int line = 0; line < size.rows; ++line)
            for (int column = 0; column < size.columns; ++column)
                expected[line].push_back(std::uint8_t(CellCode(column, line, size.columns)));
        expected.back().back() = 3;
        QCOMPARE(shown.lines, expected);
        QCOMPARE(shown.bytes, size.rows * (size.columns + 1) + 2);
        QCOMPARE(shown.cgramWrites, 0);
        QCOMPARE(shown.tooSoon, 0);
        QVERIFY(shown.displayOn);
        QVERIFY(!shown.inCgram);
        QVERIFY2(shown.partAgrees, "simavr's HD44780 part holds another first line");

        // The picture is the program's display routine on what the controller holds.
        TCharacterSet set;
        std::copy(std::begin(kGlyph), std::end(kGlyph), set.patterns[3].begin());
        for (int slot : {0, 1, 2, 4, 5, 6, 7}) set.patterns[slot].fill(0xFF);
        QCOMPARE(simtest::Picture(shown, RomCode::A00),
                 core::RenderDisplay(expected, set, RomCode::A00, core::Backlight::Green, 4));
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void liquidCrystalShowsEveryCell_data() {
        QTest::addColumn<core::DisplaySize>("size");
        QTest::addColumn<simtest::Bus>("bus");
        QTest::addColumn<double>("waits");
        QTest::addColumn<int>("pinWrites");
        // A byte costs the stand-in's waits (1 + 1 + 100 us for each enable pulse: two
        // pulses on four data lines, one on eight) and its digitalWrite calls (RS, then
        // the data lines and E three times for each pulse), which take 6 to 7.5 us each
        // with the loops around them (measured in the simulator: 100 bare calls in 594 us).
        const struct {
            core::DisplaySize size;
            simtest::Bus bus;
        } rows[] = {{{16, 2}, simtest::Bus::FourBit}, {{16, 2}, simtest::Bus::EightBit},
                    {{8, 1}, simtest::Bus::EightBit}, {{16, 1}, simtest::Bus::FourBit},
                    {{16, 4}, simtest::Bus::FourBit}, {{20, 4}, simtest::Bus::EightBit},
                    {{24, 2}, simtest::Bus::FourBit}, {{40, 2}, simtest::Bus::FourBit}};
        for (const auto& row : rows) {
            const bool four = row.bus == simtest::Bus::FourBit;
            QTest::addRow("%dx%d, %s", row.size.columns, row.size.rows, four ? "4-bit" : "8-bit")
                << row.size << row.bus << (four ? 204.0 : 102.0) << (four ? 1 + 2 * 7 : 1 + 11);
        }
    }
    void liquidCrystalShowsEveryCell() {
        QFETCH(core::DisplaySize, size);
        QFETCH(simtest::Bus, bus);
        QFETCH(double, waits);
        QFETCH(int, pinWrites);
        QSKIP_UNLESS_SIMULATOR();
        const QByteArray pins =
            bus == simtest::Bus::FourBit ? "12, 11, 5, 4, 3, 2" : "12, 11, 2, 3, 4, 5, 6, 7, 8, 9";
        const QByteArray sketch =
            "#include <LiquidCrystal.h>\n#include <celvora_sim.h>\nLiquidCrystal lcd(" + pins +
            ");\n#define lcdCreateChar lcd.createChar\n" +
            ShowingSketch(size,
                          "    lcd.begin(" + QByteArray::number(size.columns) + ", " +
                              QByteArray::number(size.rows) + ");\n",
                          "lcd.setCursor", "lcd.write");
        const simtest::Result result = BuildAndRun(sketch, {"LiquidCrystal"}, {size, bus});
        QVERIFY(result.ok);
        CheckShown(result, size, 0);

        // The stamps span the bytes of the checkpoint: as many byte times as bytes, less
        // the wait after the last one.
        const simtest::Snapshot& shown = result.snapshots.back();
        const double span = double(shown.lastWrite - shown.firstWrite) / 16.0;
        const double perByte = span / (shown.bytes - 1);
        QVERIFY2(perByte > waits + pinWrites * 5.0 && perByte < waits + pinWrites * 9.0,
                 qPrintable(QString::number(perByte) + " us a byte"));
        QVERIFY(shown.cycle > shown.lastWrite);
    }

    // The backpack answers at its own address only; at it, it drives the display as a
    // 4-bit bus with the backlight on P3.
    void backpackShowsEveryCell_data() {
        QTest::addColumn<core::DisplaySize>("size");
        QTest::addColumn<int>("backpack");
        QTest::addColumn<int>("address");
        QTest::newRow("16 x 2 at 0x27") << core::DisplaySize{16, 2} << 0x27 << 0x27;
        QTest::newRow("20 x 4 at 0x3F") << core::DisplaySize{20, 4} << 0x3F << 0x3F;
        QTest::newRow("16 x 1 at 0x27") << core::DisplaySize{16, 1} << 0x27 << 0x27;
        QTest::newRow("sent to 0x27, backpack at 0x3F") << core::DisplaySize{16, 2} << 0x3F << 0x27;
    }
    void backpackShowsEveryCell() {
        QFETCH(core::DisplaySize, size);
        QFETCH(int, backpack);
        QFETCH(int, address);
        QSKIP_UNLESS_SIMULATOR();
        const QByteArray sketch =
            "#define BACKPACK " + QByteArray::number(address) + "\n#define COLUMNS " +
            QByteArray::number(size.columns) + "\n#define LINES " + QByteArray::number(size.rows) +
            "\n" + kBackpackDriver +
            ShowingSketch(size, "    lcdBegin();\n", "lcdSetCursor", "lcdWrite");
        simtest::RunOptions options{size, simtest::Bus::I2c, backpack};
        const simtest::Result result = BuildAndRun(sketch, {"Wire"}, options);
        QVERIFY(result.ok);
        QVERIFY(!result.snapshots.empty());
        const simtest::Snapshot& started = result.snapshots.front();
        if (backpack != address) {
            QVERIFY2(started.mark > 0, "no transmission failed");
            QCOMPARE(started.i2cBytes, 0);
            QCOMPARE(started.bytes, 0);
            return;
        }
        QCOMPARE(started.mark, 0);  // no failed transmission
        QVERIFY(started.backlight);
        CheckShown(result, size, 1);
        // Two expander bytes for each enable pulse, two pulses a byte.
        const simtest::Snapshot& shown = result.snapshots.back();
        QCOMPARE(shown.i2cBytes, 4 * shown.bytes);
    }

    // The host drivers on the same model: Python's lcd_api calls on a 4-bit bus and C's
    // bytes on an 8-bit bus put the glyph and every cell where the firmware above does.
    void hostDriverShowsEveryCell_data() {
        QTest::addColumn<core::DisplaySize>("size");
        QTest::addColumn<bool>("python");
        for (const core::DisplaySize size : {core::DisplaySize{16, 2}, core::DisplaySize{8, 1},
                                             core::DisplaySize{20, 4}, core::DisplaySize{40, 2}})
            for (const bool python : {true, false})
                QTest::addRow("%dx%d, %s", size.columns, size.rows, python ? "Python" : "C")
                    << size << python;
    }
    void hostDriverShowsEveryCell() {
        QFETCH(core::DisplaySize, size);
        QFETCH(bool, python);
        const QString tool = QStandardPaths::findExecutable(python ? "python3" : "gcc");
        if (tool.isEmpty()) QSKIP(python ? "python3 is not installed" : "gcc is not installed");
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        QFile source(folder + (python ? "/show.py" : "/show.c"));
        const QByteArray text = python ? ShowingPython(size) : ShowingC(size);
        QVERIFY(source.open(QIODevice::WriteOnly) && source.write(text) == text.size());
        source.close();
        QProcess p;
        p.setWorkingDirectory(folder);
        if (!python) {
            p.start(tool, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", "-I",
                           simtest::HostFolder(), "show.c", "-o", "show"});
            QVERIFY(p.waitForFinished(60000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        }
        p.start(python ? tool : folder + "/show", python ? QStringList{"show.py"} : QStringList{});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const simtest::Result result = simtest::RunOnHost(p.readAllStandardOutput(), size);
        QVERIFY2(result.ok, qPrintable(result.error));

        QCOMPARE(int(result.snapshots.size()), 2);
        const simtest::Snapshot& loaded = result.snapshots[0];
        QCOMPARE(loaded.cgramWrites, 8);
        QCOMPARE(simtest::CgramSlot(loaded, 3, FontMode::Font5x7),
                 QByteArray(reinterpret_cast<const char*>(kGlyph), 8));
        const simtest::Snapshot& shown = result.snapshots[1];
        QCOMPARE(shown.eightBit, !python);
        QCOMPARE(shown.twoLines, size.rows > 1);
        QVERIFY(shown.displayOn && !shown.cursor && !shown.blink && shown.increment);
        QVERIFY(!shown.inCgram);
        QCOMPARE(shown.cgramWrites, 0);
        std::vector<core::DisplayLine> expected(size.rows);
        for (int line = 0; line < size.rows; ++line)
            for (int column = 0; column < size.columns; ++column)
                expected[line].push_back(std::uint8_t(CellCode(column, line, size.columns)));
        expected.back().back() = 3;
        QCOMPARE(shown.lines, expected);
    }

    // The host runner refuses a line it cannot read, naming it, and writes nothing more.
    void hostRunnerRefusesABadLine_data() {
        QTest::addColumn<QByteArray>("pulses");
        QTest::addColumn<QString>("message");
        QTest::newRow("R/S not 0 or 1")
            << QByteArray("w 0 38\nw 2 41\nm 1\n") << "line 2: not 'w RS XX'";
        QTest::newRow("data past a byte") << QByteArray("w 1 141\n") << "line 1: not 'w RS XX'";
        QTest::newRow("mark without number") << QByteArray("m\n") << "line 1: not 'm N'";
        QTest::newRow("unknown") << QByteArray("w 0 38\nreset\n") << "line 2: neither";
    }
    void hostRunnerRefusesABadLine() {
        QFETCH(QByteArray, pulses);
        QFETCH(QString, message);
        const simtest::Result result = simtest::RunOnHost(pulses, {16, 2});
        QVERIFY(!result.ok);
        QVERIFY(result.snapshots.empty());
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }

    // The runner refuses what it cannot do, saying why, and tells a hung firmware apart.
    void runnerRefuses_data() {
        QTest::addColumn<QString>("pins");
        QTest::addColumn<int>("maxMs");
        QTest::addColumn<QString>("message");
        QTest::newRow("pin twice") << "rs=12,e=12,d4=5,d5=4,d6=3,d7=2" << 1000 << "given twice";
        QTest::newRow("line missing")
            << "rs=12,e=11,d4=5,d5=4,d6=3" << 1000 << "no pin given for d7";
        QTest::newRow("no such pin")
            << "rs=12,e=31,d4=5,d5=4,d6=3,d7=2" << 1000 << "no pin of the Uno";
        QTest::newRow("4-bit with d0")
            << "rs=12,e=11,d0=6,d4=5,d5=4,d6=3,d7=2" << 1000 << "a 4-bit bus has no d0";
        QTest::newRow("never ends") << "" << 5 << "did not end within 5 ms";
    }
    void runnerRefuses() {
        QFETCH(QString, pins);
        QFETCH(int, maxMs);
        QFETCH(QString, message);
        QSKIP_UNLESS_SIMULATOR();
        const QString folder = Folder("void setup() {}\nvoid loop() {}\n");
        const simtest::Build build = simtest::BuildSketch(folder, {"sketch.cpp"});
        QVERIFY2(build.ok, qPrintable(build.log));
        simtest::RunOptions options;
        options.pins = pins;
        options.maxMs = maxMs;
        const simtest::Result result = simtest::RunFirmware(build.elf, options);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }
};

QTEST_APPLESS_MAIN(TestSimHarness)
#include "test_sim_harness.moc"

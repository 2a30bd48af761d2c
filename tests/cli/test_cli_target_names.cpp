// Generated code named after the names its targets already define, built with the real
// tools: Arduino sketches against the real AVR core, compiled and linked for an
// ATmega328P; C headers beside <stdint.h> and the compilers' own macros; MicroPython
// modules beside Python's built-ins and keywords. Each row's characters are named by
// their files, as a user's would be.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliFixture.h"

using namespace clitest;

namespace {

const QString kArduinoCore = QStringLiteral("/usr/share/arduino/hardware/arduino/avr");
const QStringList kUnoFlags{"-mmcu=atmega328p",    "-DF_CPU=16000000L",  "-DARDUINO=10807",
                            "-DARDUINO_AVR_UNO",   "-DARDUINO_ARCH_AVR", "-Os",
                            "-ffunction-sections", "-fdata-sections"};

// Neither LiquidCrystal nor a compatible library is packaged with the core: this stands in
// for it with the real library's macros and the members the generated code calls, built
// on the core's Print and pins as the real one is.
const char kLiquidCrystalHeader[] = R"(#pragma once
#include <Arduino.h>
#define LCD_CLEARDISPLAY 0x01
#define LCD_RETURNHOME 0x02
#define LCD_ENTRYMODESET 0x04
#define LCD_DISPLAYCONTROL 0x08
#define LCD_CURSORSHIFT 0x10
#define LCD_FUNCTIONSET 0x20
#define LCD_SETCGRAMADDR 0x40
#define LCD_SETDDRAMADDR 0x80
#define LCD_ENTRYRIGHT 0x00
#define LCD_ENTRYLEFT 0x02
#define LCD_ENTRYSHIFTINCREMENT 0x01
#define LCD_ENTRYSHIFTDECREMENT 0x00
#define LCD_DISPLAYON 0x04
#define LCD_DISPLAYOFF 0x00
#define LCD_CURSORON 0x02
#define LCD_CURSOROFF 0x00
#define LCD_BLINKON 0x01
#define LCD_BLINKOFF 0x00
#define LCD_DISPLAYMOVE 0x08
#define LCD_CURSORMOVE 0x00
#define LCD_MOVERIGHT 0x04
#define LCD_MOVELEFT 0x00
#define LCD_8BITMODE 0x10
#define LCD_4BITMODE 0x00
#define LCD_2LINE 0x08
#define LCD_1LINE 0x00
#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00
class LiquidCrystal : public Print {
public:
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
        : rs_(rs), enable_(enable), data_{d4, d5, d6, d7} {}
    void begin(uint8_t cols, uint8_t lines, uint8_t dotsize = LCD_5x8DOTS) {
        (void)cols;
        command(LCD_FUNCTIONSET | (lines > 1 ? LCD_2LINE : dotsize));
    }
    void createChar(uint8_t location, uint8_t charmap[]) {
        command(LCD_SETCGRAMADDR | ((location & 0x7) << 3));
        for (int i = 0; i < 8; i++) write(charmap[i]);
    }
    void setCursor(uint8_t col, uint8_t row) { command(LCD_SETDDRAMADDR | (col + row * 0x40)); }
    void command(uint8_t value) { send(value, LOW); }
    virtual size_t write(uint8_t value) {
        send(value, HIGH);
        return 1;
    }
    using Print::write;

private:
    void send(uint8_t value, uint8_t mode) {
        digitalWrite(rs_, mode);
        for (int half = 4; half >= 0; half -= 4) {
            for (int i = 0; i < 4; i++) digitalWrite(data_[i], (value >> (half + i)) & 1);
            digitalWrite(enable_, HIGH);
            delayMicroseconds(1);
            digitalWrite(enable_, LOW);
            delayMicroseconds(40);
        }
    }
    uint8_t rs_, enable_, data_[4];
};
)";

QStringList Identifiers(const QString& text) {
    static const QRegularExpression word("\\b[A-Za-z][A-Za-z0-9_]*\\b");
    QStringList names;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith('#')) continue;
        for (const auto& m : word.globalMatch(line)) names << m.captured();
    }
    return names;
}

QStringList MacroNames(const QString& text) {
    static const QRegularExpression define("^#define ([A-Za-z][A-Za-z0-9_]*)",
                                           QRegularExpression::MultilineOption);
    QStringList names;
    for (const auto& m : define.globalMatch(text)) names << m.captured(1);
    return names;
}

}  // namespace

class TestCliTargetNames : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int folders_ = 0;
    QStringList coreObjects_;  // the Arduino core, built once

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Runs a tool in folder; on failure the test is told what it said.
    bool Tool(const QString& program, const QStringList& args, const QString& folder,
              QString* out = nullptr) {
        const Run r = RunProgram(program, args, folder);
        if (out) *out = r.out;
        if (r.exitCode == 0) return true;
        qWarning().noquote() << program << args.join(' ') << "\n"
                             << r.err.left(4000) << r.out.left(2000);
        return false;
    }

    // A fresh folder holding one character file per name, exported with --banks into
    // file; returns the folder, empty on failure.
    QString ExportNamed(const QStringList& names, const char* format, const QString& file) {
        const QString at = Path("run-" + QString::number(++folders_));
        QDir().mkpath(at);
        QByteArray list;
        for (const QString& name : names) {
            WriteLcd(at + "/" + name + ".LCD", kHeart, FontMode::Font5x7);
            list += name.toUtf8() + ".LCD\n";
        }
        if (!WriteBytes(at + "/list.txt", list)) return {};
        const Run r =
            Celvora({"export", "--banks", "--format", format, "-o", file, "@list.txt"}, at);
        if (r.exitCode != 0) qWarning() << r.err;
        return r.exitCode == 0 ? at : QString();
    }

    // Builds the core's sources once. A sketch links against all of them, not only what
    // a small sketch pulls from an archive, so a clash with any global symbol of the core
    // shows. WString.cpp is left out: it needs a newer avr-gcc, and nothing here uses String.
    bool BuildArduinoCore(const QString& avrGcc, const QString& avrGxx) {
        if (!coreObjects_.isEmpty()) return true;
        const QString sources = kArduinoCore + "/cores/arduino";
        const QStringList flags =
            kUnoFlags + QStringList{"-I" + sources, "-I" + kArduinoCore + "/variants/standard"};
        QDir().mkpath(Path("core"));
        QStringList objects;
        for (const QString& file : QDir(sources).entryList({"*.c", "*.cpp", "*.S"}, QDir::Files)) {
            if (file == "WString.cpp") continue;
            QStringList args = flags;
            if (file.endsWith(".cpp")) args << QStringList{"-std=gnu++11", "-fno-exceptions"};
            if (file.endsWith(".S")) args << QStringList{"-x", "assembler-with-cpp"};
            objects << Path("core/" + file + ".o");
            args << QStringList{"-c", sources + "/" + file, "-o", objects.back()};
            if (!Tool(file.endsWith(".cpp") ? avrGxx : avrGcc, args, dir_.path())) return false;
        }
        coreObjects_ = objects;
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // A sketch for each name, and one with every name of the core at once: it must compile
    // against the real headers and link against the real core.
    void arduinoSketchNamedAfterTheCoresNamesBuilds_data() {
        QTest::addColumn<QStringList>("names");
        const QString names =
            "PI B1 B0 B11111111 A0 HIGH DEC delay Serial abs LED_BUILTIN millis PORTB String "
            "timer0_millis timer0_pin_mask LCD_5x10DOTS lcd setup loop main";
        for (const QString& name : names.split(' '))
            QTest::newRow(qPrintable(name)) << QStringList{name};
        QTest::newRow("every name of the core") << QStringList();
    }
    void arduinoSketchNamedAfterTheCoresNamesBuilds() {
        QFETCH(QStringList, names);
        REQUIRE_TOOL(avrGcc, "avr-gcc", "gcc-avr");
        REQUIRE_TOOL(avrGxx, "avr-g++", "gcc-avr");
        REQUIRE_TOOL(avrNm, "avr-nm", "binutils-avr");
        if (!QFile::exists(kArduinoCore + "/cores/arduino/Arduino.h"))
            QSKIP(
                "the Arduino AVR core is not installed (Debian package arduino-core-avr, see "
                "scripts/packages.txt)");
        QVERIFY(BuildArduinoCore(avrGcc, avrGxx));
        QVERIFY(WriteBytes(Path("LiquidCrystal.h"), kLiquidCrystalHeader));
        const QStringList compile =
            kUnoFlags + QStringList{"-std=gnu++11", "-I" + kArduinoCore + "/cores/arduino",
                                    "-I" + kArduinoCore + "/variants/standard", "-I" + dir_.path()};
        const bool everyName = names.isEmpty();
        if (everyName) {
            // Every macro, every word of the headers after preprocessing (the names they
            // declare among them), and every global symbol the core defines.
            QVERIFY(WriteBytes(Path("all.cpp"), "#include \"LiquidCrystal.h\"\n"));
            QString macros, words, symbols;
            QVERIFY(
                Tool(avrGxx, compile + QStringList{"-dM", "-E", "all.cpp"}, dir_.path(), &macros));
            QVERIFY(Tool(avrGxx, compile + QStringList{"-E", "all.cpp"}, dir_.path(), &words));
            QVERIFY(Tool(avrNm, QStringList{"-g", "--defined-only"} + coreObjects_, dir_.path(),
                         &symbols));
            names = MacroNames(macros) + Identifiers(words) + Identifiers(symbols);
            names.removeDuplicates();
            QVERIFY2(names.size() > 2000, qPrintable(QString::number(names.size())));
        }
        const QString at = ExportNamed(names, "arduino", "glyphs.ino");
        QVERIFY(!at.isEmpty());
        // The loads of thousands of characters would not fit the chip: with every name the
        // sketch only defines them.
        QByteArray sketch =
            "#include <Arduino.h>\n#include \"LiquidCrystal.h\"\n"
            "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n#include \"glyphs.ino\"\n"
            "void setup() {\n    lcd.begin(16, 2);\n";
        static const QRegularExpression load("^void (\\w+_load)\\(\\)",
                                             QRegularExpression::MultilineOption);
        if (!everyName)
            for (const auto& m : load.globalMatch(ReadBytes(at + "/glyphs.ino")))
                sketch += "    " + m.captured(1).toUtf8() + "();\n";
        sketch += "    lcd.write(uint8_t(0));\n}\nvoid loop() {}\n";
        QVERIFY(WriteBytes(at + "/sketch.cpp", sketch));
        QVERIFY(
            Tool(avrGxx, compile + QStringList{"-Wall", "-c", "sketch.cpp", "-o", "sketch.o"}, at));
        QVERIFY(Tool(avrGxx,
                     QStringList{"-mmcu=atmega328p", "-Os", "-Wl,--gc-sections", "sketch.o"} +
                         coreObjects_ + QStringList{"-o", "sketch.elf"},
                     at));
    }

    // The C header beside <stdint.h>, in the compilers' strict and GNU modes (where linux
    // and unix are macros), and for the AVR.
    void cHeaderNamedAfterStdintNamesCompiles_data() {
        QTest::addColumn<QStringList>("names");
        const QString names =
            "UINT8_MAX SIZE_MAX INT8_C INTMAX_C WINT_MIN int8_t uint_least16_t intmax_t linux "
            "unix CELVORA_CUSTOM_CHARS_H CELVORA_CUSTOM_CHARS_0_H static \u00e9";
        for (const QString& name : names.split(' '))
            QTest::newRow(qPrintable(name)) << QStringList{name};
        QTest::newRow("every name of <stdint.h>") << QStringList();
    }
    void cHeaderNamedAfterStdintNamesCompiles() {
        QFETCH(QStringList, names);
        REQUIRE_TOOL(gcc, "gcc", "build-essential");
        if (names.isEmpty()) {
            QString macros, words;
            QVERIFY(WriteBytes(Path("stdint.c"), "#include <stdint.h>\n"));
            for (const char* std : {"-std=gnu2x", "-std=c99"}) {
                QVERIFY(Tool(gcc, {std, "-dM", "-E", "stdint.c"}, dir_.path(), &macros));
                names += MacroNames(macros);
            }
            QVERIFY(Tool(gcc, {"-E", "stdint.c"}, dir_.path(), &words));
            names += Identifiers(words);
            names.removeDuplicates();
        }
        // Two characters at least, so a bank is named custom_chars as the guard rows want.
        const QString at = ExportNamed(names + QStringList{"heart"}, "c", "glyphs.h");
        QVERIFY(!at.isEmpty());
        // A program that uses every bank's table (and so every character) and count.
        QByteArray use = "#include <stdint.h>\n#include \"glyphs.h\"\nint main(void) {\n";
        static const QRegularExpression table("^static const uint8_t \\*const (\\w+)\\[",
                                              QRegularExpression::MultilineOption);
        for (const auto& m : table.globalMatch(ReadBytes(at + "/glyphs.h")))
            use += "    if (" + m.captured(1).toUtf8() + "[0][0] != " + m.captured(1).toUtf8() +
                   "_count) return 1;\n";
        QVERIFY(WriteBytes(at + "/use.c", use + "    return 0;\n}\n"));
        for (const char* std : {"-std=gnu11", "-std=c99"})
            QVERIFY(Tool(gcc,
                         {std, "-Wall", "-Wextra", "-Werror", "-pedantic", "-I" + at, "use.c", "-o",
                          at + "/use"},
                         at));
        REQUIRE_TOOL(avrGcc, "avr-gcc", "gcc-avr");
        QVERIFY(Tool(
            avrGcc,
            {"-mmcu=atmega328p", "-Wall", "-Werror", "-I" + at, "-c", "use.c", "-o", at + "/use.o"},
            at));
    }

    // A MicroPython module beside the built-ins: its load runs, and afterwards every
    // built-in is still itself, so the lines the comments suggest (lcd.putchar(chr(0)))
    // and the user's own code work.
    void micropythonNamedAfterBuiltinsRuns_data() {
        QTest::addColumn<QStringList>("names");
        for (const char* name : {"chr", "print", "bytearray", "range", "ord", "with", "lambda",
                                 "None", "function_set", "lcd"})
            QTest::newRow(name) << QStringList{name};
        QTest::newRow("every built-in and keyword") << QStringList();
    }
    void micropythonNamedAfterBuiltinsRuns() {
        QFETCH(QStringList, names);
        REQUIRE_TOOL(python, "python3", "python3");
        if (names.isEmpty()) {
            QString words;
            QVERIFY(Tool(python,
                         {"-c",
                          "import builtins, keyword\n"
                          "print(' '.join(dir(builtins) + keyword.kwlist + keyword.softkwlist))"},
                         dir_.path(), &words));
            names = Identifiers(words);
        }
        for (const char* mode : {"5x7", "5x10"}) {
            const QString at = ExportNamed(names, "micropython", "glyphs.py");
            QVERIFY(!at.isEmpty());
            if (QByteArray(mode) == "5x10") {
                for (const QString& name : names)
                    WriteLcd(at + "/" + name + ".LCD", kTall, FontMode::Font5x10);
                QVERIFY(Celvora({"export", "--banks", "--format", "micropython", "-o", "glyphs.py",
                                 "@list.txt"},
                                at)
                            .exitCode == 0);
            }
            QVERIFY(WriteBytes(at + "/run.py", QByteArray(kPythonDisplayModel) + R"(
import builtins
exec(open("glyphs.py").read())
display = DriverLcd()
for name, value in list(globals().items()):
    if name.endswith("_load") and callable(value):
        value(display)
display.putchar(chr(0))
shadowed = [n for n in dir(builtins)
            if not n.startswith("_") and globals().get(n, getattr(builtins, n)) is not getattr(builtins, n)]
print(shadowed)
)"));
            QString out;
            QVERIFY(Tool(python, {"run.py"}, at, &out));
            QCOMPARE(out, QString("[]\n"));
        }
    }
};

QTEST_APPLESS_MAIN(TestCliTargetNames)
#include "test_cli_target_names.moc"

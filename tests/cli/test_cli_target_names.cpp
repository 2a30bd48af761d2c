// Generated code named after the names its targets already define, built with the real
// tools: Arduino sketches against the real AVR core (this tree's, built once) and the
// LiquidCrystal stand-in, compiled and linked for an ATmega328P; C headers beside <stdint.h> and
// the compilers' own macros; MicroPython modules beside Python's built-ins and keywords. Each row's
// characters are named by their files, as a user's would be.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliFixture.h"
#include "SimHarness.h"

using namespace clitest;

namespace {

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
        REQUIRE_TOOL(avrGxx, "avr-g++", "gcc-avr");
        REQUIRE_TOOL(avrNm, "avr-nm", "binutils-avr");
        QSKIP_UNLESS_FIRMWARE();
        // A sketch links against all of the core, not only what a small sketch pulls from
        // the archive, so a clash with any global symbol of the core shows.
        const QString core = simtest::ArduinoArchive("arduino-core");
        const QStringList compile =
            simtest::SketchFlags() + QStringList{"-I" + simtest::StandInFolder("LiquidCrystal")};
        const bool everyName = names.isEmpty();
        if (everyName) {
            // Every macro, every word of the headers after preprocessing (the names they
            // declare among them), and every global symbol the core defines.
            QVERIFY(WriteBytes(Path("all.cpp"),
                               "#include <Arduino.h>\n#include \"LiquidCrystal.h\"\n"));
            QString macros, words, symbols;
            QVERIFY(
                Tool(avrGxx, compile + QStringList{"-dM", "-E", "all.cpp"}, dir_.path(), &macros));
            QVERIFY(Tool(avrGxx, compile + QStringList{"-E", "all.cpp"}, dir_.path(), &words));
            QVERIFY(Tool(avrNm, {"-g", "--defined-only", core}, dir_.path(), &symbols));
            // The archive's member lines ("main.cpp.o:") name no symbol.
            symbols.remove(QRegularExpression("^.*:$", QRegularExpression::MultilineOption));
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
                     {"-mmcu=atmega328p", "-Os", "-Wl,--gc-sections", "sketch.o",
                      simtest::ArduinoArchive("LiquidCrystal"), "-Wl,--whole-archive", core,
                      "-Wl,--no-whole-archive", "-o", "sketch.elf"},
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

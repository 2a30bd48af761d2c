// The code celvora writes, put through the real tools: C on the host (run, and its bytes
// compared) and for the ATmega328P, an Arduino fragment against a LiquidCrystal stand-in
// (for the AVR, and on the host with a stand-in that keeps CGRAM as the display does),
// AVR assembly through avr-as, and MicroPython through python3 with a recording lcd.
#include <QTemporaryDir>

#include "CliFixture.h"

using namespace clitest;

Q_DECLARE_METATYPE(FontMode)

namespace {

struct Fixture {
    const char* file;
    TCharPattern pattern;
};

// Stands in for Arduino's LiquidCrystal: the same member functions, and like the real one
// createChar sets the CGRAM address and writes 8 bytes through write(). With HOST_MODEL
// it keeps CGRAM and the address counter as an HD44780 does.
const char kLiquidCrystalStub[] = R"(
#include <stddef.h>
#include <stdint.h>
#define LCD_5x8DOTS 0x00
#define LCD_5x10DOTS 0x04
class LiquidCrystal {
public:
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
        : pins_(uint8_t(rs ^ enable ^ d4 ^ d5 ^ d6 ^ d7)) { bus = pins_; }
    void begin(uint8_t cols, uint8_t lines, uint8_t dotsize = LCD_5x8DOTS) {
        command(uint8_t(0x20 | dotsize | (lines > 1 ? 0x08 : 0) | (cols & 0)));
    }
    void createChar(uint8_t location, uint8_t charmap[]) {
        location &= 0x7;
        command(uint8_t(0x40 | (location << 3)));
        for (int i = 0; i < 8; i++) write(charmap[i]);
    }
    void setCursor(uint8_t col, uint8_t row) { command(uint8_t(0x80 | (col + row * 0x40))); }
    size_t write(uint8_t value) {
#ifdef HOST_MODEL
        if (inCgram) cgram[ac] = value; else ++shown;
        ac = uint8_t((ac + 1) & (inCgram ? 0x3F : 0x7F));
#endif
        bus = value;
        return 1;
    }
#ifdef HOST_MODEL
    uint8_t cgram[64] = {};
    uint8_t ac = 0;
    bool inCgram = false;
    int shown = 0;
#endif
private:
    void command(uint8_t value) {
#ifdef HOST_MODEL
        if (value & 0x80) { inCgram = false; ac = value & 0x7F; }
        else if (value & 0x40) { inCgram = true; ac = value & 0x3F; }
#endif
        bus = value;
    }
    uint8_t pins_;
    volatile uint8_t bus;
};
LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
)";

}  // namespace

class TestCliGeneratedCode : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

    static QList<Fixture> Chars(FontMode mode) {
        if (mode == FontMode::Font5x10) return {{"tall.LCD", kTall}, {"box.LCD", kTall2}};
        return {{"heart.LCD", kHeart}, {"A.LCD", kLetterA}, {"bell.LCD", kBell}};
    }

    // The bank's characters as "0x0E, 0x11, ..." lines, rows in use only.
    static QString ExpectedLines(FontMode mode) {
        QString text;
        for (const Fixture& f : Chars(mode)) {
            for (int r = 0; r <= LastRow(mode); ++r)
                text += QString::asprintf("%s0x%02X", r ? ", " : "", f.pattern[r]);
            text += "\n";
        }
        return text;
    }

    // Writes the fixtures and exports them as bank "glyphs" into file; empty on failure.
    bool Export(FontMode mode, const char* format, const QString& file) {
        QStringList args{"export", "--format", format, "--name", "glyphs", "-o", file};
        for (const Fixture& f : Chars(mode)) {
            WriteLcd(Path(f.file), f.pattern, mode);
            args << f.file;
        }
        const Run r = Celvora(args, dir_.path());
        if (r.exitCode != 0) qWarning() << r.err;
        return r.exitCode == 0;
    }

    void WriteText(const QString& name, const QByteArray& text) {
        QVERIFY(WriteBytes(Path(name), text));
    }

    // Runs a tool in the test folder and fails the test with its messages if it fails.
    Run Tool(const QString& program, const QStringList& args) {
        const Run r = RunProgram(program, args, dir_.path());
        if (r.exitCode != 0)
            qWarning().noquote() << program << args.join(' ') << "\n" << r.err << r.out;
        return r;
    }

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void modes_data() {
        QTest::addColumn<FontMode>("mode");
        QTest::newRow("5 x 7, 3 characters") << FontMode::Font5x7;
        QTest::newRow("5 x 10, 2 characters") << FontMode::Font5x10;
    }

    void cHeaderCompilesOnTheHostAndHoldsTheBytes_data() { modes_data(); }
    void cHeaderCompilesOnTheHostAndHoldsTheBytes() {
        QFETCH(FontMode, mode);
        REQUIRE_TOOL(gcc, "gcc", "build-essential");
        QVERIFY(Export(mode, "c", "glyphs.h"));
        WriteText("main.c", R"(#include <stdio.h>
#include "glyphs.h"
#include "glyphs.h" /* a second time: the guard holds */
int main(void) {
    for (int i = 0; i < glyphs_count; ++i) {
        for (int r = 0; r < glyphs_rows; ++r) printf("%s0x%02X", r ? ", " : "", glyphs[i][r]);
        printf("\n");
    }
    return 0;
}
)");
        QCOMPARE(Tool(gcc, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", "main.c", "-o",
                            "main"})
                     .exitCode,
                 0);
        const Run run = Tool(Path("main"), {});
        QCOMPARE(run.out, ExpectedLines(mode));
    }

    void cHeaderCompilesForTheAvr_data() { modes_data(); }
    void cHeaderCompilesForTheAvr() {
        QFETCH(FontMode, mode);
        REQUIRE_TOOL(avrGcc, "avr-gcc", "gcc-avr and avr-libc");
        QVERIFY(Export(mode, "c", "glyphs.h"));
        WriteText("main.c", R"(#include <avr/io.h>
#include "glyphs.h"
/* Stands in for the routine that sends one character to the display's CGRAM. */
static void lcd_load_char(uint8_t slot, const uint8_t *rows, uint8_t count) {
    for (uint8_t r = 0; r < count; ++r) PORTB = (uint8_t)(rows[r] ^ slot);
}
int main(void) {
    for (uint8_t i = 0; i < glyphs_count; ++i) lcd_load_char(i, glyphs[i], glyphs_rows);
    for (;;) {
    }
}
)");
        QCOMPARE(Tool(avrGcc, {"-mmcu=atmega328p", "-Os", "-Wall", "-Wextra", "-Werror", "main.c",
                               "-o", "main.elf"})
                     .exitCode,
                 0);
    }

    void arduinoFragmentCompilesForTheAvr_data() { modes_data(); }
    void arduinoFragmentCompilesForTheAvr() {
        QFETCH(FontMode, mode);
        REQUIRE_TOOL(avrGxx, "avr-g++", "gcc-avr and avr-libc");
        QVERIFY(Export(mode, "arduino", "glyphs.ino"));
        const QByteArray dots = mode == FontMode::Font5x10 ? "LCD_5x10DOTS" : "LCD_5x8DOTS";
        WriteText("sketch.cpp", QByteArray(kLiquidCrystalStub) + "#include \"glyphs.ino\"\n" +
                                    "void setup() { lcd.begin(16, 1, " + dots +
                                    "); glyphs_load(); lcd.write(uint8_t(0)); }\n"
                                    "void loop() {}\n"
                                    "int main() { setup(); for (;;) loop(); }\n");
        // The Arduino IDE builds sketches as gnu++11 with these warnings.
        QCOMPARE(Tool(avrGxx, {"-mmcu=atmega328p", "-std=gnu++11", "-Os", "-Wall", "-Wextra",
                               "-Werror", "-x", "c++", "sketch.cpp", "-o", "sketch.elf"})
                     .exitCode,
                 0);
    }

    // On the host the stand-in keeps CGRAM: the display must end up showing the characters,
    // with a 5 x 10 character in two slots, and the address counter back on the display.
    void arduinoFragmentFillsCgramAndLeavesTheCursorOnTheDisplay_data() { modes_data(); }
    void arduinoFragmentFillsCgramAndLeavesTheCursorOnTheDisplay() {
        QFETCH(FontMode, mode);
        REQUIRE_TOOL(gxx, "g++", "build-essential");
        QVERIFY(Export(mode, "arduino", "glyphs.ino"));
        const bool tall = mode == FontMode::Font5x10;
        WriteText("host.cpp", "#define HOST_MODEL\n" + QByteArray(kLiquidCrystalStub) +
                                  "#include <stdio.h>\n#include \"glyphs.ino\"\n"
                                  "int main() {\n  glyphs_load();\n"
                                  "  lcd.write(uint8_t(0));\n"
                                  "  printf(\"%s\\n\", lcd.inCgram ? \"cgram\" : \"display\");\n"
                                  "  for (int k = 0; k < " +
                                  QByteArray::number(Chars(mode).size()) +
                                  "; ++k) {\n"
                                  "    for (int r = 0; r < " +
                                  QByteArray::number(RowsInUseForTest(mode)) +
                                  "; ++r) printf(\"%s0x%02X\", r ? \", \" : \"\", lcd.cgram[" +
                                  (tall ? "16" : "8") +
                                  " * k + r]);\n"
                                  "    printf(\"\\n\");\n  }\n}\n");
        QCOMPARE(Tool(gxx, {"-Wall", "-Wextra", "-Werror", "host.cpp", "-o", "host"}).exitCode, 0);
        const Run run = Tool(Path("host"), {});
        QCOMPARE(run.out, "display\n" + ExpectedLines(mode));
    }

    void asmAssemblesWithTheBytesInProgramMemory_data() { modes_data(); }
    void asmAssemblesWithTheBytesInProgramMemory() {
        QFETCH(FontMode, mode);
        REQUIRE_TOOL(avrAs, "avr-as", "binutils-avr");
        REQUIRE_TOOL(avrObjcopy, "avr-objcopy", "binutils-avr");
        REQUIRE_TOOL(avrNm, "avr-nm", "binutils-avr");
        QVERIFY(Export(mode, "asm", "glyphs.s"));
        QCOMPARE(Tool(avrAs, {"-mmcu=atmega328p", "glyphs.s", "-o", "glyphs.o"}).exitCode, 0);
        QCOMPARE(Tool(avrObjcopy, {"-O", "binary", "-j", ".progmem.data", "glyphs.o", "glyphs.bin"})
                     .exitCode,
                 0);
        QByteArray expected;
        for (const Fixture& f : Chars(mode)) expected += Bytes(f.pattern, LastRow(mode) + 1);
        QCOMPARE(ReadBytes(Path("glyphs.bin")), expected);

        // Each label stands at its character; the bank's label at the first.
        const Run nm = Tool(avrNm, {"glyphs.o"});
        QVERIFY2(nm.out.contains(QRegularExpression("00000000 [A-Za-z] glyphs\\n")),
                 qPrintable(nm.out));
        const QList<Fixture> chars = Chars(mode);
        for (int i = 0; i < chars.size(); ++i) {
            const QString name = "glyphs_" + QString(chars[i].file).section('.', 0, 0);
            const QString address = QString::asprintf("%08x", i * (LastRow(mode) + 1));
            QVERIFY2(nm.out.contains(QRegularExpression(address + " [A-Z] " + name + "\\n")),
                     qPrintable(name + " not at " + address + ":\n" + nm.out));
        }
    }

    // Through a driver of the usual kind, which starts the display in 5 x 8 mode: the
    // characters must reach CGRAM and show whole, rows 8 to 10 of a 5 x 10 one included.
    void micropythonRunsAndLoadsTheCharacters_data() { modes_data(); }
    void micropythonRunsAndLoadsTheCharacters() {
        QFETCH(FontMode, mode);
        REQUIRE_TOOL(python, "python3", "python3");
        QVERIFY(Export(mode, "micropython", "glyphs.py"));
        const bool tall = mode == FontMode::Font5x10;
        const QByteArray count = QByteArray::number(Chars(mode).size());
        const QByteArray rows = QByteArray::number(RowsInUseForTest(mode));
        WriteText("run.py", QByteArray(kPythonDisplayModel) + R"(
exec(open("glyphs.py").read())
display = DriverLcd()
glyphs_load(display)
def line(values):
    return ", ".join("0x%02X" % b for b in values)
)" + "for k in range(" + count +
                                "):\n    start = " + (tall ? "16" : "8") +
                                " * k\n    print(line(display.controller.cgram[start:start + " +
                                rows + "]))\n" + "for k in range(" + count +
                                "):\n    print(line(display.controller.shown(" +
                                (tall ? "2 * k" : "k") + ")))\n");
        const Run run = Tool(python, {"run.py"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, ExpectedLines(mode) + ExpectedLines(mode));
    }

    // The C header tells how a 5 x 10 character is shown: the font the display needs and
    // the character code, not only where the rows go.
    void cHeaderSaysHowToShowA5x10Character() {
        QVERIFY(Export(FontMode::Font5x10, "c", "glyphs.h"));
        const QString header = QString::fromUtf8(ReadBytes(Path("glyphs.h")));
        for (const char* words : {"CGRAM address\n   16 * k", "character code 2 * k (or 2 * k + 1",
                                  "the 5 x 10 font and one line", "F = 1 and N = 0"})
            QVERIFY2(header.contains(words), qPrintable(QString(words) + " missing in\n" + header));
    }

private:
    static int RowsInUseForTest(FontMode mode) { return LastRow(mode) + 1; }
};

QTEST_APPLESS_MAIN(TestCliGeneratedCode)
#include "test_cli_generated_code.moc"

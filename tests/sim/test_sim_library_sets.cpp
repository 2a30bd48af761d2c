// The Arduino exports for the I2C backpack libraries, run as firmware on the controller
// model behind the PCF8574 model, against a stand-in of every interface the libraries
// have (tests/sim/avr): each load function must compile unchanged with each, put exactly
// the set's bytes into CGRAM, leave the address counter on the display, and a text printed
// after it must look as `celvora render` draws it. The object declarations the export's
// comment gives are the ones the sketches use.
#include <QImage>
#include <QTemporaryDir>

#include "CliFixture.h"
#include "CodeText.h"
#include "SimHarness.h"

using namespace clitest;

// Writes a few character files, exports them as an Arduino load function, builds that into a
// sketch and reads the simulated controller's state at checkpoints. The main test compares three
// moments: after the library's start, after glyphs_load() and after a printed text, the last
// against the tool's own picture. A second test runs the exported example sketch to the end of its
// first loop(), and a third loads a badly declared array on purpose and expects wrong bytes.
// Chars() and TextFor() supply the set and the text, and a character's place in the list is the
// slot it must land in.
Q_DECLARE_METATYPE(FontMode)
Q_DECLARE_METATYPE(RomCode)

namespace {

// A character and the file it is written to. The file name is also the argument given to the tool,
// so the order of a list of these is the order of the export.
struct Fixture {
    const char* file;
    TCharPattern pattern;
};

// The list order matters: the tests expect entry k in slot k. The 5 x 10 font gets two characters
// and the other three, which is where the expected byte counts come from.
QList<Fixture> Chars(FontMode mode) {
    if (mode == FontMode::Font5x10) return {{"tall.LCD", kTall}, {"box.LCD", kTall2}};
    return {{"heart.LCD", kHeart}, {"A.LCD", kLetterA}, {"bell.LCD", kBell}};
}

// Every code that shows a slot, and ROM characters beside them.
QList<QList<int>> TextFor(FontMode mode, int rows) {
    // In this font the controller ignores bits 0 and 3 of a CGRAM code, so two neighbouring codes
    // show one slot. Codes 0, 1 and 8 show the first character, and 2, 3 and 11 the second: 11 is
    // binary 1011, whose bits 2 and 1 read 01.
    if (mode == FontMode::Font5x10) return {{0, 1, 2, 3, ' ', 8, 11, 'g', 'j'}};
    // Here only bit 3 is ignored, so 8, 9 and 10 show the same slots as 0, 1 and 2. The second
    // line uses the slots in reverse, which would expose characters that were swapped.
    QList<QList<int>> text{{0, 1, 2, 0x20, 'O', 'k', 0xDF, 8, 9, 10}, {0x7E, 2, 1, 0, 0xF4}};
    // Leaves the third line empty and writes on the fourth, so a wrong start address for the last
    // line shows up in the picture.
    if (rows == 4) text << QList<int>{} << QList<int>{'z', 10, 9, 8};
    return text;
}

}  // namespace

// The slots share the temporary directory and a folder counter. Each run gets a folder to itself,
// since the sketch and the exported files have the same names every time.
class TestSimLibrarySets : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int folders_ = 0;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Every row is one library interface with one display. The start calls have to bring the
    // controller to the row's size and font, which the test checks before it looks at the load.
    void loadsTheSetWithEveryVariant_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QStringList>("declaration");  // as the export's comment gives it
        QTest::addColumn<QByteArray>("start");         // the calls in setup() before the load
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<core::DisplaySize>("size");
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("address");

        // The address constant is part of what the export's comment must contain. A row with
        // another address still lists 0x27 here, and the test changes it only in the sketch.
        const QStringList i2c{"#include <Wire.h>", "#include <LiquidCrystal_I2C.h>",
                              "const uint8_t LCD_ADDRESS = 0x27;"};
        // This constructor takes pins and no display size, so the rows using it pass the size, and
        // the font where needed, to begin().
        const QString pinMap =
            "LiquidCrystal_I2C lcd(LCD_ADDRESS, 2, 1, 0, 4, 5, 6, 7, 3, POSITIVE);";
        QTest::newRow("I2C, de Brabander's, 16 x 2")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Brabander"
            << i2c + QStringList{"LiquidCrystal_I2C lcd(LCD_ADDRESS, 16, 2);"}
            << QByteArray("lcd.begin(); lcd.backlight();") << FontMode::Font5x7
            << core::DisplaySize{16, 2} << RomCode::A00 << 0x27;
        // The declaration says 16, 2 because that is what the export's comment gives. begin(20, 4)
        // then sets the real size, which has to match the row's DisplaySize.
        QTest::newRow("I2C, Rickman's, 20 x 4, A02")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Rickman"
            << i2c + QStringList{"LiquidCrystal_I2C lcd(LCD_ADDRESS, 16, 2);"}
            << QByteArray("lcd.init(); lcd.begin(20, 4); lcd.backlight();") << FontMode::Font5x7
            << core::DisplaySize{20, 4} << RomCode::A02 << 0x27;
        QTest::newRow("I2C, Malpartida's pin map, 16 x 2")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Malpartida" << i2c + QStringList{pinMap}
            << QByteArray("lcd.begin(16, 2);") << FontMode::Font5x7 << core::DisplaySize{16, 2}
            << RomCode::A00 << 0x27;
        // The font is the constructor's last argument, so begin() stays without arguments. The
        // other 5 x 10 rows pass the font to begin() instead.
        QTest::newRow("I2C, de Brabander's, 5 x 10")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Brabander"
            << i2c + QStringList{"LiquidCrystal_I2C lcd(LCD_ADDRESS, 16, 1, LCD_5x10DOTS);"}
            << QByteArray("lcd.begin(); lcd.backlight();") << FontMode::Font5x10
            << core::DisplaySize{16, 1} << RomCode::A00 << 0x27;
        QTest::newRow("I2C, Rickman's, 5 x 10")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Rickman"
            << i2c + QStringList{"LiquidCrystal_I2C lcd(LCD_ADDRESS, 16, 1);"}
            << QByteArray("lcd.init(); lcd.begin(16, 1, LCD_5x10DOTS); lcd.backlight();")
            << FontMode::Font5x10 << core::DisplaySize{16, 1} << RomCode::A00 << 0x27;
        QTest::newRow("I2C, Malpartida's, 5 x 10")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Malpartida" << i2c + QStringList{pinMap}
            << QByteArray("lcd.begin(16, 1, LCD_5x10DOTS);") << FontMode::Font5x10
            << core::DisplaySize{16, 1} << RomCode::A00 << 0x27;

        // There is no address constant, as the declaration that goes with these includes passes no
        // address.
        const QStringList hd{"#include <Wire.h>", "#include <hd44780.h>",
                             "#include <hd44780ioClass/hd44780_I2Cexp.h>"};
        // The sketch mentions 0x3F nowhere, so this row passes only if the library finds the
        // backpack by itself.
        QTest::newRow("hd44780 1.3.2, the address found, at 0x3F")
            << "arduino-hd44780"
            << "hd44780" << hd + QStringList{"hd44780_I2Cexp lcd;"}
            << QByteArray("lcd.begin(16, 2);") << FontMode::Font5x7 << core::DisplaySize{16, 2}
            << RomCode::A00 << 0x3F;
        QTest::newRow("hd44780 before 2017, 20 x 4")
            << "arduino-hd44780"
            << "hd44780_early" << hd + QStringList{"hd44780_I2Cexp lcd;"}
            << QByteArray("lcd.begin(20, 4);") << FontMode::Font5x7 << core::DisplaySize{20, 4}
            << RomCode::A02 << 0x27;
        QTest::newRow("hd44780 1.3.2, 5 x 10")
            << "arduino-hd44780"
            << "hd44780" << hd + QStringList{"hd44780_I2Cexp lcd;"}
            << QByteArray("lcd.begin(16, 1, hd44780::HD44780_5x10DOTS);") << FontMode::Font5x10
            << core::DisplaySize{16, 1} << RomCode::A00 << 0x27;
    }
    void loadsTheSetWithEveryVariant() {
        QFETCH(QString, format);
        QFETCH(QString, library);
        QFETCH(QStringList, declaration);
        QFETCH(QByteArray, start);
        QFETCH(FontMode, mode);
        QFETCH(core::DisplaySize, size);
        QFETCH(RomCode, rom);
        QFETCH(int, address);
        QSKIP_UNLESS_SIMULATOR();
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        const bool tall = mode == FontMode::Font5x10;

        QStringList files;
        // Collects the names in slot order. The same list goes to the export and later to render,
        // so both number the characters alike.
        for (const Fixture& f : Chars(mode)) {
            WriteLcd(folder + "/" + f.file, f.pattern, mode);
            files << f.file;
        }
        // The name glyphs makes the generated function glyphs_load(), which the sketch calls
        // below.
        const Run exported = Celvora(
            QStringList{"export", "--format", format, "--name", "glyphs", "-o", "glyphs.ino"} +
                files,
            folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        const QString code = QString::fromLatin1(ReadBytes(folder + "/glyphs.ino"));
        for (const QString& line : declaration)
            QVERIFY2(code.contains("//   " + line), qPrintable("the comment lacks " + line));

        QByteArray show;
        QString shown;  // the same text in --text's notation
        const QList<QList<int>> text = TextFor(mode, size.rows);
        // Builds the text twice from the same codes: as lcd calls for the sketch and in the
        // notation for render. Every line gets a setCursor(), even an empty one, so no line
        // depends on where the one before it ended.
        for (int line = 0; line < text.size(); ++line) {
            show += "    lcd.setCursor(0, " + QByteArray::number(line) + ");\n";
            for (int c : text[line]) {
                // The cast is needed for code 0, because a bare 0 could be taken as a number or as
                // a null pointer and the call would be ambiguous.
                show += "    lcd.write(uint8_t(" + QByteArray::number(c) + "));\n";
                shown += QString::fromStdString(core::DisplayCodeText(c));
            }
            shown += '\n';
        }
        // The address the comment names, where the test's backpack answers at another.
        const QByteArray declared = declaration.join('\n').toLatin1().replace(
            "= 0x27;", "= 0x" + QByteArray::number(address, 16) + ";");
        // The checkpoint right after glyphs_load() must come before the text, because the first
        // setCursor() would put the address counter back on the display and hide a load that had
        // left it in CGRAM.
        const QByteArray sketch = declared +
                                  "\n#include <celvora_sim.h>\n#include \"glyphs.ino\"\n" +
                                  "void setup() {\n    " + start +
                                  "\n    celvora_sim_checkpoint(0);\n    glyphs_load();\n"
                                  "    celvora_sim_checkpoint(1);\n" +
                                  show +
                                  "    celvora_sim_checkpoint(2);\n    celvora_sim_end();\n}\n"
                                  "void loop() {}\n";
        QVERIFY(WriteBytes(folder + "/sketch.cpp", sketch));
        const simtest::Build build =
            simtest::BuildSketch(folder, {"sketch.cpp"}, {library, "Wire"});
        QVERIFY2(build.ok, qPrintable(build.log));
        const simtest::Result result =
            simtest::RunFirmware(build.elf, {size, simtest::Bus::I2c, address});
        QVERIFY2(result.ok, qPrintable(result.error));
        // The three snapshots are read by index below, so the number is settled first.
        QCOMPARE(int(result.snapshots.size()), 3);

        const simtest::Snapshot& started = result.snapshots[0];
        // Shows that the start calls did their work, so a later mismatch can be put down to the
        // load. A display of four rows counts as two lines as well, since the controller knows
        // only one or two.
        QCOMPARE(started.font5x10, tall);
        QCOMPARE(started.twoLines, size.rows > 1);
        const simtest::Snapshot& loaded = result.snapshots[1];
        const QList<Fixture> chars = Chars(mode);
        // Three characters make 24 bytes and two tall ones 32, because a 5 x 10 slot takes 16.
        // More would mean that something was loaded twice.
        QCOMPARE(loaded.cgramWrites, int(chars.size()) * (tall ? 16 : 8));
        // The total cannot tell whether characters changed places, so each slot is also compared
        // with the character expected in it.
        for (int k = 0; k < chars.size(); ++k)
            QCOMPARE(simtest::CgramSlot(loaded, k, mode),
                     Bytes(chars[k].pattern, LastRow(mode) + 1));
        QVERIFY2(!loaded.inCgram, "the address counter was left in CGRAM");
        QCOMPARE(loaded.tooSoon, 0);
        // Makes sure the load really went over the I2C bus of the model.
        QVERIFY(loaded.i2cBytes > 0);

        // Draws the same files, text, size and ROM with the tool. Scale and backlight are left out
        // here and in the Picture() call below, so the comparison also rests on their defaults
        // agreeing.
        const Run rendered = Celvora(
            QStringList{"render", "--display", QString::fromStdString(core::DisplaySizeTag(size)),
                        "--rom", RomCodeText(rom), "--text", shown, "-o", "expected.png"} +
                files,
            folder);
        QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
        const QImage expected(folder + "/expected.png");
        // Tells a picture that could not be read from one that differs.
        QVERIFY(!expected.isNull());
        QCOMPARE(simtest::Picture(result.snapshots[2], rom).convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }

    // --example's sketch, unchanged, built against the library it is written for and run:
    // it loads the set and shows its characters in order.
    void theExampleRunsAsItIs_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("library");
        QTest::addColumn<FontMode>("mode");
        // The bus travels as an int and is turned back into simtest::Bus when the firmware is run.
        QTest::addColumn<int>("bus");
        QTest::newRow("LiquidCrystal")
            << "arduino"
            << "LiquidCrystal" << FontMode::Font5x7 << int(simtest::Bus::FourBit);
        QTest::newRow("LiquidCrystal, 5 x 10")
            << "arduino"
            << "LiquidCrystal" << FontMode::Font5x10 << int(simtest::Bus::FourBit);
        QTest::newRow("I2C") << "arduino-i2c"
                             << "LiquidCrystal_I2C_Brabander" << FontMode::Font5x7
                             << int(simtest::Bus::I2c);
        QTest::newRow("I2C, 5 x 10")
            << "arduino-i2c"
            << "LiquidCrystal_I2C_Brabander" << FontMode::Font5x10 << int(simtest::Bus::I2c);
        QTest::newRow("hd44780") << "arduino-hd44780"
                                 << "hd44780" << FontMode::Font5x7 << int(simtest::Bus::I2c);
        QTest::newRow("hd44780 before 2017, 5 x 10")
            << "arduino-hd44780"
            << "hd44780_early" << FontMode::Font5x10 << int(simtest::Bus::I2c);
    }
    // Takes one snapshot after the first pass of the example's loop(), which covers both the load
    // and the text, and compares the slots and the picture from it.
    void theExampleRunsAsItIs() {
        QFETCH(QString, format);
        QFETCH(QString, library);
        QFETCH(FontMode, mode);
        QFETCH(int, bus);
        QSKIP_UNLESS_SIMULATOR();
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        const bool tall = mode == FontMode::Font5x10;
        QStringList files;
        QString shown;
        const QList<Fixture> chars = Chars(mode);
        for (int k = 0; k < chars.size(); ++k) {
            WriteLcd(folder + "/" + chars[k].file, chars[k].pattern, mode);
            files << chars[k].file;
            // Tall characters sit at every second code, so the two are 0 and 2, where the smaller
            // font uses 0, 1 and 2. Code 1 would show the first tall character again.
            shown += QString::fromStdString(core::DisplayCodeText(tall ? 2 * k : k));
        }
        const Run exported = Celvora(
            QStringList{"export", "--format", format, "--example", "-o", "example.ino"} + files,
            folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        // The sketch as it is; its loop() is renamed so that the run can end after it.
        QVERIFY(WriteBytes(folder + "/sketch.cpp",
                           "#include <celvora_sim.h>\n#define loop example_loop\n"
                           "#include \"example.ino\"\n#undef loop\n"
                           "void loop() {\n    example_loop();\n    celvora_sim_checkpoint(1);\n"
                           "    celvora_sim_end();\n}\n"));
        QStringList libraries{library};
        if (bus == int(simtest::Bus::I2c)) libraries << "Wire";
        const simtest::Build build = simtest::BuildSketch(folder, {"sketch.cpp"}, libraries);
        QVERIFY2(build.ok, qPrintable(build.log));
        // The example is given no size, so these values have to be the ones it starts the display
        // with: one line of 16 for the tall font, two otherwise.
        const core::DisplaySize size{16, tall ? 1 : 2};
        const simtest::Result result = simtest::RunFirmware(build.elf, {size, simtest::Bus(bus)});
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(int(result.snapshots.size()), 1);
        const simtest::Snapshot& end = result.snapshots[0];
        QCOMPARE(end.font5x10, tall);
        for (int k = 0; k < chars.size(); ++k)
            QCOMPARE(simtest::CgramSlot(end, k, mode), Bytes(chars[k].pattern, LastRow(mode) + 1));
        // No ROM is named here, while the snapshot below is drawn with A00, so the tool's default
        // has to be A00 for the two to match.
        const Run rendered = Celvora(
            QStringList{"render", "--display", QString::fromStdString(core::DisplaySizeTag(size)),
                        "--text", shown, "-o", "expected.png"} +
                files,
            folder);
        QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
        QCOMPARE(simtest::Picture(end, RomCode::A00).convertToFormat(QImage::Format_RGB32),
                 QImage(folder + "/expected.png").convertToFormat(QImage::Format_RGB32));
    }

    // The fault the plain uint8_t arrays avoid: a const char array in RAM, which the forks
    // with a program-memory createChar read from flash, loads something else.
    void aConstCharArrayInRamLoadsGarbage() {
        QSKIP_UNLESS_SIMULATOR();
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        // The bytes of heart must stay those of kHeart. If they differed, the check at the end
        // would hold even for a correct load and prove nothing.
        const QByteArray sketch =
            "#include <Wire.h>\n#include <LiquidCrystal_I2C.h>\n#include <celvora_sim.h>\n"
            "LiquidCrystal_I2C lcd(0x27, 16, 2);\n"
            "const char heart[8] = {0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00};\n"
            "void setup() {\n    lcd.init();\n    lcd.createChar(0, heart);\n"
            "    lcd.setCursor(0, 0);\n    celvora_sim_checkpoint(1);\n    celvora_sim_end();\n}\n"
            "void loop() {}\n";
        QVERIFY(WriteBytes(folder + "/sketch.cpp", sketch));
        const simtest::Build build =
            simtest::BuildSketch(folder, {"sketch.cpp"}, {"LiquidCrystal_I2C_Rickman", "Wire"});
        // The array compiles without complaint, so the mistake can be seen only in what reaches
        // CGRAM at run time.
        QVERIFY2(build.ok, qPrintable(build.log));
        const simtest::Result result =
            simtest::RunFirmware(build.elf, {{16, 2}, simtest::Bus::I2c});
        QVERIFY2(result.ok, qPrintable(result.error));
        // Asks only for a difference, because the bytes loaded are whatever flash holds at the
        // array's RAM address, and that changes with the build.
        QVERIFY(simtest::CgramSlot(result.snapshots.back(), 0, FontMode::Font5x7) !=
                Bytes(kHeart, 8));
    }
};

QTEST_APPLESS_MAIN(TestSimLibrarySets)
#include "test_sim_library_sets.moc"

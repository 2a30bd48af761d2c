// The celvora commands as a user runs them: what they print and write, their exit codes and
// error texts, the round trips between export and import, and the preview picture.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "CliFixture.h"
#include "LcdColours.h"
#include "LcdGeometry.h"
#include "SourceText.h"
#include "uLCDmap.h"

using namespace clitest;

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

Q_DECLARE_METATYPE(TCharPattern)
Q_DECLARE_METATYPE(FontMode)

class TestCliCommands : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }
    Run Cli(const QStringList& args, const QByteArray& input = {},
            const std::function<void(QProcess&)>& prepare = {}) const {
        return Celvora(args, dir_.path(), input, prepare);
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        WriteLcd(Path("heart.LCD"), kHeart, FontMode::Font5x7);
        WriteLcd(Path("A.LCD"), kLetterA, FontMode::Font5x7);
        WriteLcd(Path("bell.LCD"), kBell, FontMode::Font5x7);
        WriteLcd(Path("tall.LCD"), kTall, FontMode::Font5x10);
        WriteLcd(Path("box.LCD"), kTall2, FontMode::Font5x10);
    }

    // ---- show ----

    void showPrintsTheCharacterAsTheEditorShowsIt_data() {
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("5 x 7") << kHeart << FontMode::Font5x7
                               << "c.LCD: 5 x 7 font\n\n"
                                  "  .....  $00\n  .#.#.  $0A\n  #####  $1F\n  #####  $1F\n"
                                  "  .###.  $0E\n  ..#..  $04\n  .....  $00\n* .....  $00\n\n"
                                  "* Normally used as the cursor line.\n"
                                  "Char0 DATA $00,$0A,$1F,$1F,$0E,$04,$00,$00\n";
        QTest::newRow("5 x 10, cursor line on row 10")
            << kTall << FontMode::Font5x10
            << "c.LCD: 5 x 10 font\n\n"
               "  #....  $10\n  .#...  $08\n  ..#..  $04\n  ...#.  $02\n  ....#  $01\n"
               "  ...#.  $02\n  ..#..  $04\n  .#...  $08\n  #....  $10\n  #####  $1F\n"
               "* #.#.#  $15\n\n* Normally used as the cursor line.\n"
               "Char0 DATA $10,$08,$04,$02,$01,$02,$04,$08,$10,$1F,$15\n";
        // A file made elsewhere: bits 5 to 7 show in the row value only; the rows 5 x 7
        // mode hides are named so nothing in the file goes unseen.
        QTest::newRow("high bits and hidden rows")
            << TCharPattern{0x64, 0xE4, 0, 0, 0, 0, 0, 0, 0x04, 0, 0x1F} << FontMode::Font5x7
            << "c.LCD: 5 x 7 font\n\n"
               "  ..#..  $64\n  ..#..  $E4\n  .....  $00\n  .....  $00\n  .....  $00\n"
               "  .....  $00\n  .....  $00\n* .....  $00\n\n"
               "* Normally used as the cursor line.\n"
               "Rows 8 to 10, not shown in 5 x 7 mode: $04 $00 $1F\n"
               "Char0 DATA $64,$E4,$00,$00,$00,$00,$00,$00\n";
    }
    void showPrintsTheCharacterAsTheEditorShowsIt() {
        QFETCH(TCharPattern, pattern);
        QFETCH(FontMode, mode);
        QFETCH(QString, expected);
        WriteLcd(Path("c.LCD"), pattern, mode);
        const Run r = Cli({"show", "c.LCD"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    // ---- export ----

    void exportWritesEachDataFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        const QStringList three{"heart.LCD", "A.LCD", "bell.LCD"};
        QTest::newRow("basic") << "basic" << three
                               << "Char0 DATA $00,$0A,$1F,$1F,$0E,$04,$00,$00\n"
                                  "Char1 DATA $0E,$11,$11,$11,$1F,$11,$11,$00\n"
                                  "Char2 DATA $04,$0E,$0E,$0E,$1F,$00,$04,$00\n";
        QTest::newRow("basic, 5 x 10 carries 11 rows")
            << "basic" << QStringList{"tall.LCD"}
            << "Char0 DATA $10,$08,$04,$02,$01,$02,$04,$08,$10,$1F,$15\n";
        QTest::newRow("hex") << "hex" << QStringList{"heart.LCD", "A.LCD"}
                             << "0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00\n"
                                "0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00\n";
        QTest::newRow("binary") << "binary" << QStringList{"A.LCD"}
                                << "0b01110, 0b10001, 0b10001, 0b10001, 0b11111, 0b10001, "
                                   "0b10001, 0b00000\n";
        QTest::newRow("json")
            << "json" << QStringList{"tall.LCD", "box.LCD"}
            << "{\n  \"mode\": \"5x10\",\n  \"characters\": [\n"
               "    {\"name\": \"tall\", \"bank\": \"custom_chars\", \"slot\": 0, "
               "\"rows\": [16, 8, 4, 2, 1, 2, 4, 8, 16, 31, 21]},\n"
               "    {\"name\": \"box\", \"bank\": \"custom_chars\", \"slot\": 1, "
               "\"rows\": [31, 17, 17, 17, 17, 17, 17, 17, 17, 17, 31]}\n  ]\n}\n";
    }
    void exportWritesEachDataFormat() {
        QFETCH(QString, format);
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        const Run r = Cli(QStringList{"export"} + files + QStringList{"--format", format});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    void exportBasicLineIsTheEditorsSourceLine() {
        const Run r = Cli({"export", "heart.LCD"});  // basic is the default
        QCOMPARE(r.out, QString::fromStdString(SourceLineText(kHeart, FontMode::Font5x7)) + "\n");
    }

    void exportArduinoSetsTheCursorAfterCreateChar() {
        const Run r = Cli({"export", "heart.LCD", "A.LCD", "--format", "arduino"});
        QCOMPARE(r.exitCode, 0);
        const qsizetype lastCreate = r.out.lastIndexOf("lcd.createChar(1, A);");
        const qsizetype cursor = r.out.indexOf("lcd.setCursor(0, 0);");
        QVERIFY2(lastCreate > 0 && cursor > lastCreate, qPrintable(r.out));
        QVERIFY(r.out.indexOf("lcd.createChar(0, heart);") < lastCreate);
        // The reason is written down where the user sees it.
        QVERIFY(r.out.contains("without a cursor command after it, the next write would go to"));
    }

    void exportRefusesMoreCharactersThanADisplayHolds_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");
        QStringList nine;
        for (int i = 0; i < 9; ++i) nine << "heart.LCD";
        QTest::newRow("nine in 5 x 7")
            << nine << "celvora: export: 9 characters given, but a display holds at most 8";
        QTest::newRow("five in 5 x 10")
            << QStringList{"tall.LCD", "box.LCD", "tall.LCD", "box.LCD", "tall.LCD"}
            << "celvora: export: 5 characters given, but a display holds 4 in 5 x 10 mode";
        QTest::newRow("mixed modes")
            << QStringList{"heart.LCD", "tall.LCD"}
            << "celvora: export: tall.LCD is in 5 x 10 mode but heart.LCD in 5 x 7 mode";
    }
    void exportRefusesMoreCharactersThanADisplayHolds() {
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        const Run r = Cli(QStringList{"export", "--format", "c", "-o", "out.h"} + files);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(Path("out.h")));
    }

    // The libraries that cannot show a set say so, naming the font and the library.
    void exportRefusesWhatTheLibraryCannotShow_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");
        QTest::newRow("ESPHome, 5 x 10")
            << "esphome" << QStringList{"tall.LCD"}
            << "celvora: export: the 5 x 10 font cannot be used with ESPHome's lcd_pcf8574 and "
               "lcd_gpio components, which set the display up for the 5 x 7 font only\n";
        QTest::newRow("CircuitPython, 5 x 10")
            << "circuitpython" << QStringList{"tall.LCD", "box.LCD"}
            << "celvora: export: the 5 x 10 font cannot be used with CircuitPython's charlcd "
               "library (adafruit_character_lcd), which sets the display up for the 5 x 7 font "
               "only\n";
        QStringList ten;
        for (int i = 0; i < 10; ++i) ten << "heart.LCD";
        QTest::newRow("ESPHome, two banks")
            << "esphome" << QStringList{"--banks"} + ten
            << "celvora: export: ESPHome's lcd_pcf8574 and lcd_gpio components load one bank of "
               "user characters, at start: export one bank (without --banks)\n";
    }
    void exportRefusesWhatTheLibraryCannotShow() {
        QFETCH(QString, format);
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        const Run r = Cli(QStringList{"export", "--format", format, "-o", "out.txt"} + files);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, message);
        QVERIFY(!QFile::exists(Path("out.txt")));
        // Where the library has the font, the same files export.
        const Run rplcd = Cli(QStringList{"export", "--format", "rplcd"} + files);
        QCOMPARE(rplcd.exitCode, 0);
    }

    void exportBanksSplitsIntoWholeBanks() {
        QStringList ten;
        for (int i = 0; i < 10; ++i) ten << (i % 2 ? "A.LCD" : "heart.LCD");
        const Run basic = Cli(QStringList{"export", "--banks"} + ten);
        QCOMPARE(basic.exitCode, 0);
        const QStringList blocks = basic.out.split("\n\n");
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].count("DATA"), 8);
        QVERIFY(blocks[1].startsWith("Char0 DATA $00,$0A"));  // slots count again in bank 2
        QCOMPARE(blocks[1].count("DATA"), 2);
        const Run c = Cli(QStringList{"export", "--banks", "--format", "c", "--name", "ui"} + ten);
        QVERIFY2(
            c.out.contains("static const uint8_t *const ui_0[8] = {ui_heart, ui_A, ui_heart_2, "),
            qPrintable(c.out));
        QVERIFY(c.out.contains("static const uint8_t *const ui_1[2] = {ui_heart_5, ui_A_5};"));
    }

    void exportNamesComeFromFilesOrThePrefix_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("file names")
            << QStringList{"heart.LCD", "A.LCD"} << QStringList{} << QStringList{"heart", "A"};
        QTest::newRow("prefix") << QStringList{"heart.LCD", "A.LCD"}
                                << QStringList{"--name", "icons"}
                                << QStringList{"icons_heart", "icons_A"};
        QTest::newRow("sanitised")
            << QStringList{"my heart-2.LCD", "1st.LCD", "int.LCD"} << QStringList{}
            << QStringList{"my_heart_2", "char_1st", "int_2"};
        QTest::newRow("same name twice") << QStringList{"heart.LCD", "sub/heart.LCD"}
                                         << QStringList{} << QStringList{"heart", "heart_2"};
    }
    void exportNamesComeFromFilesOrThePrefix() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, options);
        QFETCH(QStringList, names);
        QDir(dir_.path()).mkpath("sub");
        for (const QString& f : files)
            if (!QFile::exists(Path(f))) WriteLcd(Path(f), kBell, FontMode::Font5x7);
        const Run r = Cli(QStringList{"export", "--format", "json"} + options + files);
        QCOMPARE(r.exitCode, 0);
        QStringList got;
        const QJsonArray chars = QJsonDocument::fromJson(r.outBytes)["characters"].toArray();
        for (const QJsonValue& c : chars) got << c["name"].toString();
        QCOMPARE(got, names);
    }

    void exportRejectsANameThatIsNoIdentifier_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("digit first") << "9lives"
                                     << "starts with a digit";
        QTest::newRow("blank") << "my icons"
                               << "is not an identifier";
        QTest::newRow("keyword") << "static"
                                 << "is a keyword";
        QTest::newRow("python keyword") << "lambda"
                                        << "is a keyword";
        QTest::newRow("the display object") << "lcd"
                                            << "a name the generated code uses";
        QTest::newRow("AVR register") << "r16"
                                      << "is a keyword";
        QTest::newRow("underscore") << "_icons"
                                    << "starts with _";
        QTest::newRow("empty") << ""
                               << "is empty";
    }
    void exportRejectsANameThatIsNoIdentifier() {
        QFETCH(QString, name);
        QFETCH(QString, why);
        const Run r = Cli({"export", "heart.LCD", "--format", "c", "--name", name});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("celvora: export: --name '" + name + "' "), qPrintable(r.err));
        QVERIFY2(r.err.contains(why), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    void exportReadsFileNamesFromAList() {
        QFile list(Path("list.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("heart.LCD\r\nA.LCD\n\n");
        list.close();
        const Run fromFile = Cli({"export", "@list.txt", "bell.LCD", "--format", "hex"});
        QCOMPARE(fromFile.out.count('\n'), 3);
        QVERIFY(fromFile.out.startsWith("0x00, 0x0A"));
        const Run fromStdin = Cli({"export", "@-", "--format", "hex"}, "A.LCD\n");
        QCOMPARE(fromStdin.out, QString("0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00\n"));
    }

    // Bits 5 to 7 carry no dot: the code formats give the dots alone, JSON the whole byte
    // as the file holds it.
    void codeFormatsGiveTheDotsAlone_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("rows");
        QTest::newRow("basic") << "basic"
                               << "Char0 DATA $04,$04,$00,";
        QTest::newRow("c") << "c"
                           << "{0x04, 0x04, 0x00,";
        QTest::newRow("arduino") << "arduino"
                                 << "{0x04, 0x04, 0x00,";
        QTest::newRow("micropython") << "micropython"
                                     << "bytearray([0x04, 0x04, 0x00,";
        QTest::newRow("asm") << "asm"
                             << ".byte 0x04, 0x04, 0x00,";
        QTest::newRow("hex") << "hex"
                             << "0x04, 0x04, 0x00,";
        QTest::newRow("binary") << "binary"
                                << "0b00100, 0b00100, 0b00000,";
        QTest::newRow("json keeps the bytes") << "json"
                                              << "\"rows\": [100, 228, 0,";
    }
    void codeFormatsGiveTheDotsAlone() {
        QFETCH(QString, format);
        QFETCH(QString, rows);
        WriteLcd(Path("high.LCD"), TCharPattern{0x64, 0xE4, 0, 0, 0, 0, 0, 0x3F},
                 FontMode::Font5x7);
        const Run r = Cli({"export", "high.LCD", "--format", format});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(rows), qPrintable(r.out));
        if (format != "json")
            for (const char* whole : {"64", "E4", "3F", "0b01100100", "0b00111111"})
                QVERIFY2(!r.out.contains(whole), qPrintable(r.out));
    }

    // ---- import ----

    void importWritesTheDefinitionFile_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("file");
        const QByteArray a = Bytes(kLetterA);
        QByteArray tall = Bytes(kTall);
        tall[0] = char(tall[0] | 0x80);  // the 5 x 10 flag
        QByteArray aTall = a;
        aTall[0] = char(aTall[0] | 0x80);
        QTest::newRow("text argument")
            << QStringList{"Char0 DATA $0E,$11,$11,$11,$1F,$11,$11,$00"} << QByteArray() << a;
        QTest::newRow("words joined")
            << QStringList{"14", "17", "17", "17", "31", "17", "17", "0"} << QByteArray() << a;
        QTest::newRow("standard input")
            << QStringList{} << QByteArray("14 17 17 17 31 17 17 0\n") << a;
        QTest::newRow("dash is standard input")
            << QStringList{"-"} << QByteArray("{14,17,17,17,31,17,17,0}") << a;
        QTest::newRow("eleven values set the 5 x 10 flag")
            << QStringList{"0x10 0x08 0x04 0x02 0x01 0x02 0x04 0x08 0x10 0x1F 0x15"} << QByteArray()
            << tall;
        QTest::newRow("--mode 5x10")
            << QStringList{"--mode", "5x10", "14 17 17 17 31 17 17 0"} << QByteArray() << aTall;
    }
    void importWritesTheDefinitionFile() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, file);
        const Run r = Cli(QStringList{"import", "-o", "new.LCD"} + args, input);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(ReadBytes(Path("new.LCD")), file);
    }

    void importOfBadInputWritesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad token") << "$0E,$11,$1l,$11,$1F,$11,$11,$00"
                                   << "celvora: import: column 9: '$1l' is not a row value\n";
        QTest::newRow("value above $1F") << "0x0E 0x11 0x11 0x11 0x1F 0x11 0x11 0xFF"
                                         << "celvora: import: column 36: '0xFF' is out of range: a "
                                            "row value is at most $1F (31)\n";
    }
    void importOfBadInputWritesNothing() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QByteArray before = ReadBytes(Path("heart.LCD"));
        const Run replace = Cli({"import", text, "-o", "heart.LCD"});
        QCOMPARE(replace.exitCode, 1);
        QCOMPARE(replace.err, message);
        QCOMPARE(ReadBytes(Path("heart.LCD")), before);
        const Run create = Cli({"import", text, "-o", "fresh.LCD"});
        QCOMPARE(create.exitCode, 1);
        QVERIFY(!QFile::exists(Path("fresh.LCD")));
    }

    // --mode sets the mode of 8 or 11 values; any other count is refused, as the help says.
    void importModeGoesWithEightOrElevenValues_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("file");
        const QString eleven = "1 2 3 4 5 6 7 8 9 10 11";
        QTest::newRow("3 values, 5 x 7")
            << QStringList{"--mode", "5x7", "1 2 3"} << 1 << QByteArray();
        QTest::newRow("3 values, 5 x 10")
            << QStringList{"--mode", "5x10", "1 2 3"} << 1 << QByteArray();
        QTest::newRow("11 values, 5 x 7 keeps rows 8 to 10")
            << QStringList{"--mode", "5x7", eleven} << 0
            << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B");
    }
    void importModeGoesWithEightOrElevenValues() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, file);
        const Run r = Cli(QStringList{"import", "-o", "m.LCD"} + args);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(ReadBytes(Path("m.LCD")), file);
        if (exitCode)
            QCOMPARE(r.err, QString("celvora: import: 3 row values found; a character has 8 (5 x 7 "
                                    "mode) or 11 (5 x 10 mode)\n"));
        const QString help = Cli({"import", "--help"}).out;
        QVERIFY2(help.contains("other counts are refused") && !help.contains("whatever the count"),
                 qPrintable(help));
    }

    // ---- round trips ----

    void exportThenImportGivesTheSameBytes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        for (const char* format : {"json", "basic", "hex", "binary"}) {
            QTest::addRow("5 x 10, %s", format) << "tall.LCD" << format;
            QTest::addRow("5 x 7, %s", format) << "A.LCD" << format;
        }
    }
    void exportThenImportGivesTheSameBytes() {
        QFETCH(QString, file);
        QFETCH(QString, format);
        const Run exported = Cli({"export", file, "--format", format});
        QCOMPARE(exported.exitCode, 0);
        const Run imported = Cli({"import", "-o", "back.LCD"}, exported.outBytes);
        QCOMPARE(imported.err, QString());
        QCOMPARE(ReadBytes(Path("back.LCD")), ReadBytes(Path(file)));
    }

    void importOfTheEditorsSourceLineGivesThePatternBack() {
        for (const auto& [pattern, mode] :
             {std::pair{kHeart, FontMode::Font5x7}, std::pair{kTall, FontMode::Font5x10}}) {
            const QString line = QString::fromStdString(SourceLineText(pattern, mode));
            QCOMPARE(Cli({"import", line, "-o", "back.LCD"}).exitCode, 0);
            TCharPattern got{};
            FontMode gotMode{};
            ReadDefinitionFile(Path("back.LCD").toStdString(), got, gotMode);
            QCOMPARE(got, pattern);
            QCOMPARE(gotMode, mode);
        }
    }

    // ---- rom ----

    void romGivesTheGlyph_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<FontMode>("mode");
        QTest::newRow("A, decimal") << "65" << QStringList{} << 65 << FontMode::Font5x7;
        QTest::newRow("A, the character") << "A" << QStringList{} << 65 << FontMode::Font5x7;
        QTest::newRow("A, hex") << "$41" << QStringList{} << 65 << FontMode::Font5x7;
        QTest::newRow("yen sign") << "0x5C" << QStringList{} << 92 << FontMode::Font5x7;
        QTest::newRow("g with descender is 5 x 10")
            << "231" << QStringList{} << 231 << FontMode::Font5x10;
        QTest::newRow("full block") << "255" << QStringList{} << 255 << FontMode::Font5x10;
        QTest::newRow("--mode") << "65" << QStringList{"--mode", "5x10"} << 65
                                << FontMode::Font5x10;
    }
    void romGivesTheGlyph() {
        QFETCH(QString, code);
        QFETCH(QStringList, options);
        QFETCH(int, expectedCode);
        QFETCH(FontMode, mode);
        const Run r = Cli(QStringList{"rom", code, "-o", "glyph.lcd"} + options);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        TCharPattern got{};
        FontMode gotMode{};
        ReadDefinitionFile(Path("glyph.lcd").toStdString(), got, gotMode);
        QCOMPARE(got, CharRom[expectedCode]);
        QCOMPARE(gotMode, mode);
        const Run hex = Cli(QStringList{"rom", code, "--format", "basic"} + options);
        QCOMPARE(hex.out,
                 QString::fromStdString(SourceLineText(CharRom[expectedCode], mode)) + "\n");
    }

    void romWithoutFormatShowsTheGlyph() {
        const Run r = Cli({"rom", "65"});
        QVERIFY2(r.out.startsWith("ROM 65: 5 x 7 font\n\n  .###.  $0E\n"), qPrintable(r.out));
    }

    // ---- render ----

    void renderDrawsTheEditorsPreview_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("follow");
        QTest::addColumn<int>("scale");
        QTest::newRow("5 x 7, blanks around, default scale") << "A.LCD" << 32 << 32 << 0;
        QTest::newRow("5 x 7 hides rows 8 to 10 of all three") << "heart.LCD" << 255 << 231 << 1;
        QTest::newRow("5 x 10 shows them") << "tall.LCD" << 255 << 231 << 3;
    }
    void renderDrawsTheEditorsPreview() {
        QFETCH(QString, file);
        QFETCH(int, lead);
        QFETCH(int, follow);
        QFETCH(int, scale);
        QStringList args{"render",   file,
                         "-o",       "p.png",
                         "--lead",   QString::number(lead),
                         "--follow", QString::number(follow)};
        if (scale) args << "--scale" << QString::number(scale);
        const Run r = Cli(args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        const int s = scale ? scale : 4;
        const QImage picture = QImage(Path("p.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(54 * s, 39 * s));

        TCharPattern pattern{};
        FontMode mode{};
        ReadDefinitionFile(Path(file).toStdString(), pattern, mode);
        const TCharPattern glyphs[3] = {CharRom[lead], pattern, CharRom[follow]};
        const QRgb on = qRgb(0, 0, 0);
        const QRgb off =
            qRgb(ColourRed(clLcdPixelOff), ColourGreen(clLcdPixelOff), ColourBlue(clLcdPixelOff));
        QCOMPARE(off, qRgb(140, 189, 90));
        // Every base pixel must be one flat s x s block (no smoothing).
        const auto base = [&](int x, int y) {
            const QRgb c = picture.pixel(x * s, y * s);
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx)
                    if (picture.pixel(x * s + dx, y * s + dy) != c) return qRgb(1, 2, 3);
            return c;
        };
        for (int slot = 0; slot < 3; ++slot)
            for (int row = 0; row < 11; ++row)
                for (int bit = 4; bit >= 0; --bit) {
                    const bool lit =
                        (row < 8 || mode == FontMode::Font5x10) && (glyphs[slot][row] >> bit & 1);
                    const LcdRect dot = PreviewDot(slot, row, bit);
                    for (int y = dot.top; y < dot.bottom; ++y)
                        for (int x = dot.left; x < dot.right; ++x)
                            QVERIFY2(
                                base(x, y) == (lit ? on : off),
                                qPrintable(
                                    QString("slot %1 row %2 bit %3").arg(slot).arg(row).arg(bit)));
                }
        for (int y = 9; y <= 30; ++y)
            for (int x : {20, 21, 32, 33}) QCOMPARE(base(x, y), off);
        // Outside the glass's background the picture is the program's preview screen.
        const QImage screen = QImage(qEnvironmentVariable("CELVORA_SOURCE_DIR") +
                                     "/resources/images/preview_screen.png")
                                  .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), QSize(54, 39));
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 54; ++x)
                if (x < 10 || x >= 44 || y < 9 || y >= 31) QCOMPARE(base(x, y), screen.pixel(x, y));
    }

    void renderRejectsBadOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("scale 0") << QStringList{"--scale", "0"}
                                 << "--scale must be a whole number from 1 to 64";
        QTest::newRow("scale 65") << QStringList{"--scale", "65"}
                                  << "--scale must be a whole number from 1 to 64";
        QTest::newRow("lead 31") << QStringList{"--lead", "31"}
                                 << "--lead must be a character code from 32 to 255";
        QTest::newRow("follow 256")
            << QStringList{"--follow", "256"} << "--follow must be a character code from 32 to 255";
    }
    void renderRejectsBadOptions() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = Cli(QStringList{"render", "A.LCD", "-o", "bad.png"} + args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("celvora: render: " + message), qPrintable(r.err));
        QVERIFY(!QFile::exists(Path("bad.png")));
    }

    // ---- errors, exit codes, output ----

    void failuresUseTheProgramsTextsAndExitCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file")
            << QStringList{"show", "x.LCD"} << 2 << "celvora: x.LCD: File not found\n";
        QTest::newRow("missing file in a bank")
            << QStringList{"export", "A.LCD", "x.LCD"} << 2 << "celvora: x.LCD: File not found\n";
        QTest::newRow("short file") << QStringList{"show", "short.LCD"} << 2
                                    << "celvora: short.LCD: Read beyond end of file\n";
        QTest::newRow("missing folder") << QStringList{"render", "nodir/x.LCD", "-o", "p.png"} << 2
                                        << "celvora: nodir/x.LCD: Invalid filename\n";
        QTest::newRow("output into a missing folder")
            << QStringList{"export", "A.LCD", "-o", "nodir/x.h"} << 2
            << "celvora: nodir/x.h: Invalid filename\n";
        QTest::newRow("output onto a full disk")
            << QStringList{"export", "A.LCD", "-o", "/dev/full"} << 2
            << "celvora: /dev/full: Disk full\n";
        QTest::newRow("import onto a full disk")
            << QStringList{"import", "1 2 3 4 5 6 7 8", "-o", "/dev/full"} << 2
            << "celvora: /dev/full: Disk full\n";
        QTest::newRow("a folder") << QStringList{"show", "folder.LCD"} << 2
                                  << "celvora: folder.LCD is a folder\n";
        QTest::newRow("output onto a folder")
            << QStringList{"import", "1 2 3 4 5 6 7 8", "-o", "folder.LCD"} << 2
            << "celvora: folder.LCD is a folder\n";
        QTest::newRow("a link loop") << QStringList{"show", "loop.LCD"} << 2
                                     << "celvora: loop.LCD: too many levels of symbolic links\n";
        QTest::newRow("unknown command")
            << QStringList{"frob"} << 1
            << "celvora: unknown command 'frob' (celvora --help lists the commands)\n";
        QTest::newRow("unknown option") << QStringList{"export", "--frmat", "c", "A.LCD"} << 1
                                        << "celvora: export: unknown option '--frmat' (celvora "
                                           "export --help describes the options)\n";
        QTest::newRow("unknown format")
            << QStringList{"export", "A.LCD", "--format", "cobol"} << 1
            << "celvora: export: unknown format 'cobol' (formats: basic, c, "
               "arduino, arduino-i2c, arduino-hd44780, esphome, micropython, rplcd, "
               "circuitpython, asm, hex, binary, json)\n";
        QTest::newRow("option without value") << QStringList{"export", "A.LCD", "-o"} << 1
                                              << "celvora: export: option '-o' needs a value "
                                                 "(celvora export --help describes the options)\n";
        QTest::newRow("import without -o")
            << QStringList{"import", "1 2 3 4 5 6 7 8"} << 1
            << "celvora: import: give the definition file to write with -o FILE.LCD\n";
        QTest::newRow("binary file to standard output")
            << QStringList{"rom", "65", "--format", "lcd", "-o", "-"} << 1
            << "celvora: rom: a definition file is binary: give -o FILE.LCD\n";
    }
    void failuresUseTheProgramsTextsAndExitCodes() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFile shortFile(Path("short.LCD"));
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        shortFile.write("\x0E\x11\x11");
        shortFile.close();
        QVERIFY(QDir().mkpath(Path("folder.LCD")));
        QFile::link("loop.LCD", Path("loop.LCD"));
        const Run r = Cli(args);
        QCOMPARE(r.err, message);
        QCOMPARE(r.exitCode, exitCode);
    }

    // The README's examples, run in order in an empty folder as a new user would: each
    // works, and none replaces a file that an earlier one made.
    void readmeExamplesRunInOrder() {
        QFile readme(qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/README.md");
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype section = text.indexOf("## The command-line tool");
        const qsizetype start = text.indexOf("```sh\n", section) + 6;
        QVERIFY(section > 0 && start > section);
        const QStringList lines = text.mid(start, text.indexOf("```", start) - start).split('\n');
        const QString folder = Path("readme");
        QVERIFY(QDir().mkpath(folder));
        static const QRegularExpression comment("\\s+#.*$");
        QMap<QString, QByteArray> made;
        int commands = 0;
        for (QString line : lines) {
            line.remove(comment);
            if (line.trimmed().isEmpty()) continue;
            ++commands;
            // Nothing but the tool on the path: an example that needs another program
            // (a pager, say) fails here as it would on a minimal machine without it.
            const Run r = RunProgram("/bin/sh", {"-c", line}, folder, {}, [](QProcess& p) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert("PATH", qEnvironmentVariable("CELVORA_BIN_DIR"));
                p.setProcessEnvironment(env);
            });
            QVERIFY2(r.exitCode == 0, qPrintable(line + "\n" + r.err));
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                const QByteArray bytes = ReadBytes(folder + "/" + name);
                QVERIFY2(!made.contains(name) || made[name] == bytes,
                         qPrintable(line + " replaced " + name));
                made[name] = bytes;
            }
        }
        QVERIFY(commands >= 5);
    }

    void noArgumentsIsAUsageError() {
        const Run r = Cli({});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.startsWith("Usage: celvora COMMAND"));
    }

    void everyCommandHasHelp_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("start");
        for (const char* c : {"show", "export", "render", "import", "rom"}) {
            QTest::addRow("%s --help", c)
                << QStringList{c, "--help"} << QString("Usage: celvora ") + c;
            QTest::addRow("%s -h", c) << QStringList{c, "-h"} << QString("Usage: celvora ") + c;
            QTest::addRow("help %s", c) << QStringList{"help", c} << QString("Usage: celvora ") + c;
        }
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: celvora COMMAND";
    }
    void everyCommandHasHelp() {
        QFETCH(QStringList, args);
        QFETCH(QString, start);
        const Run r = Cli(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(start), qPrintable(r.out));
    }

    void versionIsTheProductVersion() {
        const Run r = Cli({"--version"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString("celvora 0.95 (Beta)\n"));
    }

    void outputReplacesTheOldFileWholly() {
        QFile old(Path("out.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4000, 'x'));
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QCOMPARE(Cli({"export", "A.LCD", "-o", "out.txt"}).exitCode, 0);
        QCOMPARE(ReadBytes(Path("out.txt")),
                 QByteArray("Char0 DATA $0E,$11,$11,$11,$1F,$11,$11,$00\n"));
        // Windows files have no owner, group and other bits to keep.
        if (!ToolIsWindows())
            QCOMPARE(QFile::permissions(Path("out.txt")) & QFileDevice::Permissions(0x7077),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(Cli({"export", "A.LCD", "-o", "-"}).out.size(), 43);
    }

    // An endless or oversized input is refused in the program's words once it passes what
    // can be meaningful, not read until the memory is used up.
    void endlessInputIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");  // standard input, a file
        QTest::addColumn<QString>("message");
        QTest::newRow("file list") << QStringList{"export", "@/dev/zero"} << QString()
                                   << "celvora: export: /dev/zero: the file list is larger than "
                                      "64 MiB\n";
        QTest::newRow("file list on standard input")
            << QStringList{"export", "A.LCD", "@-"} << "/dev/zero"
            << "celvora: export: standard input: the file list is larger than 64 MiB\n";
        QTest::newRow("import text") << QStringList{"import", "-o", "x.LCD"} << "/dev/zero"
                                     << "celvora: import: standard input: the text is larger "
                                        "than 4 MiB\n";
        QTest::newRow("import text of valid values")
            << QStringList{"import", "-o", "x.LCD"} << "ones.txt"
            << "celvora: import: standard input: the text is larger than 4 MiB\n";
    }
    void endlessInputIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QString, message);
        QByteArray ones;
        while (ones.size() <= 4 * 1024 * 1024) ones += "1 ";
        QVERIFY(WriteBytes(Path("ones.txt"), ones));
        const Run r = Cli(args, {}, [&](QProcess& p) {
            if (!input.isEmpty())
                p.setStandardInputFile(input.startsWith('/') ? input : Path(input));
        });
        QCOMPARE(r.err, message);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!QFile::exists(Path("x.LCD")));
    }

    // Whatever fails, the tool reports it and ends with its own exit code: here a list
    // within the bound whose names need more memory than the process may have.
    void runningOutOfMemoryIsReported() {
#ifdef UNDER_ADDRESS_SANITIZER
        QSKIP("AddressSanitizer reserves more address space than the limit allows");
#endif
        QByteArray names;
        while (names.size() < 60 * 1024 * 1024) names += QByteArray("a\n").repeated(1 << 20);
        QVERIFY(WriteBytes(Path("names.txt"), names));
        const Run r = Cli({"export", "--banks", "@names.txt"}, {}, [](QProcess& p) {
            p.setChildProcessModifier([] {
                const rlimit limit{512u << 20, 512u << 20};
                ::setrlimit(RLIMIT_AS, &limit);
            });
        });
        QFile::remove(Path("names.txt"));
        QCOMPARE(r.err, QString("celvora: export: out of memory\n"));
        QCOMPARE(r.exitCode, 2);
    }

    // Writing an output that is also an input would destroy the input: refused, by any
    // name the file has, and the input stays as it was.
    void outputThatIsAnInputIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString destroy = ": writing it would destroy the input; choose another output\n";
        QTest::newRow("export") << QStringList{"export", "heart.LCD", "A.LCD", "-o", "A.LCD"}
                                << "celvora: export: the output A.LCD is also the input" + destroy;
        QTest::newRow("render") << QStringList{"render", "A.LCD", "-o", "A.LCD"}
                                << "celvora: render: the output A.LCD is also the input" + destroy;
        QTest::newRow("show") << QStringList{"show", "A.LCD", "-o", "A.LCD"}
                              << "celvora: show: the output A.LCD is also the input" + destroy;
        QTest::newRow("another path")
            << QStringList{"show", "A.LCD", "-o", "sub/../A.LCD"}
            << "celvora: show: the output sub/../A.LCD is the same file as the input A.LCD" +
                   destroy;
        QTest::newRow("a link to it")
            << QStringList{"export", "A.LCD", "-o", "link.LCD"}
            << "celvora: export: the output link.LCD is the same file as the input A.LCD" + destroy;
        QTest::newRow("a hard link to it")
            << QStringList{"render", "hard.LCD", "-o", "A.LCD"}
            << "celvora: render: the output A.LCD is the same file as the input hard.LCD" + destroy;
        QTest::newRow("the file list")
            << QStringList{"export", "@list.txt", "-o", "list.txt"}
            << "celvora: export: the output list.txt is also the input" + destroy;
    }
    void outputThatIsAnInputIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QDir(dir_.path()).mkpath("sub");
        for (const char* name : {"link.LCD", "hard.LCD"}) QFile::remove(Path(name));
        QVERIFY(QFile::link("A.LCD", Path("link.LCD")));
        QCOMPARE(::link(QFile::encodeName(Path("A.LCD")), QFile::encodeName(Path("hard.LCD"))), 0);
        QVERIFY(WriteBytes(Path("list.txt"), "A.LCD\n"));
        const QByteArray a = ReadBytes(Path("A.LCD"));
        const Run r = Cli(args);
        QCOMPARE(r.err, message);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(ReadBytes(Path("A.LCD")), a);
        QCOMPARE(ReadBytes(Path("list.txt")), QByteArray("A.LCD\n"));
    }

    // Standard input and output are inputs and outputs too: an import from the file it
    // writes, a show appended to the file it shows.
    void standardStreamsThatAreTheFileAreRefused() {
        const QByteArray a = ReadBytes(Path("A.LCD"));
        const Run import = Cli({"import", "-o", "A.LCD"}, {},
                               [&](QProcess& p) { p.setStandardInputFile(Path("A.LCD")); });
        QCOMPARE(import.exitCode, 1);
        QVERIFY2(import.err.startsWith(
                     "celvora: import: the output A.LCD is the same file as standard input:"),
                 qPrintable(import.err));
        const Run show = Cli({"show", "A.LCD"}, {}, [&](QProcess& p) {
            p.setStandardOutputFile(Path("A.LCD"), QIODevice::Append);
        });
        QCOMPARE(show.exitCode, 1);
        QVERIFY2(show.err.startsWith(
                     "celvora: show: standard output is the same file as the input A.LCD:"),
                 qPrintable(show.err));
        QCOMPARE(ReadBytes(Path("A.LCD")), a);
        // Devices are no files to destroy: the same device in and out is fine.
        QCOMPARE(Cli({"export", "@-", "-o", "/dev/null"}, "A.LCD\n").exitCode, 0);
    }

    // The tool runs where no widget library is installed: it links Qt's Core and Gui only.
    void toolLinksNoWidgetLibrary() {
        const QString readelf = QStandardPaths::findExecutable("readelf");
        if (readelf.isEmpty()) QSKIP("readelf (binutils) is not installed");
        const Run r = RunProgram(readelf, {"-d", CelvoraPath()}, dir_.path());
        QCOMPARE(r.exitCode, 0);
        QStringList needed;
        for (const QString& line : r.out.split('\n'))
            if (line.contains("(NEEDED)")) needed << line.section('[', 1).section(']', 0, 0);
        QVERIFY2(needed.contains("libQt6Core.so.6"), qPrintable(needed.join(' ')));
        for (const QString& library : needed)
            QVERIFY2(!library.startsWith("libQt6Widgets"), qPrintable(needed.join(' ')));
    }

    void failedWriteLeavesTheOldFile() {
        // A tiny file system that the old file fills: the new one cannot be written.
        const QString mountPoint = Path("tiny");
        QDir().mkpath(mountPoint);
        if (::mount("tmpfs", mountPoint.toLocal8Bit(), "tmpfs", 0, "size=4k") != 0)
            QSKIP("cannot mount a tiny tmpfs here (needs root and mount rights)");
        const auto unmount = qScopeGuard([&] { ::umount(mountPoint.toLocal8Bit()); });
        QFile old(mountPoint + "/out.txt");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QFile filler(mountPoint + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(512, 'f')) > 0 && filler.flush()) {
        }
        filler.close();

        const Run r = Cli({"export", "A.LCD", "-o", "tiny/out.txt"});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, QString("celvora: tiny/out.txt: Disk full\n"));
        QCOMPARE(ReadBytes(mountPoint + "/out.txt"), QByteArray("old"));
        QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"filler", "out.txt"}));
    }
};

QTEST_APPLESS_MAIN(TestCliCommands)
#include "test_cli_commands.moc"

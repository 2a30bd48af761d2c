// The tool with character sets and the second ROM: .lcdset files wherever .LCD files go,
// the whole display `render` draws, the display text `show` prints, --rom for rom, render
// and show, and the ROM chart of rom --table.
#include <QImage>
#include <QTemporaryDir>

#include "CliFixture.h"
#include "DisplayPicture.h"
#include "PreviewPicture.h"
#include "RomChart.h"
#include "SetFile.h"
#include "SourceText.h"

using namespace clitest;

// Runs the program on small files and holds what it prints or writes against the library called
// directly, or against text written out in full. Before each test and each data row, init lays the
// same five files into one temporary directory. Battery and Tall carry content that their own mode
// does not show, so that tests can see whether it is kept or left out. Many tests come as a pair,
// a _data slot with command lines and expected results and a slot that runs them through Cli. The
// directory lasts for the whole run, so files written by one test are still there for the next.
Q_DECLARE_METATYPE(RomCode)
Q_DECLARE_METATYPE(TCharacterSet)

namespace {

// Slots 0, 1 and 7 show; slots 3 to 6 are empty, and slot 2 looks empty, since its one dot lies in
// row 9 and 5 x 7 mode shows rows 0 to 7. Because of the gap before slot 7, an export that skipped
// blank slots would give too few characters.
TCharacterSet Battery() {
    TCharacterSet set;
    set.patterns[0] = kHeart;
    set.patterns[1] = kLetterA;
    set.patterns[7] = kBell;
    set.patterns[2][9] = 0x04;  // hidden in 5 x 7 mode
    return set;
}

// 5 x 10 mode has four slots, 0 to 3. Slots 1 and 2 are left blank between two filled ones, and
// slot 5 is beyond the mode's reach but must live through an export to JSON.
TCharacterSet Tall() {
    TCharacterSet set;
    set.mode = FontMode::Font5x10;
    set.patterns[0] = kTall;
    set.patterns[3] = kTall2;
    set.patterns[5] = kHeart;  // hidden in 5 x 10 mode
    return set;
}

}  // namespace

class TestCliSets : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }
    Run Cli(const QStringList& args) const { return Celvora(args, dir_.path()); }
    // QVERIFY returns from the function it stands in, here only this helper: the test is marked
    // failed but the caller runs on. The bytes are written as given, with no translation of line
    // ends, so tests can compare them.
    void WriteText(const QString& name, const QByteArray& text) const {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void WriteSet(const QString& name, const TCharacterSet& set) const {
        WriteText(name, QByteArray::fromStdString(core::EncodeSetFile(set, name.toStdString())));
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so a row that
    // overwrites an input does not spoil the next. Files with other names are not cleared.
    void init() {
        QVERIFY(dir_.isValid());
        WriteLcd(Path("heart.LCD"), kHeart, FontMode::Font5x7);
        WriteLcd(Path("A.LCD"), kLetterA, FontMode::Font5x7);
        WriteLcd(Path("tall.LCD"), kTall, FontMode::Font5x10);
        WriteSet("battery.lcdset", Battery());
        WriteSet("tall.lcdset", Tall());
    }

    // ---- sets in and out ----

    void theJsonOfASetIsTheSetFileWithoutItsHiddenPart() {
        TCharacterSet plain = Battery();
        plain.patterns[2][9] = 0;
        WriteSet("plain.lcdset", plain);
        const Run r = Cli({"export", "plain.lcdset", "--format", "json"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.outBytes, ReadBytes(Path("plain.lcdset")));
        // With its hidden rows too: the export keeps them as the file does.
        const Run hidden = Cli({"export", "battery.lcdset", "--format", "json"});
        QCOMPARE(hidden.exitCode, 0);
        QCOMPARE(hidden.outBytes, ReadBytes(Path("battery.lcdset")));
        // Equal bytes alone would also come about if the writer dropped the rows on both sides;
        // the key shows that they are in the file.
        QVERIFY(hidden.out.contains("\"hidden\""));
    }

    void theToolsJsonOpensAsASet_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<TCharacterSet>("set");
        TCharacterSet two;
        two.patterns[0] = kHeart;
        two.patterns[1] = kLetterA;
        QTest::newRow("two .LCD files") << QStringList{"heart.LCD", "A.LCD"} << two;
        QTest::newRow("a set, its hidden rows kept") << QStringList{"battery.lcdset"} << Battery();
        QTest::newRow("5 x 10, its hidden slots kept") << QStringList{"tall.lcdset"} << Tall();
    }
    void theToolsJsonOpensAsASet() {
        QFETCH(QStringList, files);
        QFETCH(TCharacterSet, set);
        const Run r = Cli(QStringList{"export", "--format", "json", "-o", "out.lcdset"} + files);
        QCOMPARE(r.err, QString());
        // Compares the whole set, hidden rows and slots included, so an export that kept only what
        // shows would fail for Battery and Tall.
        QCOMPARE(core::ReadSetFile(Path("out.lcdset").toStdString()), set);
        const Run shown = Cli({"show", "out.lcdset"});
        QCOMPARE(shown.exitCode, 0);
        // Each slot's title holds ": 5 x ", and the count hangs on the mode alone, whether slots
        // are filled or not: four for Tall. The closing note on its slot 5 reads "kept for 5 x 7
        // mode", with no colon before the 5, so it adds nothing.
        QCOMPARE(shown.out.count(": 5 x "), SlotsInUse(set.mode));
    }

    void aSetGivesItsSlotsInUseInOrder_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        // Four slots from the set and one file make five characters, one more than a 5 x 10
        // display holds. Blank slots 1 and 2 are written out as zeros, which keeps slot 3 at
        // Char3; the file opens a second bank, which counts from Char0 again.
        QTest::newRow("basic, a set and a file")
            << QStringList{"export", "tall.lcdset", "tall.LCD"}
            << "Char0 DATA $10,$08,$04,$02,$01,$02,$04,$08,$10,$1F,$15\n"
               "Char1 DATA $00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00\n"
               "Char2 DATA $00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00\n"
               "Char3 DATA $1F,$11,$11,$11,$11,$11,$11,$11,$11,$11,$1F\n\n"
               "Char0 DATA $10,$08,$04,$02,$01,$02,$04,$08,$10,$1F,$15\n";
        // Eight lines of eight rows: slot 2 comes out as zeros, since its dot at row 9 is past the
        // last row printed.
        QTest::newRow("names from the file and the slot")
            << QStringList{"export", "battery.lcdset", "--format", "hex", "--name", "b"}
            << "0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00\n"
               "0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00\n"
               "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
               "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
               "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
               "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
               "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
               "0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00\n";
    }
    void aSetGivesItsSlotsInUseInOrder() {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // The row with --name fits into one bank; the other holds five 5 x 10 characters and needs
        // --banks to be split in two.
        Run r = Cli(args + (args.contains("--name") ? QStringList{} : QStringList{"--banks"}));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    void slotsAreNamedInGeneratedCode() {
        const Run r = Cli({"export", "battery.lcdset", "--format", "c"});
        QCOMPARE(r.exitCode, 0);
        // The array name is the file name without its suffix, an underscore and the slot. Blank
        // slots 2 to 6 get arrays too, so a slot keeps its number in the generated code.
        for (int slot = 0; slot < 8; ++slot)
            QVERIFY2(r.out.contains(QString("battery_%1[8]").arg(slot)), qPrintable(r.out));
    }

    void showTitlesEachSlot() {
        const Run r = Cli({"show", "tall.lcdset"});
        QCOMPARE(r.err, QString());
        QVERIFY(r.out.startsWith("tall.lcdset [0]: 5 x 10 font\n\n  #....  $10\n"));
        QVERIFY(r.out.contains("\ntall.lcdset [3]: 5 x 10 font\n\n  #####  $1F\n"));
        QVERIFY(!r.out.contains("tall.lcdset [4]"));
        // Slot 5 is hidden in 5 x 10 mode but named, so nothing in the file goes unseen.
        QVERIFY2(
            r.out.endsWith("Char0 DATA $1F,$11,$11,$11,$11,$11,$11,$11,$11,$11,$1F\n\n"
                           "tall.lcdset: kept for 5 x 7 mode, not shown in 5 x 10 mode: slot 5\n"),
            qPrintable(r.out));
        TCharacterSet two = Tall();
        // A dot in row 0 would show in 5 x 7 mode; here the slot number alone hides it, and the
        // note turns to the plural.
        two.patterns[7][0] = 1;
        WriteSet("two.lcdset", two);
        QVERIFY(Cli({"show", "two.lcdset"}).out.endsWith("5 x 10 mode: slots 5, 7\n"));
        // Battery hides a row, not a slot, and show prints no note for that.
        QVERIFY(!Cli({"show", "battery.lcdset"}).out.contains("kept for"));
    }

    void badSetsAreRefusedByName_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QStringList{"show", "bad.lcdset"} << 1
                                  << "celvora: show: bad.lcdset: the file is not JSON: ";
        // Rows and characters are counted from 0: the 256 is the second value of the first
        // character.
        QTest::newRow("a row too large")
            << QStringList{"export", "row.lcdset"} << 1
            << "celvora: export: row.lcdset: characters[0]: row 1 is 256; a row value is a whole "
               "number from 0 to 255\n";
        QTest::newRow("render") << QStringList{"render", "bad.lcdset", "-o", "p.png"} << 1
                                << "celvora: render: bad.lcdset: the file is not JSON: ";
        // Exit code 2 is for a file that cannot be found, 1 for files whose content or combination
        // is refused.
        QTest::newRow("missing") << QStringList{"show", "none.lcdset"} << 2
                                 << "celvora: none.lcdset: File not found\n";
        // Blank slots count: the set gives all eight and the file makes nine, though only three
        // slots of Battery show anything.
        QTest::newRow("too many for a bank")
            << QStringList{"export", "battery.lcdset", "heart.LCD"} << 1
            << "celvora: export: 9 characters given, but a display holds 8 in 5 x 7 mode";
        QTest::newRow("mixed modes") << QStringList{"export", "tall.lcdset", "heart.LCD"} << 1
                                     << "celvora: export: heart.LCD is in 5 x 7 mode but "
                                        "tall.lcdset [0] in 5 x 10 mode";
    }
    void badSetsAreRefusedByName() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        WriteText("bad.lcdset", "Char0 DATA $00");
        WriteText("row.lcdset",
                  "{\"mode\": \"5x7\", \"characters\": [{\"rows\": [0, 256, 0, 0, 0, "
                  "0, 0, 0]}]}");
        const Run r = Cli(args);
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
        QCOMPARE(r.exitCode, exitCode);
        // Must run before renderTakesThePreviewsNeighboursFromTheRom, which writes p.png into the
        // same directory; Qt Test runs the slots in the order they are declared.
        QVERIFY(!QFile::exists(Path("p.png")));
    }

    // ---- render --display ----

    void renderDrawsTheDisplayThroughTheOneRoutine_data() {
        // The sizes follow from the scale s. Dots are s pixels wide with 1 pixel between them, so
        // a cell is 5s + 4 wide and 8s + 7 high, or 11s + 10 for eleven rows; cells lie s apart
        // and the border adds 4s in all. For 16x2 at scale 4 a cell is 24 by 39, the width 16 + 16
        // * 24 + 15 * 4 = 460 and the height 16 + 2 * 39 + 4 = 98.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("backlight");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QSize>("size");
        QTest::newRow("defaults: 16x2, the slots in use, green, scale 4")
            << QStringList{"battery.lcdset"} << "\\0\\1\\2\\3\\4\\5\\6\\7" << 16 << 2
            << RomCode::A00 << int(core::Backlight::Green) << 4 << QSize(460, 98);
        // Codes 8 to 15 repeat slots 0 to 7, so \x08 shows slot 0 and \x0F slot 7. The \n is a
        // real line break by the time the program gets it, while the doubled backslash reaches it
        // as two and stands for one. The size comes to 326 by 106.
        QTest::newRow("text, aliases, blue, 20x4")
            << QStringList{"battery.lcdset", "--text",  "Hi \\x08\\x0F\n\\\\~",
                           "--display",      "20x4",    "--backlight",
                           "blue",           "--scale", "2"}
            << "Hi \\x08\\x0F\n\\\\~" << 20 << 4 << RomCode::A00 << int(core::Backlight::Blue) << 2
            << QSize(8 + 20 * 14 + 19 * 2, 8 + 4 * 23 + 3 * 2);
        QTest::newRow("A02, amber")
            << QStringList{"battery.lcdset",
                           "--rom",
                           "A02",
                           "--text",
                           "\\x10\\\\~\\7",
                           "--backlight",
                           "amber",
                           "--display",
                           "8x1",
                           "--scale",
                           "1"}
            << "\\x10\\\\~\\7" << 8 << 1 << RomCode::A02 << int(core::Backlight::Amber) << 1
            << QSize(4 + 8 * 9 + 7, 4 + 15);
        // The slot is the code divided by two, so codes 0, 2, 4 and 6 give slots 0, 1, 2 and 3.
        // The cell is eleven rows high: 11 * 4 + 10 = 54 pixels.
        QTest::newRow("5 x 10 on one line: codes 2 and 3 show slot 1, the default text 0, 2, 4, 6")
            << QStringList{"tall.lcdset", "--display", "8x1"} << "\\x00\\x02\\x04\\x06" << 8 << 1
            << RomCode::A00 << int(core::Backlight::Green) << 4
            << QSize(16 + 8 * 24 + 7 * 4, 16 + 54);
        // Same set and text, yet each cell is 8 * 4 + 7 = 39 pixels high: with two lines, the last
        // three rows of a character are not drawn.
        QTest::newRow("5 x 10 on two lines: 8-row cells, as the controller shows them")
            << QStringList{"tall.lcdset", "--display", "8x2"} << "\\x00\\x02\\x04\\x06" << 8 << 2
            << RomCode::A00 << int(core::Backlight::Green) << 4
            << QSize(16 + 8 * 24 + 7 * 4, 16 + 2 * 39 + 4);
        // The first file goes to slot 0 and the second to slot 1; the text asks for them in
        // reverse, so swapped slots would change the picture.
        QTest::newRow(".LCD files fill the first slots")
            << QStringList{"heart.LCD", "A.LCD", "--text", "\\1\\0", "--display", "8x1"} << "\\1\\0"
            << 8 << 1 << RomCode::A00 << int(core::Backlight::Green) << 4 << QSize(236, 55);
    }
    void renderDrawsTheDisplayThroughTheOneRoutine() {
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(RomCode, rom);
        QFETCH(int, backlight);
        QFETCH(int, scale);
        QFETCH(QSize, size);
        const Run r = Cli(QStringList{"render", "-o", "d.png"} + args);
        QCOMPARE(r.err, QString());
        // Checked before the picture is read: d.png from the row before is still there and could
        // be taken for this one's.
        QCOMPARE(r.exitCode, 0);
        // QImage equality takes in the pixel format, and the PNG reader picks that from the file,
        // so the picture is converted before it is compared.
        const QImage got = QImage(Path("d.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(got.size(), size);

        // Rebuilds the set the program must have made: the characters of each file, in the order
        // of the arguments, into slots 0 upwards. A .lcdset gives the slots of its mode, blanks
        // included, and a .LCD file gives one. Each row names at least one file, which front()
        // needs, and none gives more than eight characters.
        std::vector<core::LcdChar> chars;
        for (const QString& a : args) {
            if (a.endsWith(".lcdset")) {
                const auto more =
                    core::SetCharacters(core::ReadSetFile(Path(a).toStdString()), "s");
                chars.insert(chars.end(), more.begin(), more.end());
            } else if (a.endsWith(".LCD")) {
                core::LcdChar c;
                ReadDefinitionFile(Path(a).toStdString(), c.pattern, c.mode);
                chars.push_back(c);
            }
        }
        TCharacterSet set;
        set.mode = chars.front().mode;
        for (std::size_t i = 0; i < chars.size(); ++i) set.patterns[i] = chars[i].pattern;
        // Takes no ROM: the text turns into the same codes for each one, and RenderDisplay picks
        // the glyph. A backslash is code 92 even with A00, which shows a Yen sign there.
        const core::DisplayText shown = core::ParseDisplayText(text.toStdString(), {columns, rows});
        QCOMPARE(got,
                 core::RenderDisplay(shown.lines, set, rom, core::Backlight(backlight), scale));
    }

    // --text-file FILE, or standard input for "-", draws and shows what --text does with
    // the file's text.
    void aTextFileGivesWhatTheTextGives_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("fromStdin");
        QTest::newRow("render, a file") << "render" << QByteArray("Hi \\x08\n\\\\~") << false;
        QTest::newRow("render, standard input") << "render" << QByteArray("\\1\\0 ok") << true;
        QTest::newRow("show, a file") << "show" << QByteArray("ab\\3") << false;
        QTest::newRow("show, standard input") << "show" << QByteArray("\\2\nx") << true;
        // Blanks past a line's end are no problem: they show as the display does.
        QTest::newRow("at the limit")
            << "render" << QByteArray("w") + QByteArray(4095, ' ') << false;
    }
    void aTextFileGivesWhatTheTextGives() {
        QFETCH(QString, command);
        QFETCH(QByteArray, text);
        QFETCH(bool, fromStdin);
        const QStringList common{command, "battery.lcdset", "--display", "20x2"};
        const QStringList out = command == "render" ? QStringList{"-o", "-"} : QStringList{};
        const Run expected = Cli(common + out + QStringList{"--text", QString::fromUtf8(text)});
        // Without this, two runs that failed with the same empty output would count as equal.
        QCOMPARE(expected.exitCode, 0);
        WriteText("text.txt", text);
        const Run got =
            fromStdin ? Celvora(common + out + QStringList{"--text-file", "-"}, dir_.path(), text)
                      : Cli(common + out + QStringList{"--text-file", "text.txt"});
        QCOMPARE(got.err, QString());
        QCOMPARE(got.exitCode, 0);
        QCOMPARE(got.outBytes, expected.outBytes);
    }

    void renderRefusesBadDisplayOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("size") << QStringList{"--display", "16x3"}
                              << "--display must be one of 8x1, 8x2, 16x1, 16x2, 16x4, 20x2, "
                                 "20x4, 24x2, 40x2, not '16x3'";
        QTest::newRow("backlight") << QStringList{"--backlight", "red"}
                                   << "--backlight must be green, blue or amber, not 'red'";
        QTest::newRow("scale") << QStringList{"--scale", "33"}
                               << "--scale must be a whole number from 1 to 32, not '33'";
        QTest::newRow("lead") << QStringList{"--lead", "65"}
                              << "--lead and --follow belong to the preview";
        // Columns count from 1, and the two bytes of UTF-8 make one character, at column 3 after a
        // and b.
        QTest::newRow("a character without a code")
            << QStringList{"--text", "ab\xC3\xA9"}
            << "--text, line 1, column 3: '\xC3\xA9' (U+00E9) has no code on the display";
        // The column is that of the backslash, where the escape starts, not of the bad digit.
        QTest::newRow("an escape written wrongly")
            << QStringList{"--text", "a\\xZZ"}
            << "--text, line 1, column 2: '\\x' is no code (\\x takes two hexadecimal digits)";
        // The X is the ninth character on a line of eight. Blanks there would pass, as the row "at
        // the limit" of aTextFileGivesWhatTheTextGives shows.
        QTest::newRow("a line longer than the display")
            << QStringList{"--text", "12345678X", "--display", "8x1"}
            << "--text, line 1, column 9: the display's lines hold 8 characters";
        QTest::newRow("more lines than the display")
            << QStringList{"--text", "a\nb", "--display", "8x1"}
            << "--text, line 2, column 1: the display has 1 line; the text from this line on";
        QTest::newRow("rom") << QStringList{"--rom", "a02"}
                             << "--rom must be A00, A02, FT00, FT01, FT10 or FT11, not 'a02'";
        QTest::newRow("a text past the limit")
            << QStringList{"--text", QString(4097, QLatin1Char('a'))}
            << "--text is longer than 4096 characters";
        // long.txt holds 4000 + 1 + 200 = 4201 characters, past the limit over its two lines
        // together, not in one of them.
        QTest::newRow("a text file past the limit")
            << QStringList{"--text-file", "long.txt"}
            << "long.txt: the display text is longer than 4096 characters";
        QTest::newRow("a text file far past the limit")
            << QStringList{"--text-file", "huge.txt"}
            << "huge.txt: the display text is longer than 4096 characters";
        // long.txt would be refused by itself; this message shows that the clash is reported
        // before the file's length.
        QTest::newRow("both texts") << QStringList{"--text", "a", "--text-file", "long.txt"}
                                    << "give --text or --text-file, not both";
        QTest::newRow("a character without a code in the file")
            << QStringList{"--text-file", "accent.txt"}
            << "--text-file, line 2, column 2: '\xC3\xA9' (U+00E9) has no code on the display";
    }
    void renderRefusesBadDisplayOptions() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        WriteText("long.txt", QByteArray(4000, 'x') + "\n" + QByteArray(200, 'y'));
        WriteText("huge.txt", QByteArray(1 << 20, 'z'));
        WriteText("accent.txt", "ok\nx\xC3\xA9");
        // Left from an earlier row, the file would make the last check fail for this one.
        QFile::remove(Path("bad.png"));
        const Run r = Cli(QStringList{"render", "battery.lcdset", "-o", "bad.png"} + args);
        QVERIFY2(r.err.startsWith("celvora: render: " + message), qPrintable(r.err));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!QFile::exists(Path("bad.png")));
    }

    // ---- --rom ----

    void renderTakesThePreviewsNeighboursFromTheRom_data() {
        QTest::addColumn<QString>("rom");
        QTest::addColumn<int>("lead");
        // Code 92 is a Yen sign in A00 and a backslash in A02; code 16 is tried with A02 only, as
        // A00 starts at 32.
        QTest::newRow("A00, Yen sign") << "A00" << 92;
        QTest::newRow("A02, backslash") << "A02" << 92;
        QTest::newRow("A02, its code 16") << "A02" << 16;
    }
    void renderTakesThePreviewsNeighboursFromTheRom() {
        QFETCH(QString, rom);
        QFETCH(int, lead);
        const Run r = Cli({"render", "A.LCD", "-o", "p.png", "--rom", rom, "--lead",
                           QString::number(lead), "--follow", "126", "--scale", "1"});
        QCOMPARE(r.err, QString());
        // The background comes from the source tree, found through the environment variable
        // CELVORA_SOURCE_DIR, which must be set for the expected picture to be drawn.
        const QImage base(qEnvironmentVariable("CELVORA_SOURCE_DIR") +
                          "/resources/images/preview_screen.png");
        QCOMPARE(QImage(Path("p.png")).convertToFormat(QImage::Format_RGB32),
                 core::RenderPreview(base, kLetterA, FontMode::Font5x7, lead, 126, 1,
                                     *RomCodeFromText(rom.toStdString())));
        // Makes sure that the two ROMs give different pictures for these codes; if they did not,
        // the rows for code 92 would pass with --rom ignored.
        QVERIFY(core::RenderPreview(base, kLetterA, FontMode::Font5x7, 92, 126, 1, RomCode::A00) !=
                core::RenderPreview(base, kLetterA, FontMode::Font5x7, 92, 126, 1, RomCode::A02));
    }

    // CODE may be decimal, hexadecimal after a $, or one character that is looked up in the chosen
    // ROM. The same character may then have another code in each ROM: a with diaeresis is 225 in
    // A00 and 228 in A02, the backslash 218 in FT01 and 92 in FT11.
    void romTakesTheGlyphFromTheChosenRom_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::newRow("A00 by default") << QStringList{"92"} << RomCode::A00 << 92;
        QTest::newRow("A00") << QStringList{"92", "--rom", "A00"} << RomCode::A00 << 92;
        QTest::newRow("A02 backslash") << QStringList{"92", "--rom", "A02"} << RomCode::A02 << 92;
        QTest::newRow("A02 code 16") << QStringList{"$10", "--rom=A02"} << RomCode::A02 << 16;
        QTest::newRow("A02 A with acute")
            << QStringList{"193", "--rom", "A02"} << RomCode::A02 << 193;
        QTest::newRow("FT00 Hebrew alef")
            << QStringList{"$10", "--rom", "FT00"} << RomCode::FT00 << 16;
        QTest::newRow("FT10 Cyrillic zhe")
            << QStringList{"163", "--rom", "FT10"} << RomCode::FT10 << 163;
        QTest::newRow("FT11 backslash")
            << QStringList{"\\", "--rom", "FT11"} << RomCode::FT11 << 92;
        QTest::newRow("FT10 zhe, the character")
            << QStringList{"Ж", "--rom", "FT10"} << RomCode::FT10 << 163;
        // The argument is the Cyrillic letter, not the Latin one it looks like; FT10 shows both
        // with the glyph at 65.
        QTest::newRow("FT10 Cyrillic a, drawn as the Latin A")
            << QStringList{"А", "--rom", "FT10"} << RomCode::FT10 << 65;
        QTest::newRow("A00 a with diaeresis") << QStringList{"ä"} << RomCode::A00 << 0xE1;
        QTest::newRow("A02 a with diaeresis")
            << QStringList{"ä", "--rom", "A02"} << RomCode::A02 << 0xE4;
        QTest::newRow("FT01 backslash, at 218")
            << QStringList{"\\", "--rom", "FT01"} << RomCode::FT01 << 218;
        QTest::newRow("FT00 omega") << QStringList{"Ω", "--rom", "FT00"} << RomCode::FT00 << 244;
    }
    void romTakesTheGlyphFromTheChosenRom() {
        QFETCH(QStringList, args);
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        const Run r = Cli(QStringList{"rom", "-o", "g.LCD"} + args);
        QCOMPARE(r.err, QString());
        TCharPattern got{};
        FontMode mode{};
        ReadDefinitionFile(Path("g.LCD").toStdString(), got, mode);
        QCOMPARE(got, RomGlyph(rom, code));
        QCOMPARE(mode, FontMode::Font5x7);
        // The same glyph again without -o: it comes out on standard output as one BASIC line,
        // checked with the mode just read from the file.
        const Run basic = Cli(QStringList{"rom", "--format", "basic"} + args);
        QCOMPARE(basic.out,
                 QString::fromStdString(SourceLineText(RomGlyph(rom, code), mode)) + "\n");
    }

    void romRefusesCodesOutsideTheRom_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The range in the message is the ROM's own: A00 starts at 32 and A02 at 16, so 16 is
        // refused for one and 15 for the other.
        QTest::newRow("A00 has no 16") << QStringList{"16"}
                                       << "CODE must be a character code from 32 to 255 ($20 to "
                                          "$FF) or a printable character, "
                                          "not '16'\n";
        QTest::newRow("A02 has no 15") << QStringList{"15", "--rom", "A02"}
                                       << "CODE must be a character code from 16 to 255 ($10 to "
                                          "$FF) or a printable character, "
                                          "not '15'\n";
        // As CODE, a backslash is looked up as a character, and A00 has none; in display text an
        // escaped backslash stands for code 92 with either ROM.
        QTest::newRow("A00 shows no backslash")
            << QStringList{"\\"} << "CODE '\\' (U+005C): no code of A00 shows it\n";
        QTest::newRow("FT00 shows no zhe")
            << QStringList{"Ж", "--rom", "FT00"} << "CODE 'Ж' (U+0416): no code of FT00 shows it\n";
        // 7 is read as a number and lies below 16. The character is reached through --find, which
        // gives 55.
        QTest::newRow("a digit is a code, not the character")
            << QStringList{"7", "--rom", "A02"}
            << "CODE must be a character code from 16 to 255 ($10 to $FF) or a printable "
               "character, not '7'\n";
        QTest::newRow("two characters")
            << QStringList{"AB"}
            << "CODE must be a character code from 32 to 255 ($20 to $FF) or a printable "
               "character, not 'AB'\n";
        QTest::newRow("unknown ROM")
            << QStringList{"65", "--rom", "A01"}
            << "--rom must be A00, A02, FT00, FT01, FT10 or FT11, not 'A01'\n";
        QTest::newRow("no code") << QStringList{"--rom", "A02"}
                                 << "give one character code, 16 to 255\n";
        QTest::newRow("a table takes no code")
            << QStringList{"65", "--table"} << "--table shows every code: give no CODE\n";
        QTest::newRow("a table takes no format")
            << QStringList{"--table", "--format", "c"}
            << "--table prints a chart: --format does not apply\n";
    }
    void romRefusesCodesOutsideTheRom() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = Cli(QStringList{"rom"} + args);
        QCOMPARE(r.err, "celvora: rom: " + message);
        QCOMPARE(r.exitCode, 1);
    }

    // --find: every code that shows the character, the ROM's own reading first.
    void romFindPrintsTheCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("FT10 zhe") << QStringList{"--rom", "FT10", "--find", "Ж"} << "163 ($A3)\n";
        QTest::newRow("A00 g: both forms")
            << QStringList{"--find", "g"} << "103 ($67)\n231 ($E7)\n";
        // Unicode keeps the Greek letter and the micro sign apart; A00 answers for both with the
        // glyph at 228.
        QTest::newRow("A00 mu, an alias of the micro sign")
            << QStringList{"--find", "μ"} << "228 ($E4)\n";
        QTest::newRow("FT10 Cyrillic o, a look-alike")
            << QStringList{"--find=о", "--rom=FT10"} << "111 ($6F)\n";
        QTest::newRow("FT01 one half, 5 x 8 and 5 x 10")
            << QStringList{"--rom", "FT01", "--find", "½"} << "189 ($BD)\n226 ($E2)\n";
        QTest::newRow("a digit is a character here")
            << QStringList{"--rom", "A02", "--find", "7"} << "55 ($37)\n";
    }
    void romFindPrintsTheCodes() {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const Run r = Cli(QStringList{"rom"} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
    }

    void romFindRefuses_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no glyph shows it") << QStringList{"--rom", "FT00", "--find", "Ж"}
                                           << "no code of FT00 shows 'Ж' (U+0416)\n";
        QTest::newRow("A00 backslash")
            << QStringList{"--find", "\\"} << "no code of A00 shows '\\' (U+005C)\n";
        QTest::newRow("two characters")
            << QStringList{"--find", "Жж"} << "--find takes one character, not 'Жж'\n";
        // An empty value is refused for its length, not taken as if the option were absent.
        QTest::newRow("nothing") << QStringList{"--find", ""}
                                 << "--find takes one character, not ''\n";
        QTest::newRow("with a code")
            << QStringList{"65", "--find", "A"} << "--find looks up a character: give no CODE\n";
        QTest::newRow("with a format") << QStringList{"--find", "A", "--format", "c"}
                                       << "--find prints codes: --format does not apply\n";
    }
    void romFindRefuses() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = Cli(QStringList{"rom"} + args);
        QCOMPARE(r.err, "celvora: rom: " + message);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
    }

    void romTablePrintsTheChart_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<RomCode>("rom");
        QTest::newRow("A00 by default") << QStringList{} << RomCode::A00;
        QTest::newRow("A02") << QStringList{"--rom", "A02"} << RomCode::A02;
        QTest::newRow("FT01") << QStringList{"--rom", "FT01"} << RomCode::FT01;
    }
    void romTablePrintsTheChart() {
        QFETCH(QStringList, args);
        QFETCH(RomCode, rom);
        const Run r = Cli(QStringList{"rom", "--table"} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString::fromStdString(core::RomChartText(rom)));
        // RomChartText makes the expected chart too, so the heading is also checked against fixed
        // words.
        QVERIFY(r.out.startsWith(QString("Character ROM ") + RomCodeText(rom) + ": "));
    }

    void showDrawsTheDisplayInText_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        // \x5C is 92, the Yen sign of A00, and code 9 is slot 1 again (9 - 8), the letter A. All
        // eight cells of the line are printed, the blank ones as dots.
        QTest::newRow("A00: Yen sign, slot 1 through code 9")
            << QStringList{"--text", "\\x5C\\x09", "--display", "8x1"}
            << "Display 8 x 1, ROM A00, 5 x 7 font:\n\n"
               "#...# .###. ..... ..... ..... ..... ..... .....\n"
               ".#.#. #...# ..... ..... ..... ..... ..... .....\n"
               "##### #...# ..... ..... ..... ..... ..... .....\n"
               "..#.. #...# ..... ..... ..... ..... ..... .....\n"
               "##### ##### ..... ..... ..... ..... ..... .....\n"
               "..#.. #...# ..... ..... ..... ..... ..... .....\n"
               "..#.. #...# ..... ..... ..... ..... ..... .....\n"
               "..... ..... ..... ..... ..... ..... ..... .....\n";
        // Four backslashes in C++ are two in the text, which stand for one on the display: code
        // 92, whose glyph leaves the two top rows empty.
        QTest::newRow("A02: the backslash, a row lower")
            << QStringList{"--text", "\\\\", "--rom", "A02", "--display", "8x1"}
            << "Display 8 x 1, ROM A02, 5 x 7 font:\n\n"
               "..... ..... ..... ..... ..... ..... ..... .....\n"
               "..... ..... ..... ..... ..... ..... ..... .....\n"
               "#.... ..... ..... ..... ..... ..... ..... .....\n"
               ".#... ..... ..... ..... ..... ..... ..... .....\n"
               "..#.. ..... ..... ..... ..... ..... ..... .....\n"
               "...#. ..... ..... ..... ..... ..... ..... .....\n"
               "....# ..... ..... ..... ..... ..... ..... .....\n"
               "..... ..... ..... ..... ..... ..... ..... .....\n";
    }
    void showDrawsTheDisplayInText() {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const Run r = Cli(QStringList{"show", "battery.lcdset"} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        // The display comes last, after the slots that show prints in any case, so only the end is
        // compared.
        QVERIFY2(r.out.endsWith("\n" + expected), qPrintable(r.out));
        // --rom without a text draws no display, and the run below shows that a wrong ROM name is
        // refused even when there is no text to draw with it.
        const Run plain = Cli({"show", "battery.lcdset", "--rom", "A02"});
        QVERIFY(!plain.out.contains("Display"));
        const Run bad = Cli({"show", "heart.LCD", "--rom", "B"});
        QCOMPARE(
            bad.err,
            QString("celvora: show: --rom must be A00, A02, FT00, FT01, FT10 or FT11, not 'B'\n"));
    }

    void helpNamesTheNewOptions_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("show") << "show"
                              << QStringList{".lcdset", "--text", "--text-file", "--display",
                                             "--rom"};
        QTest::newRow("export") << "export" << QStringList{".lcdset"};
        QTest::newRow("render") << "render" << QStringList{".lcdset",     "--display",   "--text",
                                                           "--text-file", "--backlight", "--rom"};
        QTest::newRow("rom") << "rom" << QStringList{"--rom", "--table", "A02"};
    }
    void helpNamesTheNewOptions() {
        QFETCH(QString, command);
        QFETCH(QStringList, words);
        const Run r = Cli({command, "--help"});
        for (const QString& w : words) QVERIFY2(r.out.contains(w), qPrintable(w));
    }
};

// Makes a QCoreApplication and no GUI one, so the tests run without a window system; QImage needs
// none to read and compare pictures.
QTEST_GUILESS_MAIN(TestCliSets)
#include "test_cli_sets.moc"

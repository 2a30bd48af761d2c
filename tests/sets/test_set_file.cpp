// The character set file: what it holds for each kind of set, the hidden slots and rows
// it keeps, the files it opens (the tool's own json among them) and those it refuses, each
// with a message naming the problem.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "DisplayOptions.h"
#include "ExportFormats.h"
#include "PatternArt.h"
#include "SafeWrite.h"
#include "SetFile.h"

// The data tables further down use these types as columns. QTest keeps each cell as a Qt meta-type
// value, so a column type has to be declared before addColumn and QFETCH can name it.
Q_DECLARE_METATYPE(TCharacterSet)
Q_DECLARE_METATYPE(core::DisplayOptions)
Q_DECLARE_METATYPE(std::string)

namespace {

// The leftmost dot is bit 4 and the rightmost bit 0, so the row ".#.#." is 8 + 2 = 10 and "#####"
// is 31. The whole heart reads 0, 10, 31, 31, 14, 4, 0, 0 in the expected texts below, and rows 8
// to 10 stay zero.
const TCharPattern kHeart =
    Art({".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", "....."});
// Draws all eleven rows. The last three are 16, 31 and 21, none of them zero, so a 5 x 7 set that
// dropped the rows it does not show would compare unequal.
const TCharPattern kTall = Art({"#....", ".#...", "..#..", "...#.", "....#", "...#.", "..#..",
                                ".#...", "#....", "#####", "#.#.#"});

// Slots not listed keep the empty pattern of a new set. The slot is used directly as an index, so
// callers pass 0 to 7, and 4 to 7 are accepted for 5 x 10 too because the hidden-slot tests need
// them.
TCharacterSet Set(FontMode mode, std::initializer_list<std::pair<int, TCharPattern>> filled) {
    TCharacterSet set;
    set.mode = mode;
    for (const auto& [slot, pattern] : filled) set.patterns[slot] = pattern;
    return set;
}

// The text of one "characters" entry as the export writes it.
// The bank is named after the file, as its characters are.
std::string Entry(const std::string& name, int slot, const std::string& rows) {
    // Cuts at the last underscore, the one before the slot number: "battery_2" gives "battery",
    // and a file name with underscores of its own would keep them.
    const std::string bank = name.substr(0, name.rfind('_'));
    return "    {\"name\": \"" + name + "\", \"bank\": \"" + bank +
           "\", \"slot\": " + std::to_string(slot) + ", \"rows\": [" + rows + "]}";
}

// An empty character is still written with every row its mode shows: eight values for 5 x 7,
// eleven for 5 x 10.
const std::string kZero8 = "0, 0, 0, 0, 0, 0, 0, 0";
const std::string kZero11 = "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";

}  // namespace

// QTest runs each private slot as a test of its own. A slot whose name ends in _data fills the
// table for the slot named without that ending, which then runs once for each row, so the two
// names must change together.
class TestSetFile : public QObject {
    Q_OBJECT

private slots:
    // Up to the last slot drawn: the empty slot between stays, the one after is left out.
    void aSetIsWrittenAsTheExportOfItsSlots() {
        const TCharacterSet set = Set(FontMode::Font5x10, {{0, kTall}, {2, kTall}});
        const std::string expected = "{\n  \"mode\": \"5x10\",\n  \"characters\": [\n" +
                                     Entry("battery_0", 0, "16, 8, 4, 2, 1, 2, 4, 8, 16, 31, 21") +
                                     ",\n" + Entry("battery_1", 1, kZero11) + ",\n" +
                                     Entry("battery_2", 2, "16, 8, 4, 2, 1, 2, 4, 8, 16, 31, 21") +
                                     "\n  ]\n}\n";
        // The expected text is spelled out by hand here, and the next check compares with the
        // exporter. The first pins the format itself, the second keeps the two writers from
        // drifting apart.
        QCOMPARE(core::EncodeSetFile(set, "battery.lcdset"), expected);
        QCOMPARE(
            core::EncodeSetFile(set, "battery.lcdset"),
            core::RenderExport(core::ExportFormat::Json, core::SetExportBanks(set, "battery")));
    }

    void hiddenRowsAndSlotsAreWrittenAfterTheCharacters() {
        // Slot 5 lies beyond the four slots of a 5 x 10 set, so the heart goes whole, all eleven
        // rows, into "hidden". No visible slot is drawn, yet "characters" still gets one empty
        // entry for slot 0.
        TCharacterSet tall = Set(FontMode::Font5x10, {{5, kHeart}});
        QCOMPARE(
            core::EncodeSetFile(tall, "t.lcdset"),
            "{\n  \"mode\": \"5x10\",\n  \"characters\": [\n" + Entry("t_0", 0, kZero11) +
                "\n  ],\n  \"hidden\": [\n"
                "    {\"slot\": 5, \"rows\": [0, 10, 31, 31, 14, 4, 0, 0, 0, 0, 0]}\n  ]\n}\n");

        // A 5 x 7 set shows rows 0 to 7 only, so the tall pattern is split: its first eight rows
        // go to "characters" and 16, 31, 21 to "hidden" under the same slot number.
        TCharacterSet low = Set(FontMode::Font5x7, {{1, kTall}});
        // 0xE0 is 224, bits 5 to 7 in the last row, which no dot of the five columns uses. Since
        // nothing in slot 7 is visible, "characters" still ends at slot 1 and only "hidden"
        // mentions slot 7.
        low.patterns[7][10] = 0xE0;
        std::string characters;
        for (int slot = 0; slot < 2; ++slot)
            characters +=
                (slot ? ",\n" : "") + Entry("l_" + std::to_string(slot), slot,
                                            slot == 1 ? "16, 8, 4, 2, 1, 2, 4, 8" : kZero8);
        QCOMPARE(core::EncodeSetFile(low, "l.lcdset"),
                 "{\n  \"mode\": \"5x7\",\n  \"characters\": [\n" + characters +
                     "\n  ],\n  \"hidden\": [\n"
                     "    {\"slot\": 1, \"rows\": [16, 31, 21]},\n"
                     "    {\"slot\": 7, \"rows\": [0, 0, 224]}\n  ]\n}\n");
    }

    void aSavedSetOpensAsItWas_data() {
        QTest::addColumn<TCharacterSet>("set");
        QTest::newRow("empty 5 x 7") << TCharacterSet{};
        // Slots 1 to 6 each carry 0x0A in a different row, so a mix-up among them would show. For
        // slots 0 and 7 the remainder is 0, and the value replaces the full top row instead.
        QTest::newRow("5 x 7, every slot") << [] {
            TCharacterSet s;
            for (int slot = 0; slot < 8; ++slot)
                s.patterns[slot] = Art({"#####"}), s.patterns[slot][slot % 7] = 0x0A;
            return s;
        }();
        // The five dots take bits 0 to 4. The higher bits have no dot to show, but a row is stored
        // as a whole byte and must come back unchanged.
        QTest::newRow("bits 5 to 7 are kept")
            << Set(FontMode::Font5x7, {{3, TCharPattern{0xFF, 0x20, 0x40, 0x80, 0, 0, 0, 0x1F}}});
        QTest::newRow("5 x 7 keeps rows 8 to 10")
            << Set(FontMode::Font5x7, {{0, kTall}, {7, kTall}});
        QTest::newRow("5 x 10") << Set(FontMode::Font5x10, {{0, kTall}, {3, kHeart}});
        // Mixes a visible slot with two hidden ones, so both lists of the file have to be read
        // back into the same set of eight patterns.
        QTest::newRow("5 x 10 keeps slots 4 to 7")
            << Set(FontMode::Font5x10, {{1, kTall}, {4, kHeart}, {7, kTall}});
    }
    void aSavedSetOpensAsItWas() {
        QFETCH(TCharacterSet, set);
        // The file name only supplies the names and the bank in the text. Decoding gives back a
        // set without them, so any name would do here.
        QCOMPARE(core::DecodeSetFile(core::EncodeSetFile(set, "x.lcdset")), set);
    }

    void theToolsJsonOpens_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<TCharacterSet>("set");
        // What `celvora export heart.LCD tall.LCD --format json` and the like print.
        QTest::newRow("one bank, fewer characters than slots")
            << QByteArray(
                   "{\n  \"mode\": \"5x7\",\n  \"characters\": [\n"
                   "    {\"name\": \"heart\", \"bank\": \"custom_chars\", \"slot\": 0, "
                   "\"rows\": [0, 10, 31, 31, 14, 4, 0, 0]},\n"
                   "    {\"name\": \"a\", \"bank\": \"custom_chars\", \"slot\": 1, "
                   "\"rows\": [0, 10, 31, 31, 14, 4, 0, 0]}\n  ]\n}\n")
            << Set(FontMode::Font5x7, {{0, kHeart}, {1, kHeart}});
        QTest::newRow("5 x 10, one character")
            << QByteArray(
                   "{\"mode\": \"5x10\", \"characters\": [{\"name\": \"tall\", \"bank\": "
                   "\"tall_bank\", \"slot\": 0, \"rows\": [16, 8, 4, 2, 1, 2, 4, 8, 16, "
                   "31, 21]}]}")
            << Set(FontMode::Font5x10, {{0, kTall}});
        // An entry without "slot" takes its position in the list: the empty first entry stands for
        // slot 0, which puts the heart in slot 1.
        QTest::newRow("without slots the order counts")
            << QByteArray(
                   "{\"mode\": \"5x7\", \"characters\": [{\"rows\": [0,0,0,0,0,0,0,0]}, "
                   "{\"rows\": [0, 10, 31, 31, 14, 4, 0, 0]}]}")
            << Set(FontMode::Font5x7, {{1, kHeart}});
        // A given slot wins over the position, so the first entry lands in slot 6. The row also
        // shows that the mode may be spelled with spaces and that unknown members are skipped.
        QTest::newRow("a slot of its own")
            << QByteArray(
                   "{\"mode\": \"5 x 7\", \"characters\": [{\"slot\": 6, \"rows\": "
                   "[0, 10, 31, 31, 14, 4, 0, 0]}], \"comment\": \"other members\"}")
            << Set(FontMode::Font5x7, {{6, kHeart}});
        // Numbers are judged by value and not by spelling: 1e1 is the whole number 10 and 0.0 is
        // 0. "mode" comes after "characters" here, so the reader cannot depend on the order of
        // members.
        QTest::newRow("byte order mark, spaces, exponents")
            << QByteArray(
                   "\xEF\xBB\xBF  {\"characters\" : [ {\"rows\":[0,1e1,31,31,14,4,0,0.0]} "
                   "], \"mode\":\"5x7\"}\n\n")
            << Set(FontMode::Font5x7, {{0, kHeart}});
        QTest::newRow("no characters") << QByteArray("{\"mode\": \"5x10\", \"characters\": []}")
                                       << Set(FontMode::Font5x10, {});
    }
    void theToolsJsonOpens() {
        QFETCH(QByteArray, json);
        QFETCH(TCharacterSet, set);
        QCOMPARE(core::DecodeSetFile(json.toStdString()), set);
    }

    void aForeignOrDamagedFileIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Wraps the given members in an object with a valid 5 x 7 mode, so that the fault under
        // test is the first thing the reader can object to.
        const auto set = [](const char* members) {
            return QByteArray("{\"mode\": \"5x7\", ") + members + "}";
        };
        QTest::newRow("empty") << QByteArray() << "the file is empty";
        // The length is passed because the data contains zero bytes; without it QByteArray would
        // stop at the first one. The expected text ends after the colon, as the parser's own words
        // follow it.
        QTest::newRow("an .LCD file")
            << QByteArray("\x0E\x11\x11\x11\x1F\x11\x11\x00\x00\x00\x00", 11)
            << "the file is not JSON: ";
        QTest::newRow("cut short")
            << QByteArray("{\"mode\": \"5x7\", \"charac") << "the file is not JSON: ";
        // Bytes are counted from 0: the brace is byte 0, the quote opening the mode's value byte
        // 9, and "5x7" fills 10 to 12, which leaves 0xE9 at 13. It announces a longer sequence,
        // but a plain quote follows.
        QTest::newRow("not UTF-8") << QByteArray("{\"mode\": \"5x7\xE9\", \"characters\": []}")
                                   << "the file is not UTF-8 text: byte 13 starts no character";
        const QString json = QStringLiteral("{\"mode\": \"5x7\", \"characters\": []}");
        // Each UTF-16 unit is two bytes, hence the size times two. utf16() yields the machine's
        // own byte order, and the mark FF FE added below is the little-endian one.
        const QByteArray utf16(reinterpret_cast<const char*>(json.utf16()), json.size() * 2);
        QTest::newRow("UTF-16 with its byte-order mark")
            << QByteArray("\xFF\xFE") + utf16 << "the file is not UTF-8 but UTF-16 text";
        // With no mark to go by, the text still has to be told from broken UTF-8 or bad JSON, so
        // the message names the encoding.
        QTest::newRow("UTF-16 without one") << utf16 << "the file is not UTF-8 but UTF-16 text";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "the file holds no JSON object";
        QTest::newRow("no mode") << QByteArray("{\"characters\": []}")
                                 << "the file has no \"mode\"";
        QTest::newRow("bad mode") << QByteArray("{\"mode\": \"5x8\", \"characters\": []}")
                                  << "the mode is \"5x8\"; \"5x7\" and \"5x10\" are a set's modes";
        // The offending value is quoted as it stood in the JSON: a number appears bare, while the
        // string in the row above keeps its quotes.
        QTest::newRow("mode a number") << QByteArray("{\"mode\": 7, \"characters\": []}")
                                       << "the mode is 7; \"5x7\" and \"5x10\" are a set's modes";
        // The mode is 2 + 30 * 2 = 62 bytes long, mostly two-byte characters. The row gives only
        // the start of the message; that the shortened value does not end inside a character is
        // checked in the test function.
        QTest::newRow("a long mode cut between characters")
            << QByteArray("{\"mode\": \"5x") + QByteArray("\xC3\xA9").repeated(30) +
                   "\", \"characters\": []}"
            << QString::fromUtf8("the mode is \"5x\xC3\xA9\xC3\xA9");
        QTest::newRow("no characters")
            << set("\"rows\": [1]") << "the file has no \"characters\" list";
        QTest::newRow("characters an object")
            << set("\"characters\": {}") << "the file has no \"characters\" list";
        // The entries are empty objects, each of which would fail for its missing rows. Getting
        // the count message instead shows that the number of characters is checked before any
        // entry is read.
        QTest::newRow("too many for 5 x 10")
            << QByteArray("{\"mode\": \"5x10\", \"characters\": [{}, {}, {}, {}, {}]}")
            << "the file holds 5 characters; a 5 x 10 set has 4 slots";
        QTest::newRow("too many for 5 x 7")
            << set("\"characters\": [{}, {}, {}, {}, {}, {}, {}, {}, {}]")
            << "the file holds 9 characters; a 5 x 7 set has 8 slots";
        QTest::newRow("a character a number")
            << set("\"characters\": [3]") << "characters[0] is not an object";
        QTest::newRow("no rows") << set("\"characters\": [{\"name\": \"x\"}]")
                                 << "characters[0]: it has no \"rows\" list";
        QTest::newRow("too few rows") << set("\"characters\": [{\"rows\": [1, 2, 3]}]")
                                      << "characters[0]: it has 3 rows; a 5 x 7 character has 8";
        QTest::newRow("5 x 10 rows in 5 x 7")
            << set("\"characters\": [{\"rows\": [0,0,0,0,0,0,0,0,0,0,0]}]")
            << "characters[0]: it has 11 rows; a 5 x 7 character has 8";
        // 256 is the first value that no longer fits a row's byte. Rows are numbered from 0 in the
        // messages, so the third value is row 2.
        QTest::newRow("a row of 256")
            << set("\"characters\": [{\"rows\": [0, 0, 256, 0, 0, 0, 0, 0]}]")
            << "characters[0]: row 2 is 256; a row value is a whole number from 0 to 255";
        QTest::newRow("a negative row")
            << set("\"characters\": [{\"rows\": [0, 0, 0, 0, 0, 0, 0, -1]}]")
            << "characters[0]: row 7 is -1; a row value is a whole number from 0 to 255";
        QTest::newRow("a fraction")
            << set("\"characters\": [{\"rows\": [1.5, 0, 0, 0, 0, 0, 0, 0]}]")
            << "characters[0]: row 0 is 1.5; a row value is a whole "
               "number from 0 to 255";
        QTest::newRow("a text row")
            << set("\"characters\": [{\"rows\": [\"0x1F\", 0, 0, 0, 0, 0, 0, 0]}]")
            << "characters[0]: row 0 is \"0x1F\"; a row value is a whole number from 0 to 255";
        // Slot 4 exists in the stored set but is hidden in 5 x 10 mode, so a "characters" entry
        // may not claim it; it belongs in "hidden".
        QTest::newRow("slot out of range")
            << QByteArray(
                   "{\"mode\": \"5x10\", \"characters\": [{\"slot\": 4, \"rows\": "
                   "[0,0,0,0,0,0,0,0,0,0,0]}]}")
            << "characters[0]: its slot is 4; the slots of a 5 x 10 set are 0 to 3";
        // The second entry gives no slot and so falls to its position, 1, which the first entry
        // has already claimed by number. Explicit and implied slots share one check.
        QTest::newRow("slot twice")
            << set("\"characters\": [{\"slot\": 1, \"rows\": [0,0,0,0,0,0,0,0]}, {\"rows\": "
                   "[0,0,0,0,0,0,0,0]}]")
            << "characters[1]: slot 1 is given twice";
        // An empty character list, valid by itself, so that in the rows using it only the "hidden"
        // member can be at fault.
        const QByteArray eightRows = "\"characters\": [], ";
        QTest::newRow("hidden not a list")
            << set(eightRows + "\"hidden\": 1") << "the \"hidden\" member is not a list";
        QTest::newRow("hidden without a slot")
            << set(eightRows + "\"hidden\": [{\"rows\": [1, 2, 3]}]")
            << "hidden[0]: it has no \"slot\"";
        // What a 5 x 7 set hides of each slot is rows 8 to 10, so an entry carries exactly three
        // values.
        QTest::newRow("hidden rows of 5 x 7 are three")
            << set(eightRows + "\"hidden\": [{\"slot\": 0, \"rows\": [1, 2]}]")
            << "hidden[0]: it has 2 rows; the hidden part of a slot has 3";
        // Slot 3 is visible in 5 x 10 mode. Its three rows would also be too few for a hidden 5 x
        // 10 slot, so the message shows that the slot is checked first.
        QTest::newRow("5 x 10 hides no slot 3")
            << QByteArray(
                   "{\"mode\": \"5x10\", \"characters\": [], \"hidden\": [{\"slot\": 3, "
                   "\"rows\": [1, 2, 3]}]}")
            << "hidden[0]: its slot is 3; a 5 x 10 set hides slots 4 to 7";
        QTest::newRow("hidden slot twice") << set(eightRows +
                                                  "\"hidden\": [{\"slot\": 2, \"rows\": [1, 2, "
                                                  "3]}, {\"slot\": 2, \"rows\": [1, 2, 3]}]")
                                           << "hidden[1]: slot 2 is given twice";
        // The row is numbered within the whole character and not within the list: index 1 of the
        // hidden part is row 8 + 1 = 9.
        QTest::newRow("hidden row over 255")
            << set(eightRows + "\"hidden\": [{\"slot\": 2, \"rows\": [1, 999, 3]}]")
            << "hidden[0]: row 9 is 999; a row value is a whole number from 0 to 255";
        // Trailing spaces are legal JSON, so the object would read well if it were short enough.
        // Padding it by the full bound makes size the only reason to refuse it.
        QTest::newRow("over the size bound")
            << QByteArray("{\"mode\": \"5x7\", \"characters\": []}") +
                   QByteArray(int(core::kSetFileMaxSize), ' ')
            << "the file is larger than a character set file can be: over 1 MiB";
    }
    void aForeignOrDamagedFileIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            core::DecodeSetFile(bytes.toStdString());
            // Reached only if decoding did not throw. QFAIL records the failure and returns from
            // the test function.
            QFAIL("the file was read");
        } catch (const core::SetFileError& e) {
            // The raw bytes are kept for the round trip below. fromUtf8 replaces a broken sequence
            // with a substitute character, so a message cut inside a character would not convert
            // back to the same bytes.
            const QByteArray what(e.what());
            // Compares the start only, which lets a row leave out the parser's wording or the end
            // of a shortened value.
            QVERIFY2(QString::fromUtf8(what).startsWith(message), e.what());
            // Whole characters only, and every message ends alike: in a letter or a digit,
            // so the error box closes each with its full stop.
            QCOMPARE(QString::fromUtf8(what).toUtf8(), what);
            // back() needs at least one byte, which the prefix check above has already assured,
            // since every row expects a message that is not empty.
            QVERIFY2(QChar(what.back()).isLetterOrNumber(), e.what());
        }
    }

    // How the window shows the set travels in one optional member after the characters: the
    // characters stay what the export writes, a reader that does not ask for the member
    // skips it, and a set shown as at first is written without it.
    void theDisplayIsKeptInAnOptionalMember_data() {
        QTest::addColumn<core::DisplayOptions>("display");
        QTest::addColumn<std::string>("member");
        // Default options add nothing to the file, so the expected member is the empty string and
        // the text must equal the one written without a display.
        QTest::newRow("as at first") << core::DisplayOptions{} << std::string();
        core::DisplayOptions battery;
        // In memory the text holds a backslash and a digit as two characters, a real line break,
        // plain quotes and two backslashes. In the file each backslash is doubled, the break
        // becomes \n, the quotes are escaped and the last letter stays as UTF-8 bytes.
        battery.text = "Batt \\0\\1\n73% \"full\" \\\\ \xC3\xA4";
        battery.size = {20, 4};
        battery.backlight = core::Backlight::Blue;
        QTest::newRow("text of two lines, escapes, quotes, UTF-8")
            << battery
            << std::string(
                   ",\n  \"display\": {\"columns\": 20, \"rows\": 4, \"backlight\": "
                   "\"blue\", \"text\": \"Batt \\\\0\\\\1\\n73% \\\"full\\\" \\\\\\\\ "
                   "\xC3\xA4\"}");
        // One option that differs is enough to write the member, and then all four values are
        // written, the unchanged ones included: 16, 2 and the text naming slots 0 to 7.
        core::DisplayOptions amber;
        amber.backlight = core::Backlight::Amber;
        QTest::newRow("the backlight alone")
            << amber
            << std::string(
                   ",\n  \"display\": {\"columns\": 16, \"rows\": 2, \"backlight\": "
                   "\"amber\", \"text\": \"\\\\0\\\\1\\\\2\\\\3\\\\4\\\\5\\\\6\\\\7\"}");
        // An empty text differs from the default one. It has to be written as "" and read back
        // empty, not replaced by the text shown at first.
        core::DisplayOptions empty;
        empty.text.clear();
        empty.size = {40, 2};
        QTest::newRow("no text, 40 x 2")
            << empty
            << std::string(
                   ",\n  \"display\": {\"columns\": 40, \"rows\": 2, \"backlight\": "
                   "\"green\", \"text\": \"\"}");
    }
    void theDisplayIsKeptInAnOptionalMember() {
        QFETCH(core::DisplayOptions, display);
        QFETCH(std::string, member);
        // Slot 7 holds the tall pattern, so the file also has a "hidden" list and the display
        // member is tested in its place after that.
        const TCharacterSet set = Set(FontMode::Font5x7, {{0, kHeart}, {7, kTall}});
        const std::string plain = core::EncodeSetFile(set, "b.lcdset");
        const std::string text = core::EncodeSetFile(set, "b.lcdset", &display);
        std::string expected = plain;
        // The last line break followed by a brace is the one that closes the outer object.
        // Inserting there makes the member the object's last and leaves all the text before it
        // untouched.
        expected.insert(plain.rfind("\n}"), member);
        QCOMPARE(text, expected);
        core::DisplayOptions read;
        // A value that no row expects, so the comparison below fails if the decoder leaves the
        // caller's options alone.
        read.text = "not read";
        QCOMPARE(core::DecodeSetFile(text, &read), set);
        QCOMPARE(read, display);
        QCOMPARE(core::DecodeSetFile(text), set);
        // A file without the member shows the set as at first.
        QCOMPARE(core::DecodeSetFile(plain, &read), set);
        QCOMPARE(read, core::DisplayOptions{});
    }

    // Asked for, a member that holds nothing the window can show is refused by name; a
    // reader that does not ask (the tool's commands) reads the set all the same.
    void aDamagedDisplayMemberIsRefusedWhenAskedFor_data() {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("message");
        QTest::newRow("not an object")
            << QByteArray("\"16x2\"") << "\"display\": it is not an object";
        // Both numbers are whole and positive, but the pair has to be one of the sizes on offer;
        // the message goes on to list them.
        QTest::newRow("a size not offered") << QByteArray("{\"columns\": 17, \"rows\": 3}")
                                            << "\"display\": the size is none of 8x1, 8x2,";
        // A missing half is not filled in from the default size, although 16 columns would go with
        // the default 2 rows.
        QTest::newRow("half a size")
            << QByteArray("{\"columns\": 16}") << "\"display\": the size is none of";
        QTest::newRow("a size in words") << QByteArray("{\"columns\": \"16\", \"rows\": 2}")
                                         << "\"display\": the size is none of";
        QTest::newRow("a fractional size")
            << QByteArray("{\"columns\": 16.5, \"rows\": 2}") << "\"display\": the size is none of";
        QTest::newRow("an unknown backlight")
            << QByteArray("{\"backlight\": \"red\"}")
            << "\"display\": the backlight is not \"green\", \"blue\" or \"amber\"";
        QTest::newRow("a text that is no string")
            << QByteArray("{\"text\": 42}") << "\"display\": the text is not a string";
    }
    void aDamagedDisplayMemberIsRefusedWhenAskedFor() {
        QFETCH(QByteArray, display);
        QFETCH(QString, message);
        const std::string bytes =
            "{\"mode\": \"5x7\", \"characters\": [], \"display\": " + display.toStdString() + "}";
        // Without a place to put the options the damaged member is passed over, and the rest reads
        // as an empty 5 x 7 set, which is what a new TCharacterSet is.
        QCOMPARE(core::DecodeSetFile(bytes), TCharacterSet{});
        core::DisplayOptions read;
        try {
            core::DecodeSetFile(bytes, &read);
            QFAIL("the file was read");
        } catch (const core::SetFileError& e) {
            QVERIFY2(QString::fromStdString(e.what()).startsWith(message), e.what());
        }
    }

    void slotsAreNamedFromTheFileAndTheirNumber_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        // The source keeps the path as given and adds the slot in brackets. The name drops folder
        // and extension, then adds an underscore and the slot.
        QTest::newRow("plain") << "battery.lcdset"
                               << "battery.lcdset [3]"
                               << "battery_3";
        QTest::newRow("in a folder") << "sets/Battery.LCDSET"
                                     << "sets/Battery.LCDSET [3]"
                                     << "Battery_3";
        // The space and the hyphen each become an underscore, since the name must serve as an
        // identifier in exported code.
        QTest::newRow("not an identifier") << "my set-2.lcdset"
                                           << "my set-2.lcdset [3]"
                                           << "my_set_2_3";
        // An identifier cannot begin with a digit, so "char_" is put in front.
        QTest::newRow("a digit first") << "1st.lcdset"
                                       << "1st.lcdset [3]"
                                       << "char_1st_3";
    }
    void slotsAreNamedFromTheFileAndTheirNumber() {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, name);
        const std::vector<core::LcdChar> chars =
            core::SetCharacters(Set(FontMode::Font5x7, {{3, kHeart}}), file.toStdString());
        // A character comes back for every slot the mode shows, empty ones too, so the index into
        // the list is the slot number: 8 for 5 x 7 and, below, 4 for 5 x 10.
        QCOMPARE(chars.size(), std::size_t(8));
        QCOMPARE(QString::fromStdString(chars[3].source), source);
        QCOMPARE(QString::fromStdString(chars[3].name), name);
        QCOMPARE(chars[3].pattern, kHeart);
        QCOMPARE(core::SetCharacters(Set(FontMode::Font5x10, {}), "x.lcdset").size(),
                 std::size_t(4));
    }

    void setFilesAreKnownByTheirExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isSet");
        QTest::newRow("lower case") << "a.lcdset" << true;
        QTest::newRow("any case") << "dir/A.LcdSet" << true;
        QTest::newRow("bare extension") << ".lcdset" << true;
        QTest::newRow("definition file") << "a.LCD" << false;
        QTest::newRow("extension in the middle") << "a.lcdset.bak" << false;
        // The name is shorter than the seven characters of the extension, so a comparison of its
        // end must not reach back past its start.
        QTest::newRow("short") << "set" << false;
    }
    void setFilesAreKnownByTheirExtension() {
        QFETCH(QString, path);
        QFETCH(bool, isSet);
        QCOMPARE(core::IsSetFileName(path.toStdString()), isSet);
    }

    void readingAFileReportsIoErrorsAndRefusesHugeFilesUnread() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Slot 6 is hidden in 5 x 10 mode, so the trip through the disk covers the "hidden" list
        // as well.
        const TCharacterSet set = Set(FontMode::Font5x10, {{2, kTall}, {6, kHeart}});
        const std::string path = dir.filePath("s.lcdset").toStdString();
        const std::string text = core::EncodeSetFile(set, path);
        platform::WriteFileSafely(path, text.data(), text.size());
        QCOMPARE(core::ReadSetFile(path), set);

        try {
            core::ReadSetFile(dir.filePath("missing.lcdset").toStdString());
            QFAIL("a missing file was read");
        } catch (const platform::EInOutError& e) {
            // 2 is ENOENT, no such file. An I/O failure keeps its own exception type and code,
            // apart from the SetFileError used for bad content.
            QCOMPARE(e.ErrorCode(), 2);
        }
        // One byte over the bound is enough. It replaces the good set at the same path, so the
        // refusal comes from the new content alone.
        const std::string huge(core::kSetFileMaxSize + 1, ' ');
        platform::WriteFileSafely(path, huge.data(), huge.size());
        QVERIFY_THROWS_EXCEPTION(core::SetFileError, core::ReadSetFile(path));
    }

    // A window's Open of a FIFO whose writer stays idle ends within the bound: what came
    // is all there is (here a set, whole), and nothing at all is no set.
    void aPipeWithAnIdleWriterIsReadWithinTheWait() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = dir.filePath("pipe.lcdset").toStdString();
        QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
        // Opening a FIFO for both reading and writing does not wait for a partner on Linux, where
        // write-only with O_NONBLOCK would fail for want of a reader. While this descriptor is
        // open the reader meets no end of file, so only the wait can end its read.
        const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);  // never closes
        QVERIFY(writer >= 0);
        try {
            core::ReadSetFile(path, 20);
            QFAIL("nothing was read as a set");
        } catch (const core::SetFileError& e) {
            QCOMPARE(QString(e.what()),
                     QStringLiteral("nothing arrived in time from this pipe or device"));
        }
        const TCharacterSet set = Set(FontMode::Font5x7, {{1, kHeart}});
        const std::string text = core::EncodeSetFile(set, path);
        // The text goes in before anyone reads. At a few hundred bytes it fits the pipe's buffer,
        // so the write completes at once, and the descriptor's own read end keeps the data there
        // until ReadSetFile fetches it.
        QCOMPARE(::write(writer, text.data(), text.size()), ssize_t(text.size()));
        QCOMPARE(core::ReadSetFile(path, 20), set);
        ::close(writer);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because a Q_OBJECT class defined in a source file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestSetFile)
#include "test_set_file.moc"

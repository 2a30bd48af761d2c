// The import parser: every notation the tool reads, the mode taken from the count or the
// JSON, and bad input reported at its token.
#include <QtTest>

#include "ExportFormats.h"
#include "ImportParser.h"
#include "SourceText.h"

// Qt Test keeps table cells in QVariant, so a type used in addColumn and QFETCH has to be known to
// the meta-type system.
Q_DECLARE_METATYPE(TCharPattern)
Q_DECLARE_METATYPE(FontMode)

namespace {

// The array has eleven places even for an eight-row character. Comparing all of it also checks
// that rows 8 to 10 come out as 0 when the text gives eight values.
const TCharPattern kA{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00, 0, 0, 0};
// Rows 8 and 9 hold 0x01 and 0x0E, so a parser or exporter that dropped the rows below row 7 would
// fail the comparison.
const TCharPattern kTall{0x00, 0x00, 0x0F, 0x11, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E, 0x00};

}  // namespace

// Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once for
// every row it added. Text goes through core::ParseDefinition, whose second argument can force a
// mode; std::nullopt leaves the mode to the text. Good input is judged by the returned pattern and
// mode, bad input by the exact message of the ImportError thrown.
class TestCliImport : public QObject {
    Q_OBJECT

private slots:
    void readsEveryNotation_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<FontMode>("mode");
        const auto m7 = FontMode::Font5x7;
        const auto m10 = FontMode::Font5x10;
        QTest::newRow("editor source line")
            << "Char0 DATA $0E,$11,$11,$11,$1F,$11,$11,$00" << kA << m7;
        // The 5 belongs to the label. Taken as a row value it would make nine, which is neither 8
        // nor 11.
        QTest::newRow("other label") << "Char5 DATA $0E,$11,$11,$11,$1F,$11,$11,$00" << kA << m7;
        // The line number must be skipped: 100 is above 31 and would be refused as a row value.
        QTest::newRow("BASIC line number") << "100 data 14,17,17,17,31,17,17,0" << kA << m7;
        QTest::newRow("C hex") << "0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00" << kA << m7;
        QTest::newRow("hex upper X, lower digits")
            << "0X0e,0X11,0X11,0X11,0X1f,0X11,0X11,0X00" << kA << m7;
        // B01110 is 8 + 4 + 2 = 14, that is 0x0E. Blanks alone separate the values here.
        QTest::newRow("Arduino B literals")
            << "B01110 B10001 B10001 B10001 B11111 B10001 B10001 B00000" << kA << m7;
        QTest::newRow("0b literals, one a line")
            << "0b01110,\n0b10001,\n0b10001,\n0b10001,\n0b11111,\n0b10001,\n0b10001,\n0b00000\n"
            << kA << m7;
        QTest::newRow("decimal, spaces only") << "14 17 17 17 31 17 17 0" << kA << m7;
        // Read as C octal, 017 would be 15 and 031 would be 25, and the pattern would no longer
        // equal kA.
        QTest::newRow("leading zeros are decimal") << "014 017 017 017 031 017 017 000" << kA << m7;
        QTest::newRow("C initialiser")
            << "{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}" << kA << m7;
        // Neither the 8 in uint8_t nor the array size in a[8] may count as a row; the values start
        // inside the braces.
        QTest::newRow("C declaration")
            << "static const uint8_t a[8] = {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00};" << kA
            << m7;
        // The comma before the closing brace must not produce a ninth, empty value.
        QTest::newRow("Arduino byte array, trailing comma")
            << "byte smiley[] = {\n  B01110,\n  B10001, B10001, B10001,\n  B11111, B10001, "
               "B10001, B00000,\n};"
            << kA << m7;
        // Here the comma stands after the closing brace. That is accepted, while a further list
        // after it is an error (see the "second character" row below).
        QTest::newRow("table row with a trailing comma")
            << "    {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}," << kA << m7;
        QTest::newRow("MicroPython bytearray")
            << "a = bytearray([0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00])" << kA << m7;
        QTest::newRow("Python list") << "[14, 17, 17, 17, 31, 17, 17, 0]" << kA << m7;
        QTest::newRow("AVR .byte")
            << "a: .byte 0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00" << kA << m7;
        // With no mode given, the count decides: 8 values give 5 x 7 and 11 give 5 x 10.
        QTest::newRow("eleven values mean 5 x 10")
            << "$00,$00,$0F,$11,$11,$11,$0F,$01,$01,$0E,$00" << kTall << m10;
        QTest::newRow("JSON of export")
            << "{\n  \"mode\": \"5x10\",\n  \"characters\": [\n    {\"name\": \"g\", \"bank\": "
               "\"g_bank\", \"slot\": 0, \"rows\": [0, 0, 15, 17, 17, 17, 15, 1, 1, 14, 0]}\n  "
               "]\n}\n"
            << kTall << m10;
        // The rows may stand directly in the outer object, without a "characters" list, and
        // without "mode" the count decides as it does for plain lists.
        QTest::newRow("JSON, one object")
            << "{\"rows\": [14, 17, 17, 17, 31, 17, 17, 0], \"name\": \"a\"}" << kA << m7;
        // 142 is 0x8E and comes back as 0x0E, because bit 7 of row 0 is taken off. In the other
        // rows the bit is data: 241 stays 0xF1 in row 3.
        QTest::newRow("JSON: whole bytes, bit 7 of row 0 the file's mode flag")
            << "{\"mode\": \"5x7\", \"rows\": [142, 49, 81, 241, 31, 17, 17, 0]}"
            << TCharPattern{0x0E, 0x31, 0x51, 0xF1, 0x1F, 0x11, 0x11, 0x00, 0, 0, 0} << m7;
        // The hidden rows are matched by slot, not by position: the character is in slot 2, so it
        // gets 1, 2, 227 and the 9s of slot 0 are passed over.
        QTest::newRow("JSON: a 5 x 7 character's hidden rows")
            << "{\"mode\": \"5x7\", \"characters\": [{\"slot\": 2, \"rows\": [14, 17, 17, 17, "
               "31, 17, 17, 0]}], \"hidden\": [{\"slot\": 0, \"rows\": [9, 9, 9]}, {\"slot\": 2, "
               "\"rows\": [1, 2, 227]}]}"
            << TCharPattern{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00, 1, 2, 227} << m7;
        // Eight rows alone would mean 5 x 7. The mode is also accepted with blanks around the x,
        // and the rows not given stay 0.
        QTest::newRow("JSON mode wins over the count")
            << "{\"mode\": \"5 x 10\", \"rows\": [14, 17, 17, 17, 31, 17, 17, 0]}" << kA << m10;
    }
    void readsEveryNotation() {
        QFETCH(QString, text);
        QFETCH(TCharPattern, pattern);
        QFETCH(FontMode, mode);
        const core::ImportResult r = core::ParseDefinition(text.toStdString(), std::nullopt);
        QCOMPARE(r.pattern, pattern);
        QCOMPARE(r.mode, mode);
    }

    // Long runs once overflowed the stack (the prefixes and keys were found with std::regex),
    // and a key spelled with escapes sent the search outside the text.
    void readsLongAndEscapedText_data() {
        // The table has no pattern column because every row spells the same character, kA in 5 x 7
        // mode.
        QTest::addColumn<QString>("text");
        const QString rows = QStringLiteral("[14, 17, 17, 17, 31, 17, 17, 0]");
        QTest::newRow("declaration with a 100,000-letter name")
            << "static const uint8_t " + QString(100000, QLatin1Char('a')) +
                   "[8] = {14, 17, 17, 17, 31, 17, 17, 0};";
        QTest::newRow("100,000 spaces after a JSON key")
            << "{\"rows\":" + QString(100000, QLatin1Char(' ')) + rows + "}";
        QTest::newRow("JSON key written with an escape")
            << "{\"\\u0063haracters\": [{\"rows\": " + rows + "}]}";
    }
    void readsLongAndEscapedText() {
        QFETCH(QString, text);
        const core::ImportResult r = core::ParseDefinition(text.toStdString(), std::nullopt);
        QCOMPARE(r.pattern, kA);
        QCOMPARE(r.mode, FontMode::Font5x7);
    }

    // What the JSON export writes of a character comes back whole: bits 5 to 7, and the
    // rows 8 to 10 a 5 x 7 character hides.
    void theJsonExportReadsBackWhole_data() {
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<FontMode>("mode");
        QTest::newRow("5 x 7") << kA << FontMode::Font5x7;
        // Row 0 is 0x6E, with bits 5 and 6 set but bit 7 clear, since the import takes that bit
        // off row 0 as the mode flag. Row 1, 0xF1, covers all three upper bits.
        QTest::newRow("5 x 7, bits 5 to 7")
            << TCharPattern{0x6E, 0xF1, 0x31, 0x11, 0x1F, 0x11, 0x11, 0xE0, 0, 0, 0}
            << FontMode::Font5x7;
        QTest::newRow("5 x 7, hidden rows 8 to 10") << kTall << FontMode::Font5x7;
        QTest::newRow("5 x 10, bits 5 to 7")
            << TCharPattern{0x60, 0, 0x0F, 0x11, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E, 0xFF}
            << FontMode::Font5x10;
    }
    void theJsonExportReadsBackWhole() {
        QFETCH(TCharPattern, pattern);
        QFETCH(FontMode, mode);
        core::LcdChar c;
        c.name = "g";
        c.pattern = pattern;
        c.mode = mode;
        // The bank holds a single character because the import refuses JSON with more than one.
        const std::string json =
            core::RenderExport(core::ExportFormat::Json, core::MakeBanks({c}, "", false));
        // No mode is passed, so it has to come back from the JSON itself.
        const core::ImportResult r = core::ParseDefinition(json, std::nullopt);
        QCOMPARE(r.pattern, pattern);
        QCOMPARE(r.mode, mode);
    }

    // The option is tried in both directions: eight values forced to 5 x 10, then eleven forced to
    // 5 x 7.
    void modeOptionOverridesTheCount() {
        const std::string eight = "14 17 17 17 31 17 17 0";
        const auto tall = core::ParseDefinition(eight, FontMode::Font5x10);
        QCOMPARE(tall.mode, FontMode::Font5x10);
        QCOMPARE(tall.pattern, kA);  // rows 8 to 10 are 0
        const auto kept = core::ParseDefinition("0 0 15 17 17 17 15 1 1 14 0", FontMode::Font5x7);
        QCOMPARE(kept.mode, FontMode::Font5x7);
        QCOMPARE(kept.pattern, kTall);  // the hidden rows are kept, as the editor keeps them
    }

    void editorsSourceLineGivesThePatternBack_data() {
        QTest::addColumn<TCharPattern>("pattern");
        QTest::addColumn<FontMode>("mode");
        QTest::newRow("5 x 7") << kA << FontMode::Font5x7;
        QTest::newRow("5 x 10") << kTall << FontMode::Font5x10;
        // 31 is the largest value a list may hold, so this row sits right on the range limit.
        QTest::newRow("all lit, 5 x 10")
            << TCharPattern{31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31} << FontMode::Font5x10;
    }
    void editorsSourceLineGivesThePatternBack() {
        QFETCH(TCharPattern, pattern);
        QFETCH(FontMode, mode);
        // The mode has to survive through the number of values on the line: a 5 x 10 line must
        // carry all eleven rows, even when the last is 0 as in kTall.
        const auto r = core::ParseDefinition(SourceLineText(pattern, mode), std::nullopt);
        QCOMPARE(r.pattern, pattern);
        QCOMPARE(r.mode, mode);
    }

    // Columns start at 1 and point at the first character of the bad token. In the first row two
    // entries of six characters precede 0xZZ, so it stands at column 13.
    void badInputNamesTheColumnAndToken_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "0x0E, 0x11, 0xZZ, 0x11"
                                      << "column 13: '0xZZ' is not a row value";
        QTest::newRow("above $1F")
            << "$0E,$11,$11,$11,$1F,$11,$11,$20"
            << "column 29: '$20' is out of range: a row value is at most $1F (31)";
        QTest::newRow("decimal 32")
            << "14 17 17 32 31 17 17 0"
            << "column 10: '32' is out of range: a row value is at most $1F (31)";
        QTest::newRow("B literal with a 2") << "B01110 B10021"
                                            << "column 8: 'B10021' is not a row value";
        // The minus sign belongs to the token, so the message quotes -1 whole and not just the
        // sign.
        QTest::newRow("negative") << "14 -1"
                                  << "column 4: '-1' is not a row value";
        // The line number appears once the error lies beyond the first line, and the column then
        // counts from the start of that line.
        QTest::newRow("second line") << "0x0E, 0x11,\n0x11, 0x1G"
                                     << "line 2, column 7: '0x1G' is not a row value";
        // The letter takes two bytes in UTF-8, and the message must quote both together.
        QTest::newRow("columns count characters, not bytes")
            << "\xc3\xa9 1"
            << "column 1: '\xc3\xa9' is not a row value";
        // 11 would be in range as a value; it is refused for being the twelfth. Ten one-digit
        // values with their blanks fill 20 columns, 10 stands at column 21 and 11 at column 24.
        QTest::newRow("twelve values")
            << "0 1 2 3 4 5 6 7 8 9 10 11"
            << "column 24: '11' is one value too many: a character has at most 11 rows";
        // No single token is at fault when the total is wrong, so this message carries no column.
        QTest::newRow("nine values")
            << "0 1 2 3 4 5 6 7 8"
            << "9 row values found; a character has 8 (5 x 7 mode) or 11 (5 x 10 mode)";
        // When something is missing at the end, the column is one past the last character: two
        // blanks give column 3.
        QTest::newRow("nothing") << "  "
                                 << "column 3: no row values found";
        QTest::newRow("unclosed brace") << "{1, 2, 3, 4, 5, 6, 7, 8"
                                        << "column 24: '}' is missing at the end";
        QTest::newRow("wrong closer") << "{1, 2, 3, 4, 5, 6, 7, 8]"
                                      << "column 24: ']' is out of place";
        QTest::newRow("second character") << "{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2}"
                                          << "column 27: '{' follows the end of the list";
        // JSON rows may use the whole byte, so the limit is 255 here against 31 in the plain
        // lists.
        QTest::newRow("JSON row out of range")
            << "{\"mode\": \"5x7\", \"rows\": [1, 2, 3, 4, 5, 6, 7, 256]}"
            << "column 47: '256' is out of range: a row value is at most 255";
        QTest::newRow("a list's row with bits 5 to 7") << "1 2 3 4 5 6 7 40"
                                                       << "column 15: '40' is out of range: a row "
                                                          "value is at most $1F (31)";
        // Both characters also have too few rows, yet the message is about the number of
        // characters: that check comes first.
        QTest::newRow("JSON bank of two")
            << "{\"characters\": [{\"rows\": [1]}, {\"rows\": [2]}]}"
            << "the JSON holds 2 characters; import reads one (export them one at a time)";
        // The column is that of the mode's value, counted from its opening quote, not that of the
        // key.
        QTest::newRow("JSON bad mode") << "{\"mode\": \"5x8\", \"rows\": [1, 2, 3, 4, 5, 6, 7, 8]}"
                                       << "column 10: the mode is not \"5x7\" or \"5x10\"";
        QTest::newRow("JSON without rows") << "{\"name\": \"x\"}"
                                           << "column 1: the JSON has no \"rows\" list";
        // A long token is cut and ended with dots, which keeps the message short whatever the
        // input.
        QTest::newRow("one word of 100,000 letters")
            << QString(100000, QLatin1Char('a'))
            << "column 1: 'aaaaaaaaaaaaaaaaaaaaa...' is not a row value";
        // Reading stops at the twelfth value: nothing after it is looked at.
        QTest::newRow("twelve values, then a bad token")
            << "0 1 2 3 4 5 6 7 8 9 10 11 zz"
            << "column 24: '11' is one value too many: a character has at most 11 rows";
        // The opening brace moves everything one column on, from 24 to 25. The missing closer goes
        // unreported because reading has already stopped.
        QTest::newRow("twelve values, then an unclosed list")
            << "{0 1 2 3 4 5 6 7 8 9 10 11"
            << "column 25: '11' is one value too many: a character has at most 11 rows";
        QTest::newRow("control characters are shown as codes")
            << QString("\x0E\x11\x7F ab") << "column 1: '\\x0E\\x11\\x7F' is not a row value";
    }
    // Larger text is refused before any of it is scanned, whatever it holds.
    void textBeyondTheLimitIsRefusedUnread_data() {
        QTest::addColumn<QByteArray>("unit");
        QTest::newRow("values") << QByteArray("1 ");
        // Several objects in a row are not one valid definition, but the size message must win
        // over any complaint about the content.
        QTest::newRow("JSON") << QByteArray("{\"rows\": [1, 2, 3, 4, 5, 6, 7, 8]}   ");
        QTest::newRow("blanks") << QByteArray(" ");
    }
    void textBeyondTheLimitIsRefusedUnread() {
        QFETCH(QByteArray, unit);
        // Whole units are added until the text first exceeds the limit, so it may overshoot by
        // part of a unit.
        std::string text;
        while (text.size() <= core::kMaxDefinitionText) text += unit.toStdString();
        try {
            core::ParseDefinition(text, std::nullopt);
            QFAIL("no error");
        } catch (const core::ImportError& e) {
            // Since nothing has been scanned, the message names no line or column.
            QCOMPARE(QString::fromStdString(e.what()),
                     QString("the text is larger than 4 MiB: a character definition is far "
                             "shorter"));
        }
        // Up to the limit the text is read: trailing blanks do no harm.
        std::string blanks = "1 2 3 4 5 6 7 8";
        // resize pads the eight values with blanks to exactly the limit, which shows that the
        // limit itself is still allowed. Row 7 must then hold the last value, 8.
        blanks.resize(core::kMaxDefinitionText, ' ');
        QCOMPARE(core::ParseDefinition(blanks, std::nullopt).pattern[7], std::uint8_t{8});
    }

    void badInputNamesTheColumnAndToken() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // QFAIL is reached if ParseDefinition returns without throwing, so input accepted by
        // mistake fails the test too.
        try {
            core::ParseDefinition(text.toStdString(), std::nullopt);
            QFAIL("no error");
        } catch (const core::ImportError& e) {
            // The whole message is compared, so a change of wording in the parser has to be made
            // in the table as well.
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
    }
};

// This main creates no application object, which the tests do not need. The .moc include that
// follows is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestCliImport)
#include "test_cli_import.moc"

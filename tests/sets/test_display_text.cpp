// The display text: escapes, plain text as the controller's codes, what is cut and filled,
// and the characters and escapes it has no code for (shown as blanks and reported, the rest
// of the line kept in place), and what the display cannot hold (reported).
#include <QtTest>

#include "DisplayText.h"

using core::DisplayLine;
using core::DisplaySize;

Q_DECLARE_METATYPE(DisplaySize)
Q_DECLARE_METATYPE(RomCode)
Q_DECLARE_METATYPE(DisplayLine)
Q_DECLARE_METATYPE(std::vector<DisplayLine>)

namespace {

// The codes of plain ASCII text, filled with blanks to width.
DisplayLine Codes(const char* text, int width) {
    DisplayLine line(text, text + std::strlen(text));
    line.resize(static_cast<std::size_t>(width), 32);
    return line;
}

DisplayLine With(DisplayLine line, std::initializer_list<std::pair<int, int>> places) {
    for (const auto& [at, code] : places)
        line[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(code);
    return line;
}

}  // namespace

class TestDisplayText : public QObject {
    Q_OBJECT

private slots:
    void textBecomesTheControllersCodes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DisplaySize>("size");
        QTest::addColumn<std::vector<DisplayLine>>("lines");
        const DisplaySize s8x1{8, 1}, s8x2{8, 2};
        QTest::newRow("empty") << QByteArray() << s8x2
                               << std::vector<DisplayLine>{Codes("", 8), Codes("", 8)};
        QTest::newRow("ASCII is its own code")
            << QByteArray("Hi ~{|}") << s8x1 << std::vector<DisplayLine>{Codes("Hi ~{|}", 8)};
        QTest::newRow("\\0 to \\7")
            << QByteArray("\\0\\1\\7x") << s8x1
            << std::vector<DisplayLine>{With(Codes("", 8), {{0, 0}, {1, 1}, {2, 7}, {3, 'x'}})};
        QTest::newRow("\\xHH, both cases")
            << QByteArray("\\x08\\x0f\\xFF\\xa5") << s8x1
            << std::vector<DisplayLine>{With(Codes("", 8), {{0, 8}, {1, 15}, {2, 255}, {3, 0xA5}})};
        QTest::newRow("\\\\ is a backslash")
            << QByteArray("a\\\\0") << s8x1 << std::vector<DisplayLine>{Codes("a\\0", 8)};
        QTest::newRow("\\8 and \\9 are a blank each, \\q a backslash and q")
            << QByteArray("\\8\\9\\q") << s8x1 << std::vector<DisplayLine>{Codes("  \\q", 8)};
        QTest::newRow("\\x without two digits is a blank, the digit it has with it")
            << QByteArray("\\x4\\xg1\\x") << s8x1 << std::vector<DisplayLine>{Codes("  g1 ", 8)};
        QTest::newRow("a backslash at the end")
            << QByteArray("ab\\") << s8x1 << std::vector<DisplayLine>{Codes("ab\\", 8)};
        QTest::newRow("lines, \\r\\n too")
            << QByteArray("one\r\ntwo\nthree") << s8x2
            << std::vector<DisplayLine>{Codes("one", 8), Codes("two", 8)};
        QTest::newRow("long lines are cut")
            << QByteArray("abcdefghij\n\\1234567\\x41") << s8x2
            << std::vector<DisplayLine>{Codes("abcdefgh", 8), With(Codes("x234567A", 8), {{0, 1}})};
        QTest::newRow("an escape fills the last place")
            << QByteArray("1234567\\x41") << s8x1 << std::vector<DisplayLine>{Codes("1234567A", 8)};
        QTest::newRow("an escape past the end is cut")
            << QByteArray("12345678\\x41") << s8x1
            << std::vector<DisplayLine>{Codes("12345678", 8)};
        QTest::newRow("an empty line in between")
            << QByteArray("\n\\3") << s8x2
            << std::vector<DisplayLine>{Codes("", 8), With(Codes("", 8), {{0, 3}})};
        QTest::newRow("non-ASCII is a blank in its place")
            << QByteArray("a\xC3\xA9z\t!") << s8x1 << std::vector<DisplayLine>{Codes("a z !", 8)};
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("a\xE9z\xC3") << s8x1 << std::vector<DisplayLine>{Codes("a z ", 8)};
        QTest::newRow("a code point of four bytes")
            << QByteArray("\xF0\x9F\x99\x82!") << s8x1 << std::vector<DisplayLine>{Codes(" !", 8)};
    }
    void textBecomesTheControllersCodes() {
        QFETCH(QByteArray, text);
        QFETCH(DisplaySize, size);
        QFETCH(std::vector<DisplayLine>, lines);
        const core::DisplayText parsed = core::ParseDisplayText(text.toStdString(), size);
        QCOMPARE(parsed.lines, lines);
    }

    void charactersWithoutACodeAreReported_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("plain text has none") << QByteArray("\\0ab\\\\\\x41\\q\n~") << QStringList{};
        QTest::newRow("a letter")
            << QByteArray("\\0\xC3\xA9")
            << QStringList{
                   "1:3 '\xC3\xA9' (U+00E9) has no code on the display; it shows as a blank"};
        QTest::newRow("a tab on line 2")
            << QByteArray("x\nab\t")
            << QStringList{"2:3 U+0009 has no code on the display; it shows as a blank"};
        QTest::newRow("not UTF-8")
            << QByteArray("\xFF") << QStringList{"1:1 byte $FF is not UTF-8; it shows as a blank"};
        QTest::newRow("escapes written wrongly")
            << QByteArray("\\x\\xZZ\\x4\\8\\9\\x41")
            << QStringList{
                   "1:1 '\\x' is no code (\\x takes two hexadecimal digits); it shows as a blank",
                   "1:3 '\\x' is no code (\\x takes two hexadecimal digits); it shows as a blank",
                   "1:7 '\\x4' is no code (\\x takes two hexadecimal digits); it shows as a blank",
                   "1:10 '\\8' is no code (\\0 to \\7 are the codes of the set's characters); it "
                   "shows as a blank",
                   "1:12 '\\9' is no code (\\0 to \\7 are the codes of the set's characters); it "
                   "shows as a blank"};
        QTest::newRow("a \\x at the end of a line")
            << QByteArray("ab\\x\nc")
            << QStringList{
                   "1:3 '\\x' is no code (\\x takes two hexadecimal digits); it shows as a blank"};
        QTest::newRow("past a line's end and past the last line: reported once each")
            << QByteArray("12345678\xC3\xA9z\n\n\n\xC3\xA9\nmore")
            << QStringList{
                   "1:9 the display's lines hold 8 characters; the rest of this line is "
                   "not shown",
                   "4:1 the display has 2 lines; the text from this line on is not shown"};
        QTest::newRow("an escape past a line's end")
            << QByteArray("1234567\\x41\\1")
            << QStringList{
                   "1:12 the display's lines hold 8 characters; the rest of this line is "
                   "not shown"};
        QTest::newRow("blanks past the end and blank lines after the last are nothing shown")
            << QByteArray("12345678   \n\r\n  \n\n") << QStringList{};
    }
    void charactersWithoutACodeAreReported() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, problems);
        QStringList got;
        for (const core::DisplayTextProblem& p :
             core::ParseDisplayText(text.toStdString(), {8, 2}).problems)
            got << QString("%1:%2 %3")
                       .arg(p.line)
                       .arg(p.column)
                       .arg(QString::fromStdString(p.what));
        QCOMPARE(got, problems);
    }

    // Beyond ASCII, a character is the ROM's own glyph for it where the ROM has one, and a
    // blank with a problem where it has not; ASCII stays its own code whatever the ROM draws.
    void otherCharactersAreTheRomsGlyphs_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DisplayLine>("codes");
        QTest::addColumn<QList<int>>("problemColumns");
        QTest::newRow("A00: degree, a umlaut, micro, omega, yen")
            << RomCode::A00 << QByteArray("\xC2\xB0\xC3\xA4\xC2\xB5\xCE\xA9\xC2\xA5")
            << With(Codes("", 8), {{0, 0xDF}, {1, 0xE1}, {2, 0xE4}, {3, 0xF4}, {4, 0x5C}})
            << QList<int>{};
        QTest::newRow("A02: a umlaut, e acute, sharp s, n tilde")
            << RomCode::A02 << QByteArray("\xC3\xA4\xC3\xA9\xC3\x9F\xC3\xB1")
            << With(Codes("", 8), {{0, 0xE4}, {1, 0xE9}, {2, 0xDF}, {3, 0xF1}}) << QList<int>{};
        QTest::newRow("A00 has no e acute; the cells after it stay in place")
            << RomCode::A00 << QByteArray("a\xC3\xA9\xC3\xA4z")
            << With(Codes("a  z", 8), {{2, 0xE1}}) << QList<int>{2};
        QTest::newRow("ASCII is its own code on A00 too")
            << RomCode::A00 << QByteArray("~\\") << Codes("~\\", 8) << QList<int>{};
        QTest::newRow("a tab is no ROM character")
            << RomCode::A02 << QByteArray("\\t\\x41\t") << Codes("\\tA ", 8) << QList<int>{7};
    }
    void otherCharactersAreTheRomsGlyphs() {
        QFETCH(RomCode, rom);
        QFETCH(QByteArray, text);
        QFETCH(DisplayLine, codes);
        QFETCH(QList<int>, problemColumns);
        const core::DisplayText parsed = core::ParseDisplayText(text.toStdString(), {8, 1}, rom);
        QCOMPARE(parsed.lines, std::vector<DisplayLine>{codes});
        QList<int> columns;
        for (const core::DisplayTextProblem& p : parsed.problems) columns << p.column;
        QCOMPARE(columns, problemColumns);
    }

    void displaySizesAreTheOffersOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");  // 0: refused
        QTest::addColumn<int>("rows");
        QTest::newRow("16x2") << "16x2" << 16 << 2;
        QTest::newRow("spaced") << "20 x 4" << 20 << 4;
        QTest::newRow("40x2") << "40x2" << 40 << 2;
        QTest::newRow("8x1") << "8x1" << 8 << 1;
        QTest::newRow("not offered") << "40x4" << 0 << 0;
        QTest::newRow("upper case X") << "16X2" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
    }
    void displaySizesAreTheOffersOnly() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const auto size = core::ParseDisplaySize(text.toStdString());
        QCOMPARE(size.has_value(), columns != 0);
        if (size) QCOMPARE(*size, (DisplaySize{columns, rows}));
        QCOMPARE(QString::fromStdString(core::DisplaySizeList()),
                 QString("8x1, 8x2, 16x1, 16x2, 16x4, 20x2, 20x4, 24x2, 40x2"));
        QCOMPARE(core::kDefaultDisplaySize, (DisplaySize{16, 2}));
    }
};

QTEST_GUILESS_MAIN(TestDisplayText)
#include "test_display_text.moc"

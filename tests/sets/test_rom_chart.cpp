// The ROM chart `celvora rom --table` prints: its layout, glyphs at their places in both
// ROMs, blanks where a ROM has no glyph, and its width.
#include <QtTest>

#include "RomChart.h"

Q_DECLARE_METATYPE(RomCode)

class TestRomChart : public QObject {
    Q_OBJECT

    static QStringList Lines(RomCode rom) {
        return QString::fromStdString(core::RomChartText(rom)).split('\n');
    }
    // The lines of one chart row, from its "$_L" label on.
    static QStringList ChartRow(const QStringList& lines, int half, const QString& label,
                                int count) {
        const int start = lines.indexOf(half == 0 ? "Codes $00 to $7F" : "Codes $80 to $FF");
        for (int i = start; i < lines.size(); ++i)
            if (lines[i].startsWith(label)) return lines.mid(i, count);
        return {};
    }

private slots:
    void theChartIsTwoHalvesOfEightColumns_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("rowsPerGlyph");
        QTest::newRow("A00, descenders to row 9") << RomCode::A00 << 10;
        QTest::newRow("A02, rows 0 to 7") << RomCode::A02 << 8;
    }
    void theChartIsTwoHalvesOfEightColumns() {
        QFETCH(RomCode, rom);
        QFETCH(int, rowsPerGlyph);
        const QStringList lines = Lines(rom);
        const int first = lines.indexOf("Codes $00 to $7F"),
                  second = lines.indexOf("Codes $80 to $FF");
        QVERIFY(first > 0 && second > first);
        QCOMPARE(lines[first + 2],
                 QString("     $0_    $1_    $2_    $3_    $4_    $5_    $6_    $7_"));
        QCOMPARE(lines[second + 2],
                 QString("     $8_    $9_    $A_    $B_    $C_    $D_    $E_    $F_"));
        // The title, a blank line, the header; then a blank line and rowsPerGlyph lines for each
        // of the 16 low digits; a blank line before the next title.
        QCOMPARE(second - first, 4 + 16 * (rowsPerGlyph + 1));
        // The charts fit 60 columns, the words above them 80.
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].size() <= (i < first ? 80 : 60), qPrintable(lines[i]));
        QVERIFY(lines.last().isEmpty());  // the text ends in a newline
    }

    void glyphsStandAtTheirCodes() {
        // A00 $21 '!', $31 '1', $41 'A', $51 'Q', $61 'a', $71 'q'; $01 and $11 are blank.
        QCOMPARE(ChartRow(Lines(RomCode::A00), 0, "$_1", 10),
                 QStringList({"$_1                ..#..  ..#..  .###.  .###.  .....  .....",
                              "                   ..#..  .##..  #...#  #...#  .....  .....",
                              "                   ..#..  ..#..  #...#  #...#  .###.  .##.#",
                              "                   ..#..  ..#..  #...#  #...#  ....#  #..##",
                              "                   .....  ..#..  #####  #.#.#  .####  .####",
                              "                   .....  ..#..  #...#  #..#.  #...#  ....#",
                              "                   ..#..  .###.  #...#  .##.#  .####  ....#",
                              "                   .....  .....  .....  .....  .....  .....",
                              "                   .....  .....  .....  .....  .....  .....",
                              "                   .....  .....  .....  .....  .....  ....."}));
        // A02 defines codes 16 to 31 and draws a row lower: $10 is a triangle.
        QCOMPARE(ChartRow(Lines(RomCode::A02), 0, "$_0", 8),
                 QStringList({"$_0         .....  .....  .....  .....  .....  .....  .....",
                              "            .#...  .....  .###.  .###.  ####.  .#...  .....",
                              "            .##..  .....  #...#  #...#  #...#  ..#..  .....",
                              "            .###.  .....  #..##  ....#  #...#  ...#.  ####.",
                              "            .####  .....  #.#.#  .##.#  ####.  .....  #...#",
                              "            .###.  .....  ##..#  #.#.#  #....  .....  ####.",
                              "            .##..  .....  #...#  #.#.#  #....  .....  #....",
                              "            .#...  .....  .###.  .###.  #....  .....  #...."}));
    }

    void theHeaderSaysWhatIsBlank() {
        QVERIFY(QString::fromStdString(core::RomChartText(RomCode::A00))
                    .startsWith("Character ROM A00: "));
        QVERIFY(QString::fromStdString(core::RomChartText(RomCode::A00))
                    .contains("$10 to $1F have no glyph"));
        QVERIFY(QString::fromStdString(core::RomChartText(RomCode::A02))
                    .startsWith("Character ROM A02: "));
        QVERIFY(!QString::fromStdString(core::RomChartText(RomCode::A02)).contains("$10 to $1F"));
    }
};

QTEST_GUILESS_MAIN(TestRomChart)
#include "test_rom_chart.moc"

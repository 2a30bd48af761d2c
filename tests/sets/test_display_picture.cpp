// The whole-display picture, read back pixel by pixel at literal places: ROM glyphs of the
// chosen ROM, slots through their codes and aliases in both modes, every row the
// controller drives (the cursor line included), the gaps between dots, the backlights, and
// the slot thumbnail. At scale 2 a dot is 2 x 2 pixels, dots stand 3 pixels apart, the
// first dot of the display is at (4, 4) and characters are 16 pixels apart.
#include <QtTest>

#include "DisplayPicture.h"
#include "PatternArt.h"

Q_DECLARE_METATYPE(FontMode)
Q_DECLARE_METATYPE(RomCode)

namespace {

const QRgb kGreenGlass = qRgb(140, 189, 90);
const QRgb kGreenUnlit = qRgb(0x7E, 0xAE, 0x50);
const QRgb kBlack = qRgb(0, 0, 0);

const TCharPattern kHeart = Art({".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....",
                                 "#####", "#...#", "#...#", "#...#"});
const TCharPattern kTall = Art({"#....", ".#...", "..#..", "...#.", "....#", "...#.", "..#..",
                                ".#...", "#....", "#####", "#.#.#"});
const TCharPattern kBar = Art({"....#", "....#", "....#", "....#", "....#", "....#", "....#",
                               "....#", "....#", "....#", "....#"});

// The dots of the character whose first dot is at (left, top), at scale 2, as art: '#' for
// a flat 2 x 2 lit dot, '.' for a flat unlit one, '?' for anything else.
QStringList CellArt(const QImage& picture, int left, int top, int rows, QRgb lit, QRgb unlit) {
    QStringList art;
    for (int row = 0; row < rows; ++row) {
        QString line;
        for (int col = 0; col < 5; ++col) {
            const int x = left + 3 * col, y = top + 3 * row;
            const QRgb c = picture.pixel(x, y);
            const bool flat = picture.pixel(x + 1, y) == c && picture.pixel(x, y + 1) == c &&
                              picture.pixel(x + 1, y + 1) == c;
            line += !flat ? '?' : c == lit ? '#' : c == unlit ? '.' : '?';
        }
        art << line;
    }
    return art;
}

QStringList Rows(std::initializer_list<const char*> rows) {
    QStringList list;
    for (const char* r : rows) list << r;
    return list;
}

core::DisplayLine Line(std::initializer_list<int> codes) {
    core::DisplayLine line;
    for (int c : codes) line.push_back(static_cast<std::uint8_t>(c));
    return line;
}

}  // namespace

class TestDisplayPicture : public QObject {
    Q_OBJECT

private slots:
    void eachCodeShowsWhatTheControllerShows_data() {
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("art");
        const QStringList a =
            Rows({".###.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "....."});
        const QStringList heart7 =
            Rows({".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", "#####"});
        const QStringList tall = Rows({"#....", ".#...", "..#..", "...#.", "....#", "...#.",
                                       "..#..", ".#...", "#....", "#####", "#.#.#"});
        QTest::newRow("5 x 7, ROM A") << FontMode::Font5x7 << RomCode::A00 << 65 << a;
        QTest::newRow("5 x 7, A00 92 is the Yen sign")
            << FontMode::Font5x7 << RomCode::A00 << 92
            << Rows({"#...#", ".#.#.", "#####", "..#..", "#####", "..#..", "..#..", "....."});
        QTest::newRow("5 x 7, A02 92 is the backslash, a row lower")
            << FontMode::Font5x7 << RomCode::A02 << 92
            << Rows({".....", ".....", "#....", ".#...", "..#..", "...#.", "....#", "....."});
        QTest::newRow("5 x 7, A00 has nothing at 16")
            << FontMode::Font5x7 << RomCode::A00 << 16
            << Rows({".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."});
        QTest::newRow("5 x 7, slot 0 with its cursor line, rows 8 to 10 hidden")
            << FontMode::Font5x7 << RomCode::A00 << 0 << heart7;
        QTest::newRow("5 x 7, code 8 shows slot 0")
            << FontMode::Font5x7 << RomCode::A00 << 8 << heart7;
        QTest::newRow("5 x 7, code 15 shows slot 7")
            << FontMode::Font5x7 << RomCode::A02 << 15
            << Rows({"....#", "....#", "....#", "....#", "....#", "....#", "....#", "....#"});
        QTest::newRow("5 x 10, ROM g with its descender")
            << FontMode::Font5x10 << RomCode::A00 << 231
            << Rows({".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#",
                     "....#", ".###.", "....."});
        QTest::newRow("5 x 10, code 2 shows slot 1, all 11 rows")
            << FontMode::Font5x10 << RomCode::A00 << 2 << tall;
        QTest::newRow("5 x 10, code 3 shows slot 1")
            << FontMode::Font5x10 << RomCode::A00 << 3 << tall;
        QTest::newRow("5 x 10, code 10 shows slot 1")
            << FontMode::Font5x10 << RomCode::A00 << 10 << tall;
        QTest::newRow("5 x 10, code 11 shows slot 1")
            << FontMode::Font5x10 << RomCode::A02 << 11 << tall;
        QTest::newRow("5 x 10, code 15 shows slot 3, not hidden slot 7")
            << FontMode::Font5x10 << RomCode::A00 << 15
            << Rows({".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
                     ".....", ".....", "#####"});
    }
    void eachCodeShowsWhatTheControllerShows() {
        QFETCH(FontMode, mode);
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QFETCH(QStringList, art);
        TCharacterSet set;
        set.mode = mode;
        set.patterns[0] = kHeart;
        set.patterns[1] = kTall;
        set.patterns[3][10] = 0x1F;
        set.patterns[7] = kBar;
        // The code stands second on the line, between two blanks.
        const QImage picture =
            core::RenderDisplay({Line({32, code, 32})}, set, rom, core::Backlight::Green, 2);
        const int rows = mode == FontMode::Font5x10 ? 11 : 8;
        QCOMPARE(picture.size(), QSize(4 + 3 * 14 + 2 * 2 + 4, rows == 8 ? 31 : 40));
        QCOMPARE(CellArt(picture, 20, 4, rows, kBlack, kGreenUnlit), art);
        QCOMPARE(CellArt(picture, 4, 4, rows, kBlack, kGreenUnlit),
                 Rows({".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
                       ".....", ".....", "....."})
                     .mid(0, rows));
    }

    // With two lines the controller takes the 5 x 8 font whatever the font bit says and
    // reads the character memory in 8-byte characters: a 5 x 10 character loaded at byte
    // 16 k shows its top 8 rows at code 2k, its last three rows at the top of code 2k + 1.
    void aTallSetOnTwoLinesShowsEightRowCells_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("art");
        const QStringList tallTop =
            Rows({"#....", ".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."});
        const QStringList tallFoot =
            Rows({"#....", "#####", "#.#.#", ".....", ".....", ".....", ".....", "....."});
        QTest::newRow("code 0: slot 0's top")
            << 0 << Rows({".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", "#####"});
        QTest::newRow("code 2: slot 1's top") << 2 << tallTop;
        QTest::newRow("code 3: slot 1's rows 8 to 10") << 3 << tallFoot;
        QTest::newRow("code 10: as code 2") << 10 << tallTop;
        QTest::newRow("code 11: as code 3") << 11 << tallFoot;
        QTest::newRow("code 7: slot 3's row 10 at the top")
            << 7 << Rows({".....", ".....", "#####", ".....", ".....", ".....", ".....", "....."});
        QTest::newRow("code 65: the ROM's A")
            << 65 << Rows({".###.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "....."});
    }
    void aTallSetOnTwoLinesShowsEightRowCells() {
        QFETCH(int, code);
        QFETCH(QStringList, art);
        TCharacterSet set;
        set.mode = FontMode::Font5x10;
        set.patterns[0] = kHeart;
        set.patterns[1] = kTall;
        set.patterns[3][10] = 0x1F;
        set.patterns[7] = kBar;  // hidden in 5 x 10 mode: never shown
        const QImage picture = core::RenderDisplay({Line({32, 32, 32}), Line({32, code, 32})}, set,
                                                   RomCode::A00, core::Backlight::Green, 2);
        QCOMPARE(picture.size(), core::DisplayPictureSize({3, 2}, FontMode::Font5x7, 2));
        // Line 2 starts 8 rows of 3 pixels, less the last gap, and 2 pixels of spacing lower.
        QCOMPARE(CellArt(picture, 20, 4 + 8 * 3 - 1 + 2, 8, kBlack, kGreenUnlit), art);
        QVERIFY(core::FontIgnored(FontMode::Font5x10, 2));
        QVERIFY(!core::FontIgnored(FontMode::Font5x10, 1));
        QVERIFY(!core::FontIgnored(FontMode::Font5x7, 4));
    }

    void theGlassShowsBetweenDotsCharactersAndLines() {
        TCharacterSet set;
        set.patterns[0] =
            Art({"#####", "#####", "#####", "#####", "#####", "#####", "#####", "#####"});
        const QImage picture = core::RenderDisplay({Line({0, 0}), Line({0, 0})}, set, RomCode::A00,
                                                   core::Backlight::Green, 2);
        QCOMPARE(picture.size(), QSize(38, 56));
        // The margin, the gaps between the dots of a row and of a column, between
        // characters (x 18 and 19) and between lines (y 27 and 28).
        for (const QPoint p :
             {QPoint(0, 0), QPoint(3, 3), QPoint(6, 4), QPoint(4, 6), QPoint(15, 4), QPoint(18, 4),
              QPoint(19, 4), QPoint(4, 27), QPoint(4, 28), QPoint(37, 55), QPoint(32, 52)})
            QVERIFY2(picture.pixel(p) == kGreenGlass,
                     qPrintable(QString("%1, %2").arg(p.x()).arg(p.y())));
        for (const QPoint p : {QPoint(4, 4), QPoint(5, 5), QPoint(16, 4), QPoint(20, 4),
                               QPoint(4, 25), QPoint(4, 29), QPoint(33, 51)})
            QVERIFY2(picture.pixel(p) == kBlack,
                     qPrintable(QString("%1, %2").arg(p.x()).arg(p.y())));
    }

    void gapsStayVisibleAtEveryScale() {
        TCharacterSet set;
        set.patterns[0][0] = 0x1F;
        for (int scale = 1; scale <= core::kDisplayScaleMax; ++scale) {
            const QImage picture =
                core::RenderDisplay({Line({0})}, set, RomCode::A00, core::Backlight::Green, scale);
            const int dot = 2 * scale;  // the first dot's left, after the margin
            QCOMPARE(picture.pixel(dot + scale - 1, dot), kBlack);
            QCOMPARE(picture.pixel(dot + scale, dot), kGreenGlass);
        }
    }

    void theBacklightsHaveTheirColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRgb>("glass");
        QTest::addColumn<QRgb>("unlit");
        QTest::addColumn<QRgb>("lit");
        QTest::newRow("green, dark dots") << "green" << kGreenGlass << kGreenUnlit << kBlack;
        QTest::newRow("blue, white dots")
            << "blue" << qRgb(0x1E, 0x40, 0xD8) << qRgb(0x2C, 0x50, 0xE6) << qRgb(255, 255, 255);
        QTest::newRow("amber, dark dots") << "amber" << qRgb(0xFF, 0xB0, 0x20)
                                          << qRgb(0xEE, 0xA2, 0x1A) << qRgb(0x3A, 0x20, 0x00);
    }
    void theBacklightsHaveTheirColours() {
        QFETCH(QString, name);
        QFETCH(QRgb, glass);
        QFETCH(QRgb, unlit);
        QFETCH(QRgb, lit);
        const auto backlight = core::ParseBacklight(name.toStdString());
        QVERIFY(backlight);
        QCOMPARE(QString(core::BacklightTag(*backlight)), name);
        TCharacterSet set;
        set.patterns[0][0] = 0x10;
        const QImage picture = core::RenderDisplay({Line({0})}, set, RomCode::A00, *backlight, 2);
        QCOMPARE(picture.pixel(0, 0), glass);
        QCOMPARE(picture.pixel(4, 4), lit);
        QCOMPARE(picture.pixel(7, 4), unlit);
        QCOMPARE(picture.pixel(6, 4), glass);
        QVERIFY(!core::ParseBacklight("Green"));
    }

    void picturesHaveTheSizeOfTheirDisplay_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QSize>("size");
        QTest::newRow("16 x 2, scale 4") << 16 << 2 << FontMode::Font5x7 << 4 << QSize(460, 98);
        QTest::newRow("40 x 2, scale 4") << 40 << 2 << FontMode::Font5x7 << 4 << QSize(1132, 98);
        QTest::newRow("20 x 1, 5 x 10, scale 1")
            << 20 << 1 << FontMode::Font5x10 << 1 << QSize(203, 25);
        QTest::newRow("8 x 1, scale 8") << 8 << 1 << FontMode::Font5x7 << 8 << QSize(472, 110);
    }
    void picturesHaveTheSizeOfTheirDisplay() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(FontMode, mode);
        QFETCH(int, scale);
        QFETCH(QSize, size);
        QCOMPARE(core::DisplayPictureSize({columns, rows}, mode, scale), size);
        TCharacterSet set;
        set.mode = mode;
        const std::vector<core::DisplayLine> lines(
            static_cast<std::size_t>(rows),
            core::DisplayLine(static_cast<std::size_t>(columns), 32));
        QCOMPARE(
            core::RenderDisplay(lines, set, RomCode::A00, core::Backlight::Green, scale).size(),
            size);
        QCOMPARE(core::DisplayScaleToFit({columns, rows}, mode, size), scale);
        QCOMPARE(core::DisplayScaleToFit({columns, rows}, mode, size - QSize(1, 0)),
                 std::max(1, scale - 1));
    }

    void aThumbnailIsTheSlotAsAOneCharacterDisplay_data() {
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("slot");
        QTest::newRow("5 x 7, slot 0") << FontMode::Font5x7 << 0;
        QTest::newRow("5 x 7, slot 7") << FontMode::Font5x7 << 7;
        QTest::newRow("5 x 10, slot 1") << FontMode::Font5x10 << 1;
    }
    void aThumbnailIsTheSlotAsAOneCharacterDisplay() {
        QFETCH(FontMode, mode);
        QFETCH(int, slot);
        TCharacterSet set;
        set.mode = mode;
        set.patterns[0] = kHeart;
        set.patterns[1] = kTall;
        set.patterns[7] = kBar;
        const int code = CodesShowingSlot(mode, slot).back();
        const QImage thumbnail = core::RenderSlotThumbnail(set, slot, core::Backlight::Amber, 3);
        QCOMPARE(thumbnail,
                 core::RenderDisplay({Line({code})}, set, RomCode::A00, core::Backlight::Amber, 3));
    }
};

QTEST_GUILESS_MAIN(TestDisplayPicture)
#include "test_display_picture.moc"

// The set value: which slots and rows the mode hides, and the controller's CGRAM
// addressing that decides which slot a code 0 to 15 shows.
#include <QtTest>

#include "CharacterSet.h"
#include "PatternArt.h"

Q_DECLARE_METATYPE(FontMode)

class TestCharacterSet : public QObject {
    Q_OBJECT

private slots:
    void slotsInUseFollowTheMode() {
        QCOMPARE(SlotsInUse(FontMode::Font5x7), 8);
        QCOMPARE(SlotsInUse(FontMode::Font5x10), 4);
    }

    void aModeSwitchChangesNoPattern() {
        TCharacterSet set;
        set.patterns[0] = Art({"#####", ".....", "#####", ".....", ".....", ".....", ".....",
                               ".....", "#....", ".#...", "..#.."});
        set.patterns[6] = Art({"..#.."});
        const TCharacterSet before = set;
        set.mode = FontMode::Font5x10;
        set.mode = FontMode::Font5x7;
        QCOMPARE(set, before);
    }

    void setsCompareByModeAndEveryRow() {
        TCharacterSet a, b;
        QCOMPARE(a, b);
        b.patterns[7][10] = 0x01;
        QVERIFY(!(a == b));
        b = a;
        b.mode = FontMode::Font5x10;
        QVERIFY(!(a == b));
    }

    void hiddenDataIsWhatTheModeHides_data() {
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("5 x 7, slot 0 row 7 is the cursor line")
            << FontMode::Font5x7 << 0 << 7 << false;
        QTest::newRow("5 x 7, slot 0 row 8") << FontMode::Font5x7 << 0 << 8 << true;
        QTest::newRow("5 x 7, slot 7 row 10") << FontMode::Font5x7 << 7 << 10 << true;
        QTest::newRow("5 x 7, slot 7 row 0") << FontMode::Font5x7 << 7 << 0 << false;
        QTest::newRow("5 x 10, slot 3 row 10") << FontMode::Font5x10 << 3 << 10 << false;
        QTest::newRow("5 x 10, slot 4 row 0") << FontMode::Font5x10 << 4 << 0 << true;
        QTest::newRow("5 x 10, slot 7 row 9") << FontMode::Font5x10 << 7 << 9 << true;
    }
    void hiddenDataIsWhatTheModeHides() {
        QFETCH(FontMode, mode);
        QFETCH(int, slot);
        QFETCH(int, row);
        QFETCH(bool, hidden);
        TCharacterSet set;
        set.mode = mode;
        QVERIFY(!HasHiddenData(set));
        set.patterns[slot][row] = 0x80;  // bits 5 to 7 count too
        QCOMPARE(HasHiddenData(set), hidden);
    }

    void aCodeShowsTheSlotTheControllerAddresses_data() {
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("slot");  // -1: no CGRAM slot
        QTest::newRow("5 x 7, 0") << FontMode::Font5x7 << 0 << 0;
        QTest::newRow("5 x 7, 7") << FontMode::Font5x7 << 7 << 7;
        QTest::newRow("5 x 7, 8 is slot 0 again") << FontMode::Font5x7 << 8 << 0;
        QTest::newRow("5 x 7, 13") << FontMode::Font5x7 << 13 << 5;
        QTest::newRow("5 x 7, 15") << FontMode::Font5x7 << 15 << 7;
        QTest::newRow("5 x 10, 0") << FontMode::Font5x10 << 0 << 0;
        QTest::newRow("5 x 10, 1 ignores bit 0") << FontMode::Font5x10 << 1 << 0;
        QTest::newRow("5 x 10, 2") << FontMode::Font5x10 << 2 << 1;
        QTest::newRow("5 x 10, 7") << FontMode::Font5x10 << 7 << 3;
        QTest::newRow("5 x 10, 9 ignores bit 3") << FontMode::Font5x10 << 9 << 0;
        QTest::newRow("5 x 10, 12") << FontMode::Font5x10 << 12 << 2;
        QTest::newRow("5 x 10, 15") << FontMode::Font5x10 << 15 << 3;
        QTest::newRow("16 is a ROM code") << FontMode::Font5x7 << 16 << -1;
        QTest::newRow("65 is a ROM code") << FontMode::Font5x10 << 65 << -1;
        QTest::newRow("-1 is no code") << FontMode::Font5x7 << -1 << -1;
    }
    void aCodeShowsTheSlotTheControllerAddresses() {
        QFETCH(FontMode, mode);
        QFETCH(int, code);
        QFETCH(int, slot);
        QCOMPARE(CgramSlotOfCode(mode, code).value_or(-1), slot);
    }

    void theCodesOfASlotAreItsAliases_data() {
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("slot");
        QTest::addColumn<std::vector<int>>("codes");
        QTest::newRow("5 x 7, slot 0") << FontMode::Font5x7 << 0 << std::vector<int>{0, 8};
        QTest::newRow("5 x 7, slot 7") << FontMode::Font5x7 << 7 << std::vector<int>{7, 15};
        QTest::newRow("5 x 10, slot 0") << FontMode::Font5x10 << 0 << std::vector<int>{0, 1, 8, 9};
        QTest::newRow("5 x 10, slot 3")
            << FontMode::Font5x10 << 3 << std::vector<int>{6, 7, 14, 15};
        QTest::newRow("5 x 10, slot 4 is hidden") << FontMode::Font5x10 << 4 << std::vector<int>{};
        QTest::newRow("slot 8 does not exist") << FontMode::Font5x7 << 8 << std::vector<int>{};
    }
    void theCodesOfASlotAreItsAliases() {
        QFETCH(FontMode, mode);
        QFETCH(int, slot);
        QFETCH(std::vector<int>, codes);
        QCOMPARE(CodesShowingSlot(mode, slot), codes);
        for (int code : codes) QCOMPARE(CgramSlotOfCode(mode, code).value_or(-1), slot);
    }
};

QTEST_GUILESS_MAIN(TestCharacterSet)
#include "test_character_set.moc"

// What the pictures say to a screen reader: each code and its glyph's name in the chosen
// ROM, CGRAM codes as the slot they show in the mode, whole displays and the preview.
#include <QtTest>

#include "DisplayDescription.h"

Q_DECLARE_METATYPE(FontMode)
Q_DECLARE_METATYPE(RomCode)

class TestDisplayDescription : public QObject {
    Q_OBJECT

private slots:
    void aCodeIsNamedByWhatItShows_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("A") << RomCode::A00 << FontMode::Font5x7 << 65 << "65 A";
        QTest::newRow("A00 92") << RomCode::A00 << FontMode::Font5x7 << 92 << "92 Yen sign";
        QTest::newRow("A02 92") << RomCode::A02 << FontMode::Font5x7 << 92 << "92 backslash";
        QTest::newRow("A00 has no 16") << RomCode::A00 << FontMode::Font5x7 << 16 << "16 no glyph";
        QTest::newRow("space") << RomCode::A02 << FontMode::Font5x7 << 32 << "32 space";
        QTest::newRow("slot 3") << RomCode::A00 << FontMode::Font5x7 << 3 << "3 slot 3";
        QTest::newRow("alias 11 of slot 3")
            << RomCode::A00 << FontMode::Font5x7 << 11 << "11 slot 3";
        QTest::newRow("5 x 10: 3 is slot 1")
            << RomCode::A00 << FontMode::Font5x10 << 3 << "3 slot 1";
        QTest::newRow("5 x 10: 9 is slot 0")
            << RomCode::A02 << FontMode::Font5x10 << 9 << "9 slot 0";
    }
    void aCodeIsNamedByWhatItShows() {
        QFETCH(RomCode, rom);
        QFETCH(FontMode, mode);
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(core::CodeDescription(rom, mode, code)), text);
    }

    void aDisplayIsReadLineByLine() {
        const core::DisplayText shown = core::ParseDisplayText("Hi\\0  \\x08!\n\n  \\x5C", {8, 3});
        QCOMPARE(QString::fromStdString(
                     core::DescribeDisplay(shown.lines, RomCode::A00, FontMode::Font5x7)),
                 QString("Display, line 1: 72 H, 105 i, 0 slot 0, 32 space, 32 space, 8 slot 0, "
                         "33 exclamation mark; line 2: blank; line 3: 32 space, 32 space, "
                         "92 Yen sign"));
    }

    void thePreviewNamesItsThreeCharacters() {
        QCOMPARE(QString::fromStdString(core::DescribePreview(RomCode::A00, 65, 32)),
                 QString("Preview: 65 A, your character, 32 space"));
        QCOMPARE(QString::fromStdString(core::DescribePreview(RomCode::A02, 92, 126)),
                 QString("Preview: 92 backslash, your character, 126 tilde"));
    }
};

QTEST_GUILESS_MAIN(TestDisplayDescription)
#include "test_display_description.moc"

// The Load Character dialog following the program's ROM choice: A02's two sets (16 to 127
// and 128 to 255) with the same wrap and place-keeping rules as A00's, the picture and the
// result from the chosen ROM, and a change of the ROM while the dialog exists.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "AppTitle.h"
#include "Image.h"
#include "LcdColours.h"
#include "LcdGeometry.h"
#include "RomChoice.h"
#include "ScratchRomChoice.h"
#include "UpDown.h"
#include "uBitWise.h"
#include "uLoadChar.h"

Q_DECLARE_METATYPE(RomCode)

namespace {

// A dialog over a ROM choice of its own, kept in a scratch settings file.
struct Dialog : ScratchRomChoice {
    explicit Dialog(RomCode rom)
        : ScratchRomChoice(rom), dialog(std::make_unique<TfrmLoadChar>(nullptr, &choice)) {}
    std::unique_ptr<TfrmLoadChar> dialog;

    void select(bool extended, int code) const {
        (extended ? dialog->rbExtendedSet : dialog->rbStandardSet)->click();
        while (dialog->updnChar->Position() != code)
            dialog->updnChar->Step(platform::UDBtnType::btNext);
    }
    // Empty when the picture's dots show rows 0 to 9 of glyph, else the first that does not.
    QString pictureDisagreesWith(const TCharPattern& glyph) const {
        const QImage& picture = dialog->imgPreviewLCD->Picture();
        const QRgb on =
            qRgb(ColourRed(clLcdPixelOn), ColourGreen(clLcdPixelOn), ColourBlue(clLcdPixelOn));
        const QRgb off =
            qRgb(ColourRed(clLcdPixelOff), ColourGreen(clLcdPixelOff), ColourBlue(clLcdPixelOff));
        for (int row = 0; row < 10; ++row)
            for (int bit = 4; bit >= 0; --bit) {
                const LcdRect dot = LoadCharDot(row, bit);
                const QRgb want = uBitWise::TestBit(glyph[row], bit) ? on : off;
                if (picture.pixel(dot.left, dot.top) != want)
                    return QStringLiteral("row %1 bit %2").arg(row).arg(bit);
            }
        return {};
    }
};

}  // namespace

class LoadCharRomTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheChosenRomsStandardSet() {
        Dialog d(RomCode::A02);
        QCOMPARE(d.dialog->updnChar->minimum(), 16);
        QCOMPARE(d.dialog->updnChar->maximum(), 127);
        QCOMPARE(d.dialog->updnChar->Position(), 32);
        QCOMPARE(d.dialog->lblCharNum->text(), QStringLiteral("Char #: 32"));
    }

    void a02ArrowsWrapAtTheEndsOfItsSets_data() {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("to");
        QTest::newRow("127 up -> 16") << false << 127 << true << 16;
        QTest::newRow("16 down -> 127") << false << 16 << false << 127;
        QTest::newRow("128 down -> 255") << true << 128 << false << 255;
        QTest::newRow("255 up -> 128") << true << 255 << true << 128;
        QTest::newRow("31 up -> 32") << false << 31 << true << 32;
    }
    void a02ArrowsWrapAtTheEndsOfItsSets() {
        QFETCH(bool, extended);
        QFETCH(int, from);
        QFETCH(bool, up);
        QFETCH(int, to);
        Dialog d(RomCode::A02);
        d.select(extended, from);
        const platform::TUpDown* updn = d.dialog->updnChar;
        QTest::mouseClick(up ? updn->UpButton() : updn->DownButton(), Qt::LeftButton);
        QCOMPARE(updn->Position(), to);
        QCOMPARE(d.dialog->lblCharNum->text(), QStringLiteral("Char #: %1").arg(to));
        QCOMPARE(d.pictureDisagreesWith(RomGlyph(RomCode::A02, to)), QString());
    }

    void a02SwitchingSetsKeepsThePlace_data() {
        QTest::addColumn<bool>("fromExtended");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("65 -> 193") << false << 65 << 193;
        QTest::newRow("16 -> 144") << false << 16 << 144;
        QTest::newRow("127 -> 255") << false << 127 << 255;
        QTest::newRow("193 -> 65") << true << 193 << 65;
        QTest::newRow("130 has no place: -> 16") << true << 130 << 16;
        QTest::newRow("128 -> 16") << true << 128 << 16;
    }
    void a02SwitchingSetsKeepsThePlace() {
        QFETCH(bool, fromExtended);
        QFETCH(int, from);
        QFETCH(int, to);
        Dialog d(RomCode::A02);
        d.select(fromExtended, from);
        (fromExtended ? d.dialog->rbStandardSet : d.dialog->rbExtendedSet)->click();
        QCOMPARE(d.dialog->updnChar->Position(), to);
        QCOMPARE(d.dialog->updnChar->minimum(), fromExtended ? 16 : 128);
        QCOMPARE(d.dialog->updnChar->maximum(), fromExtended ? 127 : 255);
        QCOMPARE(d.pictureDisagreesWith(RomGlyph(RomCode::A02, to)), QString());
    }

    void followsAChangeOfTheRom_data() {
        QTest::addColumn<RomCode>("from");
        QTest::addColumn<RomCode>("to");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        const RomCode a00 = RomCode::A00;
        const RomCode a02 = RomCode::A02;
        QTest::newRow("A00 65 -> A02 65") << a00 << a02 << false << 65 << 65 << 16 << 127;
        QTest::newRow("A02 20 -> A00 32") << a02 << a00 << false << 20 << 32 << 32 << 127;
        QTest::newRow("A02 140 -> A00 160") << a02 << a00 << true << 140 << 160 << 160 << 255;
        QTest::newRow("A00 200 -> A02 200") << a00 << a02 << true << 200 << 200 << 128 << 255;
        QTest::newRow("A02 127 -> A00 127") << a02 << a00 << false << 127 << 127 << 32 << 127;
        QTest::newRow("A00 163 -> FT10 163")
            << a00 << RomCode::FT10 << true << 163 << 163 << 128 << 255;
        QTest::newRow("FT01 20 -> A00 32")
            << RomCode::FT01 << a00 << false << 20 << 32 << 32 << 127;
        QTest::newRow("FT11 130 -> FT00 130")
            << RomCode::FT11 << RomCode::FT00 << true << 130 << 130 << 128 << 255;
    }
    void followsAChangeOfTheRom() {
        QFETCH(RomCode, from);
        QFETCH(RomCode, to);
        QFETCH(bool, extended);
        QFETCH(int, code);
        QFETCH(int, after);
        QFETCH(int, first);
        QFETCH(int, last);
        Dialog d(from);
        d.select(extended, code);
        d.choice.SetRom(to);
        QCOMPARE(d.dialog->rbExtendedSet->isChecked(), extended);
        QCOMPARE(d.dialog->updnChar->Position(), after);
        QCOMPARE(d.dialog->updnChar->minimum(), first);
        QCOMPARE(d.dialog->updnChar->maximum(), last);
        QCOMPARE(d.dialog->lblCharNum->text(), QStringLiteral("Char #: %1").arg(after));
        QCOMPARE(d.pictureDisagreesWith(RomGlyph(to, after)), QString());
    }

    void okGivesTheGlyphOfTheChosenRom_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("code");
        QTest::newRow("A02 92 backslash") << RomCode::A02 << false << 92;
        QTest::newRow("A02 193 A with acute") << RomCode::A02 << true << 193;
        QTest::newRow("A02 16") << RomCode::A02 << false << 16;
        QTest::newRow("A00 92 Yen") << RomCode::A00 << false << 92;
        QTest::newRow("FT00 16 Hebrew alef") << RomCode::FT00 << false << 16;
        QTest::newRow("FT01 196 c with cedilla") << RomCode::FT01 << true << 196;
        QTest::newRow("FT10 163 Cyrillic zhe") << RomCode::FT10 << true << 163;
        QTest::newRow("FT11 92 backslash") << RomCode::FT11 << false << 92;
    }
    void okGivesTheGlyphOfTheChosenRom() {
        QFETCH(RomCode, rom);
        QFETCH(bool, extended);
        QFETCH(int, code);
        Dialog d(rom);
        d.select(extended, code);
        QTimer::singleShot(0, d.dialog.get(), [&] { d.dialog->btnOK->click(); });
        QCOMPARE(d.dialog->exec(), TfrmLoadChar::mrOk);
        QCOMPARE(d.dialog->SelectedChar, RomGlyph(rom, code));
        const RomCode other = rom == RomCode::A00 ? RomCode::A02 : RomCode::A00;
        QVERIFY(d.dialog->SelectedChar != RomGlyph(other, code));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::SetApplicationTitle(QStringLiteral("Celvora"));
    LoadCharRomTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_loadchar_rom.moc"

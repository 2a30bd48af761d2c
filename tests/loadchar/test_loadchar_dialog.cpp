// The Load Character dialog on its own: sets, code, label, picture, result.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "AppTitle.h"
#include "Image.h"
#include "LcdColours.h"
#include "LcdGeometry.h"
#include "UpDown.h"
#include "uBitWise.h"
#include "uLCDmap.h"
#include "uLoadChar.h"

namespace {

QRgb rgb(std::uint32_t c) {
    return qRgb(ColourRed(c), ColourGreen(c), ColourBlue(c));
}

// Shows the dialog modally and runs `act` once exec() has started; returns exec()'s result.
int execWith(TfrmLoadChar& dialog, const std::function<void()>& act) {
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

void selectCode(TfrmLoadChar& dialog, bool extended, int code) {
    (extended ? dialog.rbExtendedSet : dialog.rbStandardSet)->click();
    while (dialog.updnChar->Position() != code) dialog.updnChar->Step(platform::UDBtnType::btNext);
}

}  // namespace

class LoadCharDialogTest : public QObject {
    Q_OBJECT
private slots:
    void firstUseShowsStandardSetCode32AndBlankGlyph() {
        TfrmLoadChar dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Load Character"));
        QCOMPARE(dialog.size(), QSize(250, 138));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));

        QVERIFY(dialog.findChild<QRadioButton*>("rbStandardSet")->isChecked());
        QVERIFY(!dialog.findChild<QRadioButton*>("rbExtendedSet")->isChecked());
        QCOMPARE(dialog.findChild<QLabel*>("lblCharNum")->text(), QStringLiteral("Char #: 32"));
        auto* updn = dialog.findChild<platform::TUpDown*>("updnChar");
        QCOMPARE(updn->minimum(), 32);
        QCOMPARE(updn->maximum(), 127);
        QCOMPARE(updn->Position(), 32);
        QVERIFY(updn->Wrap());

        auto* img = dialog.findChild<platform::TImage*>("imgPreviewLCD");
        QCOMPARE(img->geometry(), QRect(183, 12, 45, 69));
        const QImage& picture = img->Picture();
        for (int y = 15; y <= 54; ++y)
            for (int x = 13; x <= 32; ++x) QCOMPARE(picture.pixel(x, y), rgb(clLcdPixelOff));
        QCOMPARE(dialog.SelectedChar, TCharPattern{});
    }

    void componentsSitWhereTheFormPutsThem() {
        TfrmLoadChar dialog;
        QCOMPARE(dialog.findChild<QWidget*>("rbStandardSet")->geometry(), QRect(8, 8, 97, 17));
        QCOMPARE(dialog.findChild<QWidget*>("rbExtendedSet")->geometry(), QRect(8, 26, 97, 17));
        QCOMPARE(dialog.findChild<QWidget*>("updnChar")->geometry(), QRect(8, 56, 16, 24));
        QCOMPARE(dialog.findChild<QWidget*>("Bevel1")->geometry(), QRect(8, 96, 233, 10));
        QCOMPARE(dialog.findChild<QWidget*>("lblCharNum")->pos(), QPoint(32, 62));
        auto* ok = dialog.findChild<QPushButton*>("btnOK");
        auto* cancel = dialog.findChild<QPushButton*>("btnCancel");
        QCOMPARE(ok->geometry(), QRect(88, 106, 75, 25));
        QCOMPARE(cancel->geometry(), QRect(168, 106, 75, 25));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(ok->isDefault());
    }

    void switchingSetsKeepsThePlace_data() {
        QTest::addColumn<bool>("fromExtended");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("32 -> 160") << false << 32 << 160;
        QTest::newRow("65 -> 193") << false << 65 << 193;
        QTest::newRow("127 -> 255") << false << 127 << 255;
        QTest::newRow("160 -> 32") << true << 160 << 32;
        QTest::newRow("231 -> 103") << true << 231 << 103;
        QTest::newRow("255 -> 127") << true << 255 << 127;
    }
    void switchingSetsKeepsThePlace() {
        QFETCH(bool, fromExtended);
        QFETCH(int, from);
        QFETCH(int, to);
        TfrmLoadChar dialog;
        selectCode(dialog, fromExtended, from);
        (fromExtended ? dialog.rbStandardSet : dialog.rbExtendedSet)->click();

        QCOMPARE(dialog.updnChar->Position(), to);
        QCOMPARE(dialog.updnChar->minimum(), fromExtended ? 32 : 160);
        QCOMPARE(dialog.updnChar->maximum(), fromExtended ? 127 : 255);
        QCOMPARE(dialog.lblCharNum->text(), QStringLiteral("Char #: %1").arg(to));
    }

    void clickingTheSelectedSetAgainChangesNothing() {
        TfrmLoadChar dialog;
        selectCode(dialog, true, 200);
        dialog.rbExtendedSet->click();
        QCOMPARE(dialog.updnChar->Position(), 200);
    }

    void arrowsWrapAtTheEndsOfTheSet_data() {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("to");
        QTest::newRow("127 up -> 32") << false << 127 << true << 32;
        QTest::newRow("32 down -> 127") << false << 32 << false << 127;
        QTest::newRow("160 down -> 255") << true << 160 << false << 255;
        QTest::newRow("255 up -> 160") << true << 255 << true << 160;
        QTest::newRow("64 up -> 65") << false << 64 << true << 65;
    }
    void arrowsWrapAtTheEndsOfTheSet() {
        QFETCH(bool, extended);
        QFETCH(int, from);
        QFETCH(bool, up);
        QFETCH(int, to);
        TfrmLoadChar dialog;
        selectCode(dialog, extended, from);
        QToolButton* arrow = up ? dialog.updnChar->UpButton() : dialog.updnChar->DownButton();
        QTest::mouseClick(arrow, Qt::LeftButton);
        QCOMPARE(dialog.updnChar->Position(), to);
        QCOMPARE(dialog.lblCharNum->text(), QStringLiteral("Char #: %1").arg(to));
    }

    void pictureShowsRowsZeroToNineOfTheGlyph_data() {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("code");
        QTest::newRow("A") << false << 65;
        QTest::newRow("g with descender") << true << 231;
        QTest::newRow("full block") << true << 255;
        QTest::newRow("tilde 127") << false << 127;
    }
    void pictureShowsRowsZeroToNineOfTheGlyph() {
        QFETCH(bool, extended);
        QFETCH(int, code);
        TfrmLoadChar dialog;
        const QImage before = dialog.imgPreviewLCD->Picture();
        selectCode(dialog, extended, code);
        const QImage& picture = dialog.imgPreviewLCD->Picture();
        const TCharPattern& glyph = CharRom[code];
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool inGlyph = x >= 13 && x <= 32 && y >= 15 && y <= 54;
                if (!inGlyph) QCOMPARE(picture.pixel(x, y), before.pixel(x, y));
            }
        // The dots of rows 0 to 9 cover the glyph's area.
        for (int row = 0; row < 10; ++row)
            for (int bit = 4; bit >= 0; --bit) {
                const bool lit = uBitWise::TestBit(glyph[row], bit);
                const LcdRect dot = LoadCharDot(row, bit);
                for (int y = dot.top; y < dot.bottom; ++y)
                    for (int x = dot.left; x < dot.right; ++x)
                        QCOMPARE(picture.pixel(x, y), rgb(lit ? clLcdPixelOn : clLcdPixelOff));
            }
    }

    void okGivesResultOneAndTheRomGlyph() {
        TfrmLoadChar dialog;
        selectCode(dialog, true, 231);
        const int result =
            execWith(dialog, [&] { QTest::mouseClick(dialog.btnOK, Qt::LeftButton); });
        QCOMPARE(result, 1);
        QCOMPARE(dialog.SelectedChar, CharRom[231]);
        QCOMPARE(dialog.SelectedChar[10], std::uint8_t{0});
        QVERIFY(!dialog.isVisible());
    }

    void enterPressesOk() {
        TfrmLoadChar dialog;
        selectCode(dialog, false, 65);
        const int result = execWith(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Return); });
        QCOMPARE(result, 1);
        QCOMPARE(dialog.SelectedChar, CharRom[65]);
    }

    void cancelAndCloseBoxLeaveSelectedCharAlone_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
    }
    void cancelAndCloseBoxLeaveSelectedCharAlone() {
        QFETCH(QString, how);
        TfrmLoadChar dialog;
        selectCode(dialog, false, 65);
        QCOMPARE(execWith(dialog, [&] { dialog.btnOK->click(); }), 1);
        selectCode(dialog, false, 66);
        const int result = execWith(dialog, [&] {
            if (how == "cancel")
                QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
            else
                dialog.close();
        });
        QVERIFY(result != 1);
        QCOMPARE(dialog.SelectedChar, CharRom[65]);
        QVERIFY(!dialog.isVisible());
    }

    void escapeDoesNotCloseTheDialog() {
        TfrmLoadChar dialog;
        bool stillOpen = false;
        const int result = execWith(dialog, [&] {
            QTest::keyClick(dialog.btnOK, Qt::Key_Escape);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            stillOpen = dialog.isVisible();
            dialog.btnCancel->click();
        });
        QVERIFY(stillOpen);
        QCOMPARE(result, 2);
    }

    // A typed code shows at once, in whichever set holds it; text that is no code of either
    // set keeps the code on show and turns OK off.
    void aTypedCodeIsShownInItsSet_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("code");
        QTest::newRow("decimal") << "65" << true << false << 65;
        QTest::newRow("dollar") << "$41" << true << false << 65;
        QTest::newRow("0x") << "0x41" << true << false << 65;
        QTest::newRow("extended set") << "0xE7" << true << true << 231;
        QTest::newRow("lowest of the standard set") << "32" << true << false << 32;
        QTest::newRow("highest of the extended set") << "255" << true << true << 255;
        QTest::newRow("between the sets") << "140" << false << false << 40;
        QTest::newRow("below the standard set") << "31" << false << false << 40;
        QTest::newRow("past 255") << "256" << false << false << 40;
        QTest::newRow("not a number") << "4x" << false << false << 40;
    }
    void aTypedCodeIsShownInItsSet() {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(bool, extended);
        QFETCH(int, code);
        TfrmLoadChar dialog;
        selectCode(dialog, false, 40);
        dialog.edtCharCode->setFocus();
        QTest::keyClicks(dialog.edtCharCode, typed);
        QCOMPARE(dialog.btnOK->isEnabled(), valid);
        QCOMPARE(dialog.updnChar->Position(), code);
        QCOMPARE(dialog.rbExtendedSet->isChecked(), extended);
        QCOMPARE(dialog.lblCharNum->text(), QStringLiteral("Char #: %1").arg(code));
        if (!valid) return;
        QCOMPARE(execWith(dialog, [&] { QTest::keyClick(dialog.edtCharCode, Qt::Key_Return); }), 1);
        QCOMPARE(dialog.SelectedChar, CharRom[code]);
    }

    // The arrows replace what was typed, and OK comes back.
    void theArrowsClearATypedCode() {
        TfrmLoadChar dialog;
        QTest::keyClicks(dialog.edtCharCode, QStringLiteral("300"));
        QVERIFY(!dialog.btnOK->isEnabled());
        dialog.updnChar->Step(platform::UDBtnType::btNext);
        QVERIFY(dialog.edtCharCode->text().isEmpty());
        QVERIFY(dialog.btnOK->isEnabled());
        QCOMPARE(dialog.updnChar->Position(), 33);
    }

    // Page Up and Page Down move by 16 within the set, wrapping as the arrows do.
    void pageKeysStepBySixteen_data() {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("up") << false << 65 << int(Qt::Key_PageUp) << 81;
        QTest::newRow("down") << false << 65 << int(Qt::Key_PageDown) << 49;
        QTest::newRow("up past 127 wraps") << false << 120 << int(Qt::Key_PageUp) << 40;
        QTest::newRow("down past 32 wraps") << false << 40 << int(Qt::Key_PageDown) << 120;
        QTest::newRow("extended, down past 160") << true << 165 << int(Qt::Key_PageDown) << 245;
        QTest::newRow("extended, up past 255") << true << 250 << int(Qt::Key_PageUp) << 170;
    }
    void pageKeysStepBySixteen() {
        QFETCH(bool, extended);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        TfrmLoadChar dialog;
        selectCode(dialog, extended, from);
        QTest::keyClick(dialog.updnChar, Qt::Key(key));
        QCOMPARE(dialog.updnChar->Position(), to);
        QCOMPARE(dialog.lblCharNum->text(), QStringLiteral("Char #: %1").arg(to));
    }

    void setAndCodeAreKeptBetweenUses() {
        TfrmLoadChar dialog;
        int seenCode = 0;
        bool seenExtended = false;
        execWith(dialog, [&] {
            selectCode(dialog, true, 200);
            dialog.btnCancel->click();
        });
        execWith(dialog, [&] {
            seenCode = dialog.updnChar->Position();
            seenExtended = dialog.rbExtendedSet->isChecked();
            dialog.btnOK->click();
        });
        QCOMPARE(seenCode, 200);
        QVERIFY(seenExtended);
        QCOMPARE(dialog.lblCharNum->text(), QStringLiteral("Char #: 200"));
        QCOMPARE(dialog.SelectedChar, CharRom[200]);
    }

    void centringDropsTheRemainderOfEachHalf_data() {
        QTest::addColumn<int>("ownerOrigin");
        QTest::addColumn<int>("ownerSize");
        QTest::addColumn<int>("dialogSize");
        QTest::addColumn<int>("expected");
        QTest::newRow("100 + 225 - 128") << 100 << 451 << 257 << 197;
        QTest::newRow("even sizes") << 0 << 400 << 200 << 100;
        QTest::newRow("dialog larger") << 10 << 100 << 301 << -90;
        QTest::newRow("owner off screen") << -500 << 451 << 257 << -403;
    }
    void centringDropsTheRemainderOfEachHalf() {
        QFETCH(int, ownerOrigin);
        QFETCH(int, ownerSize);
        QFETCH(int, dialogSize);
        QFETCH(int, expected);
        QCOMPARE(CentredOrigin(ownerOrigin, ownerSize, dialogSize), expected);
        const QPoint p = CentredOver(QRect(ownerOrigin, 7, ownerSize, 9), QSize(dialogSize, 3));
        QCOMPARE(p, QPoint(expected, 7 + 4 - 1));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::SetApplicationTitle(QStringLiteral("Celvora"));
    LoadCharDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_loadchar_dialog.moc"

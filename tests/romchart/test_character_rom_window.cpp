// The Character ROM window, driven as a user drives it: the chart's cells (labels, names
// read by screen readers, pictures), the keyboard, hovering, the find field, picking, the
// "ROM code" box switching the program's choice and its stored value, and the CGRAM codes
// with and without a set.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "CodeText.h"
#include "DisplayPicture.h"
#include "Registry.h"
#include "RomChartModel.h"
#include "RomChartView.h"
#include "RomChoice.h"
#include "ScratchRomChoice.h"
#include "SetDocument.h"
#include "SettingsKeys.h"
#include "uCharacterRom.h"

Q_DECLARE_METATYPE(RomCode)

namespace {

// Types text as key presses, one a character; unlike QTest::keyClicks it takes any
// character, not only ASCII.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// A window over a ROM choice of its own, kept in a scratch settings file.
struct Chart : ScratchRomChoice {
    explicit Chart(RomCode rom = RomCode::A00)
        : ScratchRomChoice(rom), window(std::make_unique<TfrmCharacterRom>(nullptr, &choice)) {}
    std::unique_ptr<TfrmCharacterRom> window;

    RomChartView* grid() const { return window->grdRom; }
    RomChartModel* model() const { return grid()->ChartModel(); }
    QModelIndex cell(int code) const { return model()->IndexOf(code); }
    QString info() const { return window->lblCode->text(); }
    QString accessibleName(int code) const {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid());
        QAccessibleInterface* item = table->tableInterface()->cellAt(code % 16, code / 16);
        return item ? item->text(QAccessible::Name) : QStringLiteral("<no cell>");
    }
    QImage picture(int code) const { return cell(code).data(Qt::DecorationRole).value<QImage>(); }
    QImage expectedPicture(RomCode rom, int code) const {
        return core::RenderCharacter(RomGlyph(rom, code), model()->PictureMode(),
                                     core::Backlight::Green, model()->Scale());
    }
    QVariant stored() const {
        platform::TRegistry registry(const_cast<platform::RegistryStore*>(&store));
        if (!registry.OpenKey(settings::kMainKey, false)) return {};
        return registry.ReadString(settings::kRomCode);
    }
    bool show() const {
        window->resize(900, 1000);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // The middle of the code's cell, scrolled into view.
    QPoint centre(int code) const {
        grid()->scrollTo(cell(code));
        return grid()->visualRect(cell(code)).center();
    }
};

TCharacterSet numberedSet(FontMode mode) {
    TCharacterSet set;
    set.mode = mode;
    for (int slot = 0; slot < kSetSlots; ++slot)
        for (int row = 0; row < kPatternRows; ++row)
            set.patterns[slot][row] = static_cast<std::uint8_t>((slot + 1) * (row + 3) & 0x1F);
    return set;
}

}  // namespace

class CharacterRomWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensAsTheCharacterRomChart() {
        Chart chart;
        QCOMPARE(chart.window->windowTitle(), QStringLiteral("Character ROM"));
        QVERIFY(chart.window->isWindow());
        QCOMPARE(chart.model()->rowCount(), 16);
        QCOMPARE(chart.model()->columnCount(), 16);
        QCOMPARE(chart.window->cboRomCode->accessibleName(), QStringLiteral("ROM code"));
        QCOMPARE(chart.window->cboRomCode->currentText(), QStringLiteral("A00 (Japanese)"));
        QCOMPARE(chart.window->SelectedCode(), 32);
        QCOMPARE(chart.info(), QStringLiteral("32 ($20): space"));
    }

    // The datasheets' layout: the column is the high hexadecimal digit, the row the low one.
    void cellsShowTheirCodeAndAreReadAsCodeAndName_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("A00 A") << RomCode::A00 << 65 << 1 << 4 << "$41"
                               << "65 A";
        QTest::newRow("A00 92 Yen") << RomCode::A00 << 92 << 12 << 5 << "$5C"
                                    << "92 Yen sign";
        QTest::newRow("A02 92 backslash") << RomCode::A02 << 92 << 12 << 5 << "$5C"
                                          << "92 backslash";
        QTest::newRow("A00 126") << RomCode::A00 << 126 << 14 << 7 << "$7E"
                                 << "126 right arrow";
        QTest::newRow("A02 126") << RomCode::A02 << 126 << 14 << 7 << "$7E"
                                 << "126 tilde";
        QTest::newRow("A00 231") << RomCode::A00 << 231 << 7 << 14 << "$E7"
                                 << "231 g with descender";
        QTest::newRow("A02 231") << RomCode::A02 << 231 << 7 << 14 << "$E7"
                                 << "231 c with cedilla";
        QTest::newRow("A00 16 has none") << RomCode::A00 << 16 << 0 << 1 << "$10"
                                         << "16 no glyph";
        QTest::newRow("A02 16") << RomCode::A02 << 16 << 0 << 1 << "$10"
                                << "16 right-pointing triangle";
        QTest::newRow("CGRAM 0") << RomCode::A00 << 0 << 0 << 0 << "$00"
                                 << "0 user-defined";
        QTest::newRow("CGRAM 15") << RomCode::A02 << 15 << 15 << 0 << "$0F"
                                  << "15 user-defined";
        QTest::newRow("A00 255") << RomCode::A00 << 255 << 15 << 15 << "$FF"
                                 << "255 full block";
    }
    void cellsShowTheirCodeAndAreReadAsCodeAndName() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, label);
        QFETCH(QString, name);
        Chart chart(rom);
        const QModelIndex index = chart.model()->index(row, column);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), label);
        QCOMPARE(index.data(RomChartModel::kCodeRole).toInt(), code);
        QCOMPARE(chart.accessibleName(code), name);
    }

    void glyphPicturesComeFromTheChosenRom_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::newRow("A00 92") << RomCode::A00 << 92;
        QTest::newRow("A02 92") << RomCode::A02 << 92;
        QTest::newRow("A00 231 with its descender") << RomCode::A00 << 231;
        QTest::newRow("A02 193") << RomCode::A02 << 193;
        QTest::newRow("A02 16") << RomCode::A02 << 16;
    }
    void glyphPicturesComeFromTheChosenRom() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        Chart chart(rom);
        QCOMPARE(chart.picture(code), chart.expectedPicture(rom, code));
        const RomCode other = rom == RomCode::A00 ? RomCode::A02 : RomCode::A00;
        QVERIFY(chart.picture(code) != chart.expectedPicture(other, code));
    }

    void aCodeWithoutGlyphHasNoPicture() {
        Chart chart(RomCode::A00);
        QVERIFY(chart.picture(20).isNull());
    }

    void arrowsMoveAndTheLineBelowFollows_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("info");
        QTest::newRow("down: the next code")
            << QList<int>{Qt::Key_Down} << 33 << "33 ($21): exclamation mark";
        QTest::newRow("right: 16 on") << QList<int>{Qt::Key_Right} << 48 << "48 ($30): digit 0";
        QTest::newRow("left: 16 back") << QList<int>{Qt::Key_Left} << 16 << "16 ($10): no glyph";
        QTest::newRow("up at the top stays") << QList<int>{Qt::Key_Up} << 32 << "32 ($20): space";
        QTest::newRow("right twice, down")
            << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down} << 65 << "65 ($41): A";
    }
    void arrowsMoveAndTheLineBelowFollows() {
        QFETCH(QList<int>, keys);
        QFETCH(int, code);
        QFETCH(QString, info);
        Chart chart;
        QVERIFY(chart.show());
        for (int key : keys) QTest::keyClick(chart.grid(), Qt::Key(key));
        QCOMPARE(chart.window->SelectedCode(), code);
        QVERIFY(chart.grid()->selectionModel()->isSelected(chart.cell(code)));
        QCOMPARE(chart.info(), info);
    }

    void enterAndReturnPickTheCurrentCode_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterAndReturnPickTheCurrentCode() {
        QFETCH(int, key);
        Chart chart;
        QVERIFY(chart.show());
        QSignalSpy picks(chart.window.get(), &TfrmCharacterRom::CodePicked);
        chart.window->SelectCode(231);
        QTest::keyClick(chart.grid(), Qt::Key(key));
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.at(0).at(0).toInt(), 231);
    }

    void whatCanBePicked_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("picked");
        QTest::newRow("A00 65") << RomCode::A00 << 65 << true;
        QTest::newRow("A00 space") << RomCode::A00 << 32 << true;
        QTest::newRow("A00 16: no glyph") << RomCode::A00 << 16 << false;
        QTest::newRow("A00 31: no glyph") << RomCode::A00 << 31 << false;
        QTest::newRow("A02 16") << RomCode::A02 << 16 << true;
        QTest::newRow("CGRAM 0") << RomCode::A00 << 0 << true;
        QTest::newRow("CGRAM 15") << RomCode::A02 << 15 << true;
    }
    void whatCanBePicked() {
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QFETCH(bool, picked);
        Chart chart(rom);
        QVERIFY(chart.show());
        QSignalSpy picks(chart.window.get(), &TfrmCharacterRom::CodePicked);
        chart.window->SelectCode(code);
        QTest::keyClick(chart.grid(), Qt::Key_Return);
        QCOMPARE(picks.count(), picked ? 1 : 0);
    }

    void doubleClickPicksTheCellUnderTheMouse() {
        Chart chart;
        QVERIFY(chart.show());
        QSignalSpy picks(chart.window.get(), &TfrmCharacterRom::CodePicked);
        QWidget* viewport = chart.grid()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, chart.centre(0x41));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, chart.centre(0x41));
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.at(0).at(0).toInt(), 65);
        QCOMPARE(chart.window->SelectedCode(), 65);
    }

    void aSingleClickSelectsWithoutPicking() {
        Chart chart;
        QVERIFY(chart.show());
        QSignalSpy picks(chart.window.get(), &TfrmCharacterRom::CodePicked);
        QTest::mouseClick(chart.grid()->viewport(), Qt::LeftButton, {}, chart.centre(0xE7));
        QCOMPARE(chart.window->SelectedCode(), 231);
        QCOMPARE(chart.info(), QStringLiteral("231 ($E7): g with descender"));
        QCOMPARE(picks.count(), 0);
    }

    void hoverShowsTheCodeUnderTheMouseUntilItLeaves() {
        Chart chart;
        QVERIFY(chart.show());
        QWidget* viewport = chart.grid()->viewport();
        QTest::mouseMove(viewport, chart.centre(0x5C));
        QTRY_COMPARE(chart.info(), QStringLiteral("92 ($5C): Yen sign"));
        QCOMPARE(chart.window->SelectedCode(), 32);  // hovering selects nothing
        QTest::mouseMove(viewport, chart.centre(0xFF));
        QTRY_COMPARE(chart.info(), QStringLiteral("255 ($FF): full block"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(viewport, &leave);
        QCOMPARE(chart.info(), QStringLiteral("32 ($20): space"));
    }

    void findSelectsTheCodeTyped_data() {
        const QString kHelp = QString::fromUtf8(
            "Type a code from 0 to 255 (65, $41 or 0x41) or a character (A, \u00E4)");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");  // what is selected afterwards
        QTest::addColumn<QString>("info");
        QTest::newRow("decimal") << "65" << 65 << "65 ($41): A";
        QTest::newRow("$ hexadecimal") << "$41" << 65 << "65 ($41): A";
        QTest::newRow("0x hexadecimal") << "0x41" << 65 << "65 ($41): A";
        QTest::newRow("lower-case hexadecimal") << "0xe7" << 231 << "231 ($E7): g with descender";
        QTest::newRow("blanks around") << "  200 " << 200 << "200 ($C8): katakana ne";
        QTest::newRow("CGRAM code") << "$0" << 0 << "0 ($00): user-defined";
        QTest::newRow("above 255") << "256" << 25 << kHelp;
        QTest::newRow("not a code") << "$G" << 32 << kHelp;
        QTest::newRow("a character") << "A" << 65 << "65 ($41): A";
        QTest::newRow("a with diaeresis") << "ä" << 0xE1 << "225 ($E1): a with diaeresis";
        QTest::newRow("omega") << "Ω" << 0xF4 << "244 ($F4): capital omega";
        QTest::newRow("a look-alike: Greek mu") << "μ" << 0xE4 << "228 ($E4): mu";
        QTest::newRow("no glyph shows it") << "Ж" << 32 << "No glyph of A00 shows Ж (U+0416)";
        QTest::newRow("a digit is a code") << "7" << 7 << "7 ($07): user-defined";
    }
    void findSelectsTheCodeTyped() {
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, info);
        Chart chart;
        QVERIFY(chart.show());
        typeText(chart.window->edtFind, typed);
        QCOMPARE(chart.window->SelectedCode(), code);
        QCOMPARE(chart.info(), info);
        QVERIFY(chart.grid()->viewport()->rect().contains(chart.centre(code)));  // scrolled to
    }

    // A character is looked up in the ROM on show: the same text, another code.
    void findTakesTheCharacterOfTheRomOnShow_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");
        QTest::newRow("FT10 zhe") << RomCode::FT10 << QString::fromUtf8("Ж") << 163;
        QTest::newRow("FT01 backslash") << RomCode::FT01 << "\\" << 218;
        QTest::newRow("A02 a with diaeresis") << RomCode::A02 << QString::fromUtf8("ä") << 0xE4;
        QTest::newRow("FT11 omega") << RomCode::FT11 << QString::fromUtf8("Ω") << 222;
        QTest::newRow("FT00 Hebrew alef") << RomCode::FT00 << QString::fromUtf8("א") << 16;
    }
    void findTakesTheCharacterOfTheRomOnShow() {
        QFETCH(RomCode, rom);
        QFETCH(QString, typed);
        QFETCH(int, code);
        Chart chart(rom);
        QVERIFY(chart.show());
        typeText(chart.window->edtFind, typed);
        QCOMPARE(chart.window->SelectedCode(), code);
        QSignalSpy picks(chart.window.get(), &TfrmCharacterRom::CodePicked);
        QTest::keyClick(chart.window->edtFind, Qt::Key_Return);
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.at(0).at(0).toInt(), code);
    }

    void clearingFindShowsTheSelectionAgain() {
        Chart chart;
        QVERIFY(chart.show());
        QTest::keyClicks(chart.window->edtFind, "$4");
        QTest::keyClick(chart.window->edtFind, Qt::Key_Backspace);
        QCOMPARE(chart.window->SelectedCode(), 4);
        QTest::keyClick(chart.window->edtFind, Qt::Key_Backspace);
        QCOMPARE(chart.info(), QStringLiteral("4 ($04): user-defined"));
    }

    void enterInFindPicksTheCode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("picked");  // -1: nothing
        QTest::newRow("$E7") << "$E7" << 231;
        QTest::newRow("65") << "65" << 65;
        QTest::newRow("a character") << "A" << 65;
        QTest::newRow("no glyph shows it") << "Ж" << -1;
        QTest::newRow("not a code") << "AB" << -1;
        QTest::newRow("above 255") << "300" << -1;
        QTest::newRow("no glyph in A00") << "20" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void enterInFindPicksTheCode() {
        QFETCH(QString, typed);
        QFETCH(int, picked);
        Chart chart;
        QVERIFY(chart.show());
        QSignalSpy picks(chart.window.get(), &TfrmCharacterRom::CodePicked);
        typeText(chart.window->edtFind, typed);
        QTest::keyClick(chart.window->edtFind, Qt::Key_Return);
        QCOMPARE(picks.count(), picked < 0 ? 0 : 1);
        if (picked >= 0) QCOMPARE(picks.at(0).at(0).toInt(), picked);
    }

    void typingOnTheGridGoesToFind() {
        Chart chart;
        QVERIFY(chart.show());
        chart.window->activateWindow();
        chart.grid()->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(chart.window.get()));
        QTest::keyClick(chart.grid(), '$');
        QTest::keyClicks(QApplication::focusWidget(), "E7");
        QCOMPARE(QApplication::focusWidget(), chart.window->edtFind);
        QCOMPARE(chart.window->edtFind->text(), QStringLiteral("$E7"));
        QCOMPARE(chart.window->SelectedCode(), 231);
    }

    void theRomBoxSwitchesTheProgramsChoice() {
        Chart chart;
        QVERIFY(chart.show());
        QSignalSpy changes(&chart.choice, &RomChoice::RomChanged);
        chart.window->SelectCode(92);
        QComboBox* box = chart.window->cboRomCode;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), QStringLiteral("A02 (European)"));
        QCOMPARE(chart.choice.Rom(), RomCode::A02);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(chart.stored(), QVariant(QStringLiteral("A02")));
        QCOMPARE(chart.info(), QStringLiteral("92 ($5C): backslash"));
        QCOMPARE(chart.accessibleName(92), QStringLiteral("92 backslash"));
        QCOMPARE(chart.picture(92), chart.expectedPicture(RomCode::A02, 92));
        QCOMPARE(chart.window->SelectedCode(), 92);  // the place is kept

        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(chart.choice.Rom(), RomCode::A00);
        QCOMPARE(chart.stored(), QVariant(QStringLiteral("A00")));
        QCOMPARE(chart.info(), QStringLiteral("92 ($5C): Yen sign"));
    }

    // Each ROM the box offers is the one the chart then draws and names.
    void theRomBoxOffersEveryRom_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("info");
        QTest::newRow("A00") << "A00 (Japanese)" << RomCode::A00 << 92 << "92 ($5C): Yen sign";
        QTest::newRow("A02") << "A02 (European)" << RomCode::A02 << 92 << "92 ($5C): backslash";
        QTest::newRow("FT00") << "FT00 (OLED, English-Japanese)" << RomCode::FT00 << 16
                              << "16 ($10): Hebrew letter alef";
        QTest::newRow("FT01") << "FT01 (OLED, Western European I)" << RomCode::FT01 << 196
                              << "196 ($C4): c with cedilla";
        QTest::newRow("FT10") << "FT10 (OLED, English-Russian)" << RomCode::FT10 << 163
                              << "163 ($A3): Cyrillic capital letter zhe";
        QTest::newRow("FT11") << "FT11 (OLED, Western European II)" << RomCode::FT11 << 214
                              << "214 ($D6): capital theta";
    }
    void theRomBoxOffersEveryRom() {
        QFETCH(QString, item);
        QFETCH(RomCode, rom);
        QFETCH(int, code);
        QFETCH(QString, info);
        Chart chart(rom == RomCode::A00 ? RomCode::A02 : RomCode::A00);
        QComboBox* box = chart.window->cboRomCode;
        QCOMPARE(box->count(), int(std::size(kRomCodes)));
        box->setCurrentIndex(box->findText(item));
        QCOMPARE(chart.choice.Rom(), rom);
        QCOMPARE(chart.stored(), QVariant(QString::fromLatin1(RomCodeText(rom))));
        chart.window->SelectCode(code);
        QCOMPARE(chart.info(), info);
        QCOMPARE(chart.picture(code), chart.expectedPicture(rom, code));
    }

    void theRomBoxFollowsAChoiceMadeElsewhere() {
        Chart chart;
        chart.choice.SetRom(RomCode::A02);
        QCOMPARE(chart.window->cboRomCode->currentText(), QStringLiteral("A02 (European)"));
        QCOMPARE(chart.accessibleName(126), QStringLiteral("126 tilde"));
    }

    void theWindowOpensWithTheStoredChoice_data() {
        QTest::addColumn<QString>("line");  // the value's line in the Main key; empty: none
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing") << ""
                                 << "A00 (Japanese)";
        QTest::newRow("A02") << "\"ROM Code\"=\"A02\""
                             << "A02 (European)";
        QTest::newRow("mistyped") << "\"ROM Code\"=dword:00000001"
                                  << "A00 (Japanese)";
        QTest::newRow("unknown") << "\"ROM Code\"=\"B01\""
                                 << "A00 (Japanese)";
        QTest::newRow("FT10") << "\"ROM Code\"=\"FT10\""
                              << "FT10 (OLED, English-Russian)";
    }
    void theWindowOpensWithTheStoredChoice() {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        ScratchSettings scratch;
        scratch.writeMainKey(line.isEmpty() ? QStringList{} : QStringList{line});
        RomChoice choice(&scratch.store);
        choice.Load();
        TfrmCharacterRom window(nullptr, &choice);
        QCOMPARE(window.cboRomCode->currentText(), shown);
        QCOMPARE(window.grdRom->ChartModel()->Rom(), choice.Rom());
    }

    void cgramCodesShowTheSetsCharacters_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("slot");
        QTest::newRow("5 x 7: 3 shows slot 3") << RomCode::A00 << FontMode::Font5x7 << 3 << 3;
        QTest::newRow("5 x 7: 11 shows slot 3") << RomCode::A02 << FontMode::Font5x7 << 11 << 3;
        QTest::newRow("5 x 10: 3 shows slot 1") << RomCode::A00 << FontMode::Font5x10 << 3 << 1;
        QTest::newRow("5 x 10: 9 shows slot 0") << RomCode::A02 << FontMode::Font5x10 << 9 << 0;
    }
    void cgramCodesShowTheSetsCharacters() {
        QFETCH(RomCode, rom);
        QFETCH(FontMode, mode);
        QFETCH(int, code);
        QFETCH(int, slot);
        Chart chart(rom);
        const TCharacterSet set = numberedSet(mode);
        SetDocument doc;
        doc.Load(set, QString());
        chart.window->ShowCgramOf(&doc);
        QCOMPARE(chart.accessibleName(code), QStringLiteral("%1 slot %2").arg(code).arg(slot));
        chart.window->SelectCode(code);
        QCOMPARE(chart.info(), QString::fromStdString(core::CodeNumbersText(code)) +
                                   QStringLiteral(": slot %1").arg(slot));
        // The slot's rows of its own mode: in 5 x 7 mode rows 8 to 10 stay dark.
        TCharPattern shown = set.patterns[slot];
        for (int row = LastRow(mode) + 1; row < kPatternRows; ++row) shown[row] = 0;
        QCOMPARE(chart.picture(code),
                 core::RenderCharacter(shown, chart.model()->PictureMode(), core::Backlight::Green,
                                       chart.model()->Scale()));
    }

    void a5x10SetMakesTheA02PicturesTall() {
        Chart chart(RomCode::A02);
        QCOMPARE(chart.model()->PictureMode(), FontMode::Font5x7);
        const int shortHeight = chart.picture(65).height();
        SetDocument doc;
        doc.Load(numberedSet(FontMode::Font5x10), QString());
        chart.window->ShowCgramOf(&doc);
        QCOMPARE(chart.model()->PictureMode(), FontMode::Font5x10);
        QVERIFY(chart.picture(65).height() > shortHeight);
        QCOMPARE(chart.picture(65), chart.expectedPicture(RomCode::A02, 65));
    }

    void withoutASetCgramCodesAreMarkedNotBlank() {
        Chart chart;
        SetDocument doc;
        doc.Load(numberedSet(FontMode::Font5x7), QString());
        chart.window->ShowCgramOf(&doc);
        chart.window->ShowCgramOf(nullptr);
        QCOMPARE(chart.accessibleName(8), QStringLiteral("8 user-defined"));
        const QImage blank = chart.expectedPicture(RomCode::A00, 32);
        QCOMPARE(chart.picture(8).size(), blank.size());
        QVERIFY(chart.picture(8) != blank);  // hatched, never taken for a space
    }

    void aSetEditRepaintsOnlyTheCgramCodes() {
        Chart chart;
        QSignalSpy changed(chart.model(), &QAbstractItemModel::dataChanged);
        SetDocument doc;
        doc.Load(numberedSet(FontMode::Font5x7), QString());
        chart.window->ShowCgramOf(&doc);
        changed.clear();
        doc.Slot(2)->ToggleDot(0, 4);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), chart.cell(0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), chart.cell(15));
    }

    void picturesGrowWithTheWindow() {
        Chart chart;
        chart.window->resize(300, 300);
        chart.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.window.get()));
        QCOMPARE(chart.model()->Scale(), RomChartView::kMinScale);
        chart.window->resize(1600, 2400);
        QTRY_VERIFY(chart.model()->Scale() > RomChartView::kMinScale);
        QCOMPARE(chart.picture(65), chart.expectedPicture(RomCode::A00, 65));
        QCOMPARE(chart.grid()->visualRect(chart.cell(65)).size(),
                 chart.grid()->CellSize(chart.model()->Scale()));
    }

    void escapeClosesTheWindow() {
        Chart chart;
        QVERIFY(chart.show());
        QTest::keyClick(chart.grid(), Qt::Key_Escape);
        QVERIFY(!chart.window->isVisible());
    }
};

QTEST_MAIN(CharacterRomWindowTest)
#include "test_character_rom_window.moc"

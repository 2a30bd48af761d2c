// The program's ROM choice in the main window: the preview's up-downs and outer glyphs, Load
// Character, and the Character ROM window opened from the Edit menu, whose picks load a
// glyph into the editor as Load Character does, or type its code into the Character Set's
// display text while that has the focus.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "DocumentManager.h"
#include "RomChartModel.h"
#include "RomChartView.h"
#include "RomChoice.h"
#include "SetDocument.h"
#include "TestMain.h"
#include "WindowHarness.h"
#include "uCharacterRom.h"
#include "uCharacterSet.h"

Q_DECLARE_METATYPE(RomCode)
Q_DECLARE_METATYPE(FontMode)

namespace {

const TCharacterSet kNumberedSet = [] {
    TCharacterSet set;
    for (int slot = 0; slot < kSetSlots; ++slot)
        for (int row = 0; row < 8; ++row)
            set.patterns[slot][row] = static_cast<std::uint8_t>((slot + 1) * (row + 5) & 0x1F);
    return set;
}();

// Once the window system has made it active, the application follows a little later.
bool activated(QWidget* window) {
    return QTest::qWaitForWindowActive(window) &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// The program's windows with the ROM chosen before they are built, as a stored choice is.
struct Editor {
    explicit Editor(RomCode rom) : chosen((RomChoice::Current().SetRom(rom), rom)) {}
    RomCode chosen;
    WindowHarness h;

    platform::TUpDown* updn(const QString& name) const {
        return h.find<platform::TUpDown>(name.toLatin1().constData());
    }
    // Empty when the preview's slot shows rows 0 to 7 of glyph (5 x 7 mode), else the first
    // dot that differs.
    QString slotDisagreesWith(int slot, const TCharPattern& glyph) const {
        for (int row = 0; row < 11; ++row)
            for (int bit = 4; bit >= 0; --bit) {
                const bool lit = row < 8 && uBitWise::TestBit(glyph[row], bit);
                if (h.previewDot(slot, row, bit) != int(lit))
                    return QStringLiteral("slot %1 row %2 bit %3").arg(slot).arg(row).arg(bit);
            }
        return {};
    }
    TfrmCharacterRom* openChart() const {
        h.trigger("mnuEditCharRom");
        return h.w->CharacterRomWindow();
    }
    // The chart open, shown and active, with the grid's focus on code.
    TfrmCharacterRom* chartAt(int code) const {
        TfrmCharacterRom* chart = openChart();
        if (!activated(chart)) qFatal("the chart did not become active");
        chart->SelectCode(code);
        chart->grdRom->setFocus();
        return chart;
    }
    void pickWithEnter(int code) const { QTest::keyClick(chartAt(code)->grdRom, Qt::Key_Return); }
    QString undoText() const { return h.find<QAction>("mnuEditUndo")->text(); }
};

// A stand-in for the Character Set window: a display text and a button beside it.
struct SetWindow {
    explicit SetWindow(bool plain) {
        text = plain ? static_cast<QWidget*>(new QPlainTextEdit(&window))
                     : static_cast<QWidget*>(new QLineEdit(&window));
        text->setAccessibleName(QStringLiteral("Display text"));
        button = new QPushButton(QStringLiteral("Slot 0"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(text);
        layout->addWidget(button);
    }
    QWidget window;
    QWidget* text;
    QPushButton* button;

    QString shown() const {
        if (auto* line = qobject_cast<QLineEdit*>(text)) return line->text();
        return static_cast<QPlainTextEdit*>(text)->toPlainText();
    }
    // The user clicks into the window and onto one of its controls.
    bool focus(QWidget* control) {
        window.show();
        window.activateWindow();
        if (!activated(&window)) return false;
        control->setFocus(Qt::MouseFocusReason);
        return QApplication::focusWidget() == control;
    }
};

}  // namespace

class RomInEditorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { RomChoice::Current().SetRom(RomCode::A00); }

    // --- the preview ---

    void previewUpDownsCoverTheRomsCodes_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<QString>("updn");
        QTest::addColumn<QList<int>>("steps");  // +1 the up arrow, -1 the down arrow
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        const QList<int> down17(17, -1);
        QTest::newRow("A00: 32 down wraps to 255")
            << RomCode::A00 << "updnLead" << QList<int>{-1} << 255 << "Lead #: 255";
        QTest::newRow("A00: 255 up wraps to 32")
            << RomCode::A00 << "updnFollow" << QList<int>{-1, 1} << 32 << "Follow #: 32";
        QTest::newRow("A02: below 32")
            << RomCode::A02 << "updnLead" << QList<int>{-1, -1} << 30 << "Lead #: 30";
        QTest::newRow("A02: down to 16")
            << RomCode::A02 << "updnFollow" << QList<int>(16, -1) << 16 << "Follow #: 16";
        QTest::newRow("A02: 16 down wraps to 255")
            << RomCode::A02 << "updnLead" << down17 << 255 << "Lead #: 255";
        QTest::newRow("A02: 255 up wraps to 16")
            << RomCode::A02 << "updnFollow" << down17 + QList<int>{1} << 16 << "Follow #: 16";
        QTest::newRow("FT00: down to Hebrew alef at 16")
            << RomCode::FT00 << "updnLead" << QList<int>(16, -1) << 16 << "Lead #: 16";
        QTest::newRow("FT10: 16 down wraps to 255")
            << RomCode::FT10 << "updnFollow" << down17 << 255 << "Follow #: 255";
    }
    void previewUpDownsCoverTheRomsCodes() {
        QFETCH(RomCode, rom);
        QFETCH(QString, updn);
        QFETCH(QList<int>, steps);
        QFETCH(int, code);
        QFETCH(QString, label);
        Editor e(rom);
        platform::TUpDown* control = e.updn(updn);
        QCOMPARE(control->minimum(), rom == RomCode::A00 ? 32 : 16);
        QCOMPARE(control->maximum(), 255);
        QCOMPARE(control->Position(), 32);
        for (int step : steps) (step > 0 ? control->UpButton() : control->DownButton())->click();
        QCOMPARE(control->Position(), code);
        const bool lead = updn == QLatin1String("updnLead");
        QCOMPARE(e.h.find<QLabel>(lead ? "lblLeadChar" : "lblFollowChar")->text(), label);
        QCOMPARE(e.slotDisagreesWith(lead ? 0 : 2, RomGlyph(rom, code)), QString());
    }

    // The ROM box of the chart switches the outer glyphs at once; the character, its
    // history and its modified mark stay as they were.
    void switchingTheRomRedrawsTheOuterGlyphs() {
        Editor e(RomCode::A00);
        for (int i = 0; i < 60; ++i) e.updn("updnLead")->UpButton()->click();    // 92
        for (int i = 0; i < 94; ++i) e.updn("updnFollow")->UpButton()->click();  // 126
        e.h.clickCell(7);
        const TCharPattern edited = e.h.pattern();
        QCOMPARE(RomGlyph(RomCode::A00, 92) == RomGlyph(RomCode::A02, 92), false);
        QCOMPARE(RomGlyph(RomCode::A00, 126) == RomGlyph(RomCode::A02, 126), false);

        QComboBox* box = e.openChart()->cboRomCode;
        for (RomCode rom : {RomCode::A02, RomCode::A00}) {
            box->setCurrentIndex(box->findData(static_cast<int>(rom)));
            QCOMPARE(RomChoice::Current().Rom(), rom);
            QCOMPARE(e.slotDisagreesWith(0, RomGlyph(rom, 92)), QString());
            QCOMPARE(e.slotDisagreesWith(2, RomGlyph(rom, 126)), QString());
            QCOMPARE(e.h.find<QLabel>("lblLeadChar")->text(), QStringLiteral("Lead #: 92"));
            QCOMPARE(e.h.find<QLabel>("lblFollowChar")->text(), QStringLiteral("Follow #: 126"));
            QCOMPARE(e.h.disagreementWith(edited), QString());
            QCOMPARE(e.h.doc()->History()->count(), 1);
        }
    }

    // A02's 16 to 31 are no A00 codes: the up-down moves to A00's first.
    void aCodeTheNewRomLacksMovesToItsFirst() {
        Editor e(RomCode::A02);
        for (int i = 0; i < 12; ++i) e.updn("updnLead")->DownButton()->click();  // 20
        RomChoice::Current().SetRom(RomCode::A00);
        QCOMPARE(e.updn("updnLead")->minimum(), 32);
        QCOMPARE(e.updn("updnLead")->Position(), 32);
        QCOMPARE(e.h.find<QLabel>("lblLeadChar")->text(), QStringLiteral("Lead #: 32"));
        QCOMPARE(e.slotDisagreesWith(0, TCharPattern{}), QString());
        e.updn("updnLead")->DownButton()->click();
        QCOMPARE(e.updn("updnLead")->Position(), 255);
    }

    // --- Load Character ---

    void loadCharacterLoadsFromTheChosenRom_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("code");
        QTest::newRow("A02 backslash") << RomCode::A02 << false << 92;
        QTest::newRow("A02 16, before A00's first") << RomCode::A02 << false << 16;
        QTest::newRow("A02 extended 128") << RomCode::A02 << true << 128;
        QTest::newRow("A02 extended 200") << RomCode::A02 << true << 200;
        QTest::newRow("A00 yen") << RomCode::A00 << false << 92;
        QTest::newRow("FT01 extended 255, a 5 x 10 block") << RomCode::FT01 << true << 255;
        QTest::newRow("FT10 extended 163, Cyrillic zhe") << RomCode::FT10 << true << 163;
    }
    void loadCharacterLoadsFromTheChosenRom() {
        QFETCH(RomCode, rom);
        QFETCH(bool, extended);
        QFETCH(int, code);
        Editor e(rom);
        QVERIFY(e.h.loadChar([&](TfrmLoadChar& d) {
            (extended ? d.rbExtendedSet : d.rbStandardSet)->click();
            while (d.updnChar->Position() != code) d.updnChar->Step(platform::UDBtnType::btNext);
            WindowHarness::pressOk(d);
        }));
        QCOMPARE(e.h.disagreementWith(RomGlyph(rom, code)), QString());
        QCOMPARE(e.undoText(), QStringLiteral("&Undo Load Character"));
    }

    // --- the Character ROM window ---

    // Built on first use only, as a window of its own; opening it again shows the same one.
    void theEditMenuOpensOneChart() {
        Editor e(RomCode::A00);
        QVERIFY(!e.h.w->CharacterRomWindow());
        QVERIFY(!e.h.w->findChild<TfrmCharacterRom*>());
        TfrmCharacterRom* chart = e.openChart();
        QVERIFY(chart);
        QVERIFY(chart->isWindow());
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->windowTitle(), QStringLiteral("Character ROM"));
        QVERIFY(QTest::qWaitForWindowActive(chart));
        chart->close();
        QVERIFY(!chart->isVisible());
        QCOMPARE(e.openChart(), chart);
        QVERIFY(chart->isVisible());
        QCOMPARE(e.h.w->findChildren<TfrmCharacterRom*>().size(), 1);
    }

    void aPickLoadsTheGlyphAsOneStep_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("code");
        QTest::newRow("A00, arrows and Enter") << RomCode::A00 << "keys" << 0x41;
        QTest::newRow("A00, double-click") << RomCode::A00 << "double-click" << 0xE7;
        QTest::newRow("A00, the find field") << RomCode::A00 << "find" << 0xFF;
        QTest::newRow("A02, arrows and Enter") << RomCode::A02 << "keys" << 0x5C;
        QTest::newRow("A02, double-click") << RomCode::A02 << "double-click" << 0x10;
        QTest::newRow("A02, the find field") << RomCode::A02 << "find" << 0xC1;
    }
    void aPickLoadsTheGlyphAsOneStep() {
        QFETCH(RomCode, rom);
        QFETCH(QString, how);
        QFETCH(int, code);
        Editor e(rom);
        QVERIFY(e.h.show());
        TfrmCharacterRom* chart = e.chartAt(32);
        if (how == QLatin1String("keys")) {
            // From 32: the column is the high digit, the row the low one.
            for (int i = 32 / 16; i < code / 16; ++i) QTest::keyClick(chart->grdRom, Qt::Key_Right);
            for (int i = code / 16; i < 32 / 16; ++i) QTest::keyClick(chart->grdRom, Qt::Key_Left);
            for (int i = 0; i < code % 16; ++i) QTest::keyClick(chart->grdRom, Qt::Key_Down);
            QCOMPARE(chart->SelectedCode(), code);
            QTest::keyClick(chart->grdRom, Qt::Key_Enter);
        } else if (how == QLatin1String("double-click")) {
            const QModelIndex cell = chart->grdRom->ChartModel()->IndexOf(code);
            chart->grdRom->scrollTo(cell);
            QTest::mouseDClick(chart->grdRom->viewport(), Qt::LeftButton, {},
                               chart->grdRom->visualRect(cell).center());
        } else {
            QTest::keyClicks(chart->edtFind, QStringLiteral("0x%1").arg(code, 0, 16));
            QTest::keyClick(chart->edtFind, Qt::Key_Return);
        }
        QCOMPARE(e.h.disagreementWith(RomGlyph(rom, code)), QString());
        QVERIFY(e.h.modified());
        QVERIFY(e.h.saveEnabled());
        QCOMPARE(e.h.doc()->History()->count(), 1);
        QCOMPARE(e.undoText(), QStringLiteral("&Undo Load Character"));
        QVERIFY(e.h.prompts.boxes.isEmpty());
        e.h.trigger("mnuEditUndo");
        QCOMPARE(e.h.disagreementWith(TCharPattern{}), QString());
        QVERIFY(!e.h.modified());
    }

    // A pick in 5 x 7 mode keeps the mode and loads every row, as Load Character does.
    void aPickKeepsTheFontMode() {
        Editor e(RomCode::A00);
        e.h.trigger("mnuEditFill");
        e.h.prompts.boxAnswers = {platform::IDNO};
        e.pickWithEnter(231);
        QCOMPARE(e.h.pattern(), RomGlyph(RomCode::A00, 231));
        QVERIFY(!e.h.is5x10());
    }

    // The same "Save changes to NAME?" as before Load Character, with the same outcomes.
    void aPickAsksBeforeReplacingUnsavedChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveAs");  // the save dialog answers a file, else Cancel
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("saved");
        QTest::newRow("No: loads, nothing saved") << int(platform::IDNO) << false << true << false;
        QTest::newRow("Cancel: nothing changes")
            << int(platform::IDCANCEL) << false << false << false;
        QTest::newRow("Yes and a file: saved, then loaded")
            << int(platform::IDYES) << true << true << true;
        QTest::newRow("Yes, save cancelled: the edits are kept")
            << int(platform::IDYES) << false << false << false;
    }
    void aPickAsksBeforeReplacingUnsavedChanges() {
        QFETCH(int, answer);
        QFETCH(bool, saveAs);
        QFETCH(bool, loaded);
        QFETCH(bool, saved);
        Editor e(RomCode::A02);
        e.h.clickCell(0);
        const TCharPattern drawn = e.h.pattern();
        e.h.prompts.boxAnswers = {answer};
        const QString file = e.h.path(QStringLiteral("drawn.LCD"));
        e.h.prompts.fileAnswers = {saveAs ? std::optional<QString>(file) : std::nullopt};
        e.pickWithEnter(0xC1);
        QCOMPARE(e.h.prompts.boxes.size(), 1);
        QCOMPARE(e.h.prompts.boxes[0].text, QStringLiteral("Save changes to Untitled.LCD?"));
        QCOMPARE(e.h.pattern(), loaded ? RomGlyph(RomCode::A02, 0xC1) : drawn);
        QCOMPARE(QFile::exists(file), saved);
        if (saved) QCOMPARE(readBytes(file).left(11), patternBytes(drawn));
        QVERIFY(e.h.modified());
        QCOMPARE(e.h.doc()->History()->count(), loaded ? 2 : 1);
    }

    // CGRAM codes load the open set's character the code shows, into the slot on show, as one
    // step of that slot (nothing asked); without a set they mean nothing here: no prompt, no
    // change.
    void cgramCodesLoadTheOpenSetsCharacters_data() {
        QTest::addColumn<bool>("withSet");
        QTest::addColumn<bool>("setFirst");  // opened before the chart was built
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("slot");  // -1: nothing loaded
        QTest::newRow("no set") << false << false << FontMode::Font5x7 << 3 << -1;
        QTest::newRow("5 x 7: 9 shows slot 1") << true << true << FontMode::Font5x7 << 9 << 1;
        QTest::newRow("5 x 7: 0 shows slot 0") << true << false << FontMode::Font5x7 << 0 << 0;
        QTest::newRow("5 x 10: 3 shows slot 1") << true << false << FontMode::Font5x10 << 3 << 1;
        QTest::newRow("5 x 10: 14 shows slot 3") << true << true << FontMode::Font5x10 << 14 << 3;
    }
    void cgramCodesLoadTheOpenSetsCharacters() {
        QFETCH(bool, withSet);
        QFETCH(bool, setFirst);
        QFETCH(FontMode, mode);
        QFETCH(int, code);
        QFETCH(int, slot);
        Editor e(RomCode::A00);
        TCharacterSet set = kNumberedSet;
        set.mode = mode;
        SetDocument* open = nullptr;
        auto openSet = [&] {
            e.h.trigger("mnuEditCharSet");
            open = static_cast<SetDocument*>(e.h.w->Documents()->Find(SetDocument::kKind));
            open->Load(set, QString());
        };
        if (withSet && setFirst) openSet();
        TfrmCharacterRom* chart = e.openChart();
        if (withSet && !setFirst) openSet();
        QCOMPARE(chart->grdRom->ChartModel()->Kind(code),
                 withSet ? RomChartModel::CellKind::Slot : RomChartModel::CellKind::UserDefined);
        e.h.clickCell(1);
        const TCharPattern drawn = e.h.pattern();
        const TCharPattern expected = slot < 0 ? drawn : open->Value().patterns[slot];
        e.pickWithEnter(code);
        QCOMPARE(e.h.pattern(), expected);
        QVERIFY(e.h.prompts.boxes.isEmpty());

        // The set window closes: the codes are user-defined again.
        if (!open) return;
        e.h.prompts.boxAnswers = {platform::IDNO};
        QVERIFY(e.h.w->CharacterSetWindow()->close());
        QCOMPARE(chart->grdRom->ChartModel()->Kind(code), RomChartModel::CellKind::UserDefined);
    }

    // --- into the Character Set's display text ---

    void aPickTypesIntoTheDisplayTextWhileItHasTheFocus_data() {
        QTest::addColumn<bool>("plain");
        QTest::newRow("one-line text") << false;
        QTest::newRow("text of several lines") << true;
    }
    void aPickTypesIntoTheDisplayTextWhileItHasTheFocus() {
        QFETCH(bool, plain);
        Editor e(RomCode::A02);
        QVERIFY(e.h.show());
        e.h.clickCell(2);  // unsaved: a load would ask
        const TCharPattern drawn = e.h.pattern();
        SetWindow set(plain);
        e.h.w->SetDisplayTextTarget(set.text);
        QVERIFY(set.focus(set.text));
        QTest::keyClicks(set.text, QStringLiteral("Hi"));

        e.pickWithEnter(0x41);
        e.pickWithEnter(0x0F);
        QCOMPARE(set.shown(), QStringLiteral("Hi\\x41\\x0F"));
        QCOMPARE(e.h.pattern(), drawn);
        QVERIFY(e.h.prompts.boxes.isEmpty());

        // Another control of the set window has the focus: the pick loads the editor.
        QVERIFY(set.focus(set.button));
        e.h.prompts.boxAnswers = {platform::IDNO, platform::IDNO};
        e.pickWithEnter(0x42);
        QCOMPARE(e.h.pattern(), RomGlyph(RomCode::A02, 0x42));
        QCOMPARE(set.shown(), QStringLiteral("Hi\\x41\\x0F"));

        // The display text has its window's focus, but the main window was active last.
        QVERIFY(set.focus(set.text));
        QVERIFY(e.h.show());
        e.pickWithEnter(0x43);
        QCOMPARE(e.h.pattern(), RomGlyph(RomCode::A02, 0x43));
        QCOMPARE(set.shown(), QStringLiteral("Hi\\x41\\x0F"));
    }

    // The set window closed or gone: picks load the editor again.
    void aPickLoadsOnceTheDisplayTextIsGone() {
        Editor e(RomCode::A00);
        QVERIFY(e.h.show());
        auto set = std::make_unique<SetWindow>(false);
        e.h.w->SetDisplayTextTarget(set->text);
        QVERIFY(set->focus(set->text));
        set->window.hide();
        e.pickWithEnter(0x41);
        QCOMPARE(e.h.pattern(), RomGlyph(RomCode::A00, 0x41));
        QCOMPARE(set->shown(), QString());

        QVERIFY(set->focus(set->text));
        set.reset();
        e.h.prompts.boxAnswers = {platform::IDNO};
        e.pickWithEnter(0x42);
        QCOMPARE(e.h.pattern(), RomGlyph(RomCode::A00, 0x42));
    }
};

CELVORA_PROGRAM_TEST_MAIN(RomInEditorTest)
#include "test_rom_in_editor.moc"

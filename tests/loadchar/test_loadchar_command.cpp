// Load Character from the main window: the prompt, the dialog's place, and what a
// loaded glyph does to the edited character, the grid, the labels and the preview.
#include "SourceText.h"
#include "TestMain.h"
#include "WindowHarness.h"
#include "uLCDmap.h"

namespace {

void pick(TfrmLoadChar& dialog, int code) {
    WindowHarness::pickCode(dialog, code);
    WindowHarness::pressOk(dialog);
}

}  // namespace

class LoadCharCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void firstUseLoadsTheBlankCode32AndMarksModified() {
        WindowHarness h;
        QString label;
        bool standard = false;
        QVERIFY(h.loadChar([&](TfrmLoadChar& d) {
            label = d.lblCharNum->text();
            standard = d.rbStandardSet->isChecked();
            WindowHarness::pressOk(d);
        }));
        QCOMPARE(label, QStringLiteral("Char #: 32"));
        QVERIFY(standard);
        QVERIFY(h.prompts.boxes.isEmpty());
        QCOMPARE(h.pattern(), TCharPattern{});
        QCOMPARE(h.mark(), QStringLiteral("Modified"));
        QVERIFY(h.saveEnabled());
    }

    void aLoadedGlyphReplacesAllRowsAndKeepsTheFontMode_data() {
        QTest::addColumn<bool>("tall");
        QTest::addColumn<int>("code");
        QTest::newRow("231 in 5 x 7: descender loaded, not shown") << false << 231;
        QTest::newRow("231 in 5 x 10") << true << 231;
        QTest::newRow("255 in 5 x 7") << false << 255;
        QTest::newRow("A in 5 x 10") << true << 65;
    }
    void aLoadedGlyphReplacesAllRowsAndKeepsTheFontMode() {
        QFETCH(bool, tall);
        QFETCH(int, code);
        WindowHarness h;
        if (tall) h.find<QRadioButton>("rbFont5x10")->click();
        h.trigger("mnuEditFill");  // rows 8 to 10 are replaced as well
        h.prompts.boxAnswers = {platform::IDNO};
        QVERIFY(h.loadChar([code](TfrmLoadChar& d) { pick(d, code); }));

        const TCharPattern& glyph = CharRom[code];
        QCOMPARE(h.pattern(), glyph);
        QCOMPARE(h.is5x10(), tall);
        const FontMode mode = tall ? FontMode::Font5x10 : FontMode::Font5x7;
        QCOMPARE(h.sourceLine(), QString::fromStdString(SourceLineText(glyph, mode)));
        QCOMPARE(h.mark(), QStringLiteral("Modified"));

        for (int row = 0; row < 11; ++row) {
            QCOMPARE(h.rowLabel(row)->text(), QString::fromStdString(RowValueText(glyph[row])));
            for (int bit = 0; bit < 5; ++bit) {
                const bool lit = glyph[row] >> bit & 1;
                auto* cell = h.find<platform::TShape>(
                    QByteArray("Shape" + QByteArray::number(5 * row + bit + 1)).constData());
                QCOMPARE(cell->BrushColor() == QColor(Qt::black), lit);
                QCOMPARE(!cell->isHidden(), row < 8 || tall);
                const bool shown = lit && (row < 8 || tall);
                QCOMPARE(h.previewDot(1, row, bit), int(shown));
            }
        }
    }

    void theDescenderOf231IsInRowsSevenToNine() {
        const TCharPattern& g = CharRom[231];
        QVERIFY(g[7] != 0 || g[8] != 0 || g[9] != 0);
        QCOMPARE(g[10], std::uint8_t{0});
    }

    void loadingTheSameGlyphStillMarksModified() {
        WindowHarness h;
        h.saveAs(h.path("blank.LCD"));
        QVERIFY(h.loadChar(WindowHarness::pressOk));
        QCOMPARE(h.pattern(), TCharPattern{});
        QCOMPARE(h.mark(), QStringLiteral("Modified"));
    }

    // After Yes the file is written; dismissing the dialog then leaves the character.
    void dismissingTheDialogChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("Escape, then Cancel") << "escape";
    }
    void dismissingTheDialogChangesNothing() {
        QFETCH(QString, how);
        WindowHarness h;
        h.saveAs(h.path("kept.LCD"));
        h.trigger("mnuEditFill");
        const TCharPattern filled = h.pattern();
        const QString line = h.sourceLine();
        h.prompts.boxAnswers = {platform::IDYES};
        bool escapeClosed = false;
        QVERIFY(h.loadChar([&](TfrmLoadChar& d) {
            WindowHarness::pickCode(d, 65);
            if (how == "close") {
                d.close();
                return;
            }
            if (how == "escape") {
                QTest::keyClick(d.btnOK, Qt::Key_Escape);
                escapeClosed = !d.isVisible();
                if (escapeClosed) return;  // not left hanging on a failure
            }
            WindowHarness::pressCancel(d);
        }));
        QVERIFY(!escapeClosed);  // Escape is bound to no button
        QCOMPARE(readBytes(h.path("kept.LCD")), QByteArray(11, '\x1F'));
        QCOMPARE(h.pattern(), filled);
        QCOMPARE(h.sourceLine(), line);
        QCOMPARE(h.mark(), QString());
        QVERIFY(!h.saveEnabled());
    }

    void noAtThePromptLetsTheGlyphReplaceTheEdits() {
        WindowHarness h;
        h.saveAs(h.path("old.LCD"));
        h.trigger("mnuEditFill");
        h.prompts.boxAnswers = {platform::IDNO};
        QVERIFY(h.loadChar([](TfrmLoadChar& d) { pick(d, 65); }));
        QCOMPARE(h.pattern(), CharRom[65]);
        QCOMPARE(readBytes(h.path("old.LCD")), QByteArray(11, '\0'));
        QCOMPARE(h.mark(), QStringLiteral("Modified"));
    }

    void theDialogKeepsItsSetAndCodeBetweenUses() {
        WindowHarness h;
        QVERIFY(h.loadChar([](TfrmLoadChar& d) { pick(d, 200); }));
        int code = 0;
        bool extended = false;
        QString label;
        h.prompts.boxAnswers = {platform::IDNO};
        QVERIFY(h.loadChar([&](TfrmLoadChar& d) {
            code = d.updnChar->Position();
            extended = d.rbExtendedSet->isChecked();
            label = d.lblCharNum->text();
            WindowHarness::pressCancel(d);
        }));
        QCOMPARE(code, 200);
        QVERIFY(extended);
        QCOMPARE(label, QStringLiteral("Char #: 200"));
    }

    void theDialogIsCentredOverTheMainWindow() {
        WindowHarness h;
        h.w->move(100, 60);
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        for (int use = 0; use < 2; ++use) {
            QRect dialogFrame, ownerFrame;
            QVERIFY(h.loadChar([&](TfrmLoadChar& d) {
                // Under a window manager the frame arrives a little after the first show.
                const auto framed = [&] { return d.frameGeometry() != d.geometry(); };
                const bool offscreen =
                    QGuiApplication::platformName() == QLatin1String("offscreen");
                if (!offscreen && !QTest::qWaitFor(framed, 2000)) qWarning("no window frame");
                dialogFrame = d.frameGeometry();
                ownerFrame = h.w->frameGeometry();
                WindowHarness::pressCancel(d);
            }));
            QCOMPARE(dialogFrame.topLeft(), CentredOver(ownerFrame, dialogFrame.size()));
            h.w->move(h.w->x() + 31, h.w->y() + 17);
        }
    }
};

CELVORA_PROGRAM_TEST_MAIN(LoadCharCommandTest)

#include "test_loadchar_command.moc"

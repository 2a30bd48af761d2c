// Paste Definition (Edit menu, Ctrl+Shift+V): the clipboard's text read as `celvora import`
// reads it, in every notation it knows; the character comes in as one step, marked
// modified, in the mode the tool would give it (a slot of a set keeps the set's mode, as
// the tool's --mode keeps it); text it cannot read changes nothing and shows the tool's
// own message.
#include <QClipboard>
#include <QImage>

#include "CliFixture.h"
#include "SetHarness.h"
#include "TestMain.h"

using clitest::Celvora;

namespace {

// An A with a descender-like mark in rows 8 to 10 for the 11-value notations.
const TCharPattern kA7 = Art({".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"});
const TCharPattern kA10 = Art({".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#",
                               ".....", "..#..", ".#.#.", "#...#"});

void SetClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace

class PasteDefinitionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void theMenuItemHasItsShortcut() {
        WindowHarness h;
        auto* item = h.find<QAction>("mnuEditPasteDef");
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        QVERIFY(item->isEnabled());
    }

    void everyNotationOfTheToolComesInAsOneStep_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TCharPattern>("expected");
        QTest::addColumn<bool>("tall");
        QTest::newRow("the source line")
            << "Char0 DATA $0E,$11,$11,$1F,$11,$11,$11,$00" << kA7 << false;
        QTest::newRow("hex, 11 values: 5 x 10")
            << "0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00, 0x04, 0x0A, 0x11" << kA10 << true;
        QTest::newRow("Arduino binary")
            << "B01110 B10001 B10001 B11111 B10001 B10001 B10001 B00000" << kA7 << false;
        QTest::newRow("0b binary")
            << "0b01110,0b10001,0b10001,0b11111,0b10001,0b10001,0b10001,0b0" << kA7 << false;
        QTest::newRow("decimal") << "14 17 17 31 17 17 17 0 4 10 17" << kA10 << true;
        QTest::newRow("a C initialiser")
            << "static const uint8_t a[8] = {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00};"
            << kA7 << false;
        QTest::newRow("MicroPython")
            << "bytearray([14, 17, 17, 31, 17, 17, 17, 0])" << kA7 << false;
        QTest::newRow("the JSON of export, naming its mode")
            << "{\"mode\": \"5x10\", \"characters\": [{\"rows\": [14, 17, 17, 31, 17, 17, 17, 0, "
               "0, 0, 0]}]}"
            << kA7 << true;
        QTest::newRow("AVR assembler")
            << "  .byte 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00" << kA7 << false;
        QTest::newRow("several lines")
            << "uint8_t a[] = {\r\n  0x0E, 0x11, 0x11, 0x1F,\r\n  0x11, 0x11, 0x11, 0x00\r\n};\n"
            << kA7 << false;
    }
    void everyNotationOfTheToolComesInAsOneStep() {
        QFETCH(QString, text);
        QFETCH(TCharPattern, expected);
        QFETCH(bool, tall);
        WindowHarness h;
        h.setMode5x10(!tall);  // the text's mode wins over the one on show
        h.load(Art({"#####"}));
        SetClipboard(text);
        h.trigger("mnuEditPasteDef");
        QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(' ')));
        QCOMPARE(h.is5x10(), tall);
        QCOMPARE(h.disagreementWith(expected), QString());
        QVERIFY(h.modified());
        QVERIFY(h.saveEnabled());
        QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo Paste Definition"));
        h.trigger("mnuEditUndo");  // one step with the mode it took
        QCOMPARE(h.is5x10(), !tall);
        QCOMPARE(h.disagreementWith(Art({"#####"})), QString());
        QVERIFY(!h.modified());
        h.trigger("mnuEditRedo");
        // The character the tool makes of the same text, byte for byte.
        h.saveAs(h.path("pasted.LCD"));
        const clitest::Run tool =
            Celvora({"import", "-", "-o", "tool.LCD"}, h.dir.path(), text.toUtf8());
        QCOMPARE(tool.exitCode, 0);
        QCOMPARE(readBytes(h.path("pasted.LCD")), readBytes(h.path("tool.LCD")));
    }

    // Pasting the same character again is a step all the same, as Load Character is.
    void theSameCharacterAgainIsStillAStep() {
        WindowHarness h;
        h.load(kA7);
        SetClipboard(QStringLiteral("Char0 DATA $0E,$11,$11,$1F,$11,$11,$11,$00"));
        h.trigger("mnuEditPasteDef");
        QVERIFY(h.modified());
        QCOMPARE(h.disagreementWith(kA7), QString());
    }

    void textItCannotReadChangesNothingAndSaysWhatAndWhere_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("a bad token") << "Char0 DATA $0E,$ZZ,$11,$1F,$11,$11,$11,$00";
        QTest::newRow("too few values") << "1, 2, 3";
        QTest::newRow("twelve values") << "1 2 3 4 5 6 7 8 9 10 11 12";
        QTest::newRow("a value past $1F") << "32 0 0 0 0 0 0 0";
        QTest::newRow("nothing") << "";
        QTest::newRow("JSON of another kind") << "{\"rows\": 5}";
        QTest::newRow("a bad token on line 2") << "0x0E, 0x11\n0x11, 0xZZ";
    }
    void textItCannotReadChangesNothingAndSaysWhatAndWhere() {
        QFETCH(QString, text);
        WindowHarness h;
        h.load(kA10);
        h.setMode5x10(true);
        SetClipboard(text);
        h.trigger("mnuEditPasteDef");
        QCOMPARE(h.errors.shown.size(), 1);
        QCOMPARE(h.disagreementWith(kA10), QString());
        QVERIFY(h.is5x10());
        QVERIFY(!h.modified());
        QVERIFY(!h.find<QAction>("mnuEditUndo")->isEnabled());
        // The tool's message, as the error box shows a message.
        const clitest::Run tool =
            Celvora({"import", "-", "-o", "tool.LCD"}, h.dir.path(), text.toUtf8());
        QCOMPARE(tool.exitCode, 1);
        const QString prefix = QStringLiteral("celvora: import: ");
        QVERIFY2(tool.err.startsWith(prefix), qPrintable(tool.err));
        QCOMPARE(h.errors.shown[0], platform::ErrorBoxText(tool.err.trimmed().mid(prefix.size())));
    }

    // A clipboard without text, or with more than the tool reads, changes nothing and says
    // which; the oversized text is refused before it is copied to be read.
    void aClipboardWithoutTextOrTooMuchSaysSo_data() {
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("message");
        QTest::newRow("a picture only") << "picture"
                                        << "the clipboard holds no text.";
        QTest::newRow("nothing at all") << "nothing"
                                        << "the clipboard holds no text.";
        QTest::newRow("text over 4 MiB") << "huge"
                                         << "the clipboard's text is larger than 4 MiB.";
        QTest::newRow("text over 4 MiB in UTF-8 only")
            << "wide"
            << "the clipboard's text is larger than 4 MiB.";
    }
    void aClipboardWithoutTextOrTooMuchSaysSo() {
        QFETCH(QString, holds);
        QFETCH(QString, message);
        WindowHarness h;
        h.load(kA7);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (holds == "picture") clipboard->setImage(QImage(8, 8, QImage::Format_RGB32));
        if (holds == "nothing") clipboard->clear();
        if (holds == "huge") clipboard->setText(QString(4 * 1024 * 1024 + 1, QLatin1Char('1')));
        if (holds == "wide") clipboard->setText(QString(2 * 1024 * 1024 + 1, QChar(0xe9)));
        h.trigger("mnuEditPasteDef");
        QCOMPARE(h.errors.shown, QStringList{message});
        QCOMPARE(h.disagreementWith(kA7), QString());
        QVERIFY(!h.modified());
    }

    // A set has one mode: the slot keeps it, all 11 values kept, as --mode would.
    void aSlotOfASetKeepsTheSetsMode() {
        SetHarness h;
        h.openWith(NumberedSet());
        h.selectSlot(3);
        SetClipboard(QStringLiteral("14 17 17 31 17 17 17 0 4 10 17"));
        h.trigger("mnuEditPasteDef");
        QVERIFY(!h.is5x10());
        QCOMPARE(h.set()->Mode(), FontMode::Font5x7);
        QCOMPARE(h.set()->Value().patterns[3], kA10);
        QCOMPARE(h.disagreementWith(kA10), QString());
        QCOMPARE(h.slotPicture(3), SetHarness::expectedSlotPicture(h.set()->Value(), 3));
        QCOMPARE(h.name(), QStringLiteral("Untitled.lcdset [3]"));
        QVERIFY(h.modified());
    }
};

CELVORA_PROGRAM_TEST_MAIN(PasteDefinitionTest)
#include "test_paste_definition.moc"

// The Arduino export of a character set, run as firmware on the controller model: its load
// function must put exactly the set's bytes into CGRAM and leave the address counter on
// the display, and a text printed after it must look as `celvora render` draws it.
#include <QImage>
#include <QTemporaryDir>

#include "CliFixture.h"
#include "CodeText.h"
#include "SimHarness.h"

using namespace clitest;

Q_DECLARE_METATYPE(FontMode)
Q_DECLARE_METATYPE(RomCode)

namespace {

// A character to export: the file name it is written under and its pattern.
struct Fixture {
    const char* file;
    TCharPattern pattern;
};

// The order matters: the files are given to export and render in it, and the pattern at index k is
// then expected in CGRAM slot k.
QList<Fixture> Chars(FontMode mode) {
    if (mode == FontMode::Font5x10) return {{"tall.LCD", kTall}, {"box.LCD", kTall2}};
    return {{"heart.LCD", kHeart}, {"A.LCD", kLetterA}, {"bell.LCD", kBell}};
}

}  // namespace

class TestSimArduinoSet : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Counted up for each row, so that a build never meets the files of another.
    int folders_ = 0;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each inner list holds the codes of one display line, and an empty one leaves that line
    // blank. Codes 8 to 15 repeat 0 to 7 on this controller, so 8 shows slot 0. With the 5 x 10
    // font the lowest bit does not count either: 0, 1 and 8 show the first character, 2, 3 and 11
    // the second.
    void loadsTheSetAndShowsAsRendered_data() {
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<core::DisplaySize>("size");
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<QList<QList<int>>>("text");
        // Every code that shows a slot, and ROM characters beside them.
        QTest::newRow("5 x 7 on 16 x 2, A00")
            << FontMode::Font5x7 << core::DisplaySize{16, 2} << RomCode::A00
            << QList<QList<int>>{{0, 1, 2, 0x20, 'O', 'k', 0xDF, 8, 9, 10},
                                 {0x7E, 2, 1, 0, 0xF4, 0xE4}};
        QTest::newRow("5 x 7 on 20 x 4, A02")
            << FontMode::Font5x7 << core::DisplaySize{20, 4} << RomCode::A02
            << QList<QList<int>>{{2, 'a', 1}, {}, {0xC4, 0}, {'z', 10, 9, 8}};
        QTest::newRow("5 x 10 on 16 x 1")
            << FontMode::Font5x10 << core::DisplaySize{16, 1} << RomCode::A00
            << QList<QList<int>>{{0, 1, 2, 3, ' ', 8, 11, 'g', 'j'}};
    }
    // Uses three checkpoints: before the load, after it, and after the text. The second is checked
    // byte by byte, the third as a picture.
    void loadsTheSetAndShowsAsRendered() {
        QFETCH(FontMode, mode);
        QFETCH(core::DisplaySize, size);
        QFETCH(RomCode, rom);
        QFETCH(QList<QList<int>>, text);
        QSKIP_UNLESS_SIMULATOR();
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        const bool tall = mode == FontMode::Font5x10;

        QStringList files;
        for (const Fixture& f : Chars(mode)) {
            WriteLcd(folder + "/" + f.file, f.pattern, mode);
            files << f.file;
        }
        const Run exported = Celvora(
            QStringList{"export", "--format", "arduino", "--name", "glyphs", "-o", "glyphs.ino"} +
                files,
            folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));

        // The sketch a user writes around the export, with the checkpoints.
        QByteArray show;
        QString shown;  // the same text in --text's notation
        // Builds the text twice, as calls for the sketch and as an argument for render, so both
        // draw the same codes. The cursor is set for each line because the lines do not follow one
        // another in the display's memory. The cast in the call matters for code 0, which as a
        // plain literal could also be taken for a null pointer.
        for (int line = 0; line < text.size(); ++line) {
            show += "    lcd.setCursor(0, " + QByteArray::number(line) + ");\n";
            for (int code : text[line]) {
                show += "    lcd.write(uint8_t(" + QByteArray::number(code) + "));\n";
                shown += QString::fromStdString(core::DisplayCodeText(code));
            }
            // Added after an empty line too, or the lines below it would move up in the rendered
            // picture.
            shown += '\n';
        }
        // The pins are the runner's defaults for a 4-bit bus, since no others are passed on.
        const QByteArray sketch =
            "#include <LiquidCrystal.h>\n#include <celvora_sim.h>\n"
            "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n#include \"glyphs.ino\"\n"
            "void setup() {\n    lcd.begin(" +
            QByteArray::number(size.columns) + ", " + QByteArray::number(size.rows) +
            (tall ? ", LCD_5x10DOTS" : "") +
            ");\n    celvora_sim_checkpoint(0);\n    glyphs_load();\n"
            "    celvora_sim_checkpoint(1);\n" +
            show + "    celvora_sim_checkpoint(2);\n    celvora_sim_end();\n}\nvoid loop() {}\n";
        QVERIFY(WriteBytes(folder + "/sketch.cpp", sketch));
        const simtest::Build build =
            simtest::BuildSketch(folder, {"sketch.cpp"}, {"LiquidCrystal"});
        QVERIFY2(build.ok, qPrintable(build.log));
        const simtest::Result result = simtest::RunFirmware(build.elf, {size});
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(int(result.snapshots.size()), 3);

        // Exactly the set's bytes, and nothing else written to CGRAM.
        const simtest::Snapshot& loaded = result.snapshots[1];
        // Shows that the font chosen in lcd.begin reached the controller; the slot size used below
        // depends on it.
        QCOMPARE(loaded.font5x10, tall);
        const QList<Fixture> chars = Chars(mode);
        // Three small characters take 3 x 8 = 24 writes, two tall ones 2 x 16 = 32. Writes before
        // checkpoint 0 are not counted, because the runner resets its counts there.
        QCOMPARE(loaded.cgramWrites, int(chars.size()) * (tall ? 16 : 8));
        for (int k = 0; k < chars.size(); ++k)
            QCOMPARE(simtest::CgramSlot(loaded, k, mode),
                     Bytes(chars[k].pattern, LastRow(mode) + 1));
        QVERIFY2(!loaded.inCgram, "the address counter was left in CGRAM");
        QCOMPARE(loaded.tooSoon, 0);

        // The display as celvora draws it.
        const Run rendered = Celvora(
            QStringList{"render", "--display", QString::fromStdString(core::DisplaySizeTag(size)),
                        "--rom", RomCodeText(rom), "--text", shown, "-o", "expected.png"} +
                files,
            folder);
        QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
        const QImage expected(folder + "/expected.png");
        // A missing or unreadable file loads as a null image, which is caught here instead of
        // showing up as a puzzling difference.
        QVERIFY(!expected.isNull());
        const QImage picture = simtest::Picture(result.snapshots[2], rom);
        // QImage compares formats as well as pixels, so both sides are brought to one format
        // first.
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
};

// Makes no application object, so nothing in this test may rely on one.
QTEST_APPLESS_MAIN(TestSimArduinoSet)
#include "test_sim_arduino_set.moc"

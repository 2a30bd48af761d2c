// The Python and ESPHome exports of a character set, run under python3 on stand-ins of
// their libraries (tests/sim/python) that drive a model of the controller: RPLCD's CharLCD,
// CircuitPython's charlcd, and ESPHome's lcd components, whose configuration is first
// checked against a schema written from their documentation. The object the export's
// comment makes is the one used, and the statements its comment gives for showing the
// characters are the ones run: they must put exactly the set's bytes into CGRAM and show
// what `celvora render` draws for the characters in order.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "CliFixture.h"
#include "CodeText.h"
#include "SimHarness.h"

using namespace clitest;

// Each row works in a folder of its own: the patterns from Chars are written as .LCD files, the
// celvora command line exports them, and python3 runs the result. That process prints snapshots of
// the controller model on its standard output, which ReadSnapshots parses. The CGRAM in a snapshot
// is compared with the patterns, and its picture with the one celvora render draws from the same
// files. A pattern's index in Chars is therefore its slot throughout. The last test spoils an
// export and expects the check to fail for the stated reason. FontMode and RomCode are metatypes
// so that QFETCH can read them from the rows.
Q_DECLARE_METATYPE(FontMode)
Q_DECLARE_METATYPE(RomCode)

namespace {

// One character of a set: the file name it is written under, relative to the row's folder, and the
// dots that the slot must hold afterwards.
struct Fixture {
    const char* file;
    TCharPattern pattern;
};

// The order counts: entry k is passed as the k-th file and expected in slot k. The 5 x 10 set has
// other patterns, since its slots are twice as long, 16 bytes instead of 8.
QList<Fixture> Chars(FontMode mode) {
    if (mode == FontMode::Font5x10) return {{"tall.LCD", kTall}, {"box.LCD", kTall2}};
    return {{"heart.LCD", kHeart}, {"A.LCD", kLetterA}, {"bell.LCD", kBell}};
}

// Makes the object as the comment's indented lines do ("#     lcd = ..."), with the
// display's size put in, loads the characters, then runs the comment's "#   lcd." lines.
const char kDriver[] = R"(
import sys
sys.path.insert(0, sys.argv[1])
source = open('glyphs.py', encoding='utf-8').read()
setup = [l[6:] for l in source.splitlines() if l.startswith('#     ')]
usage = [l[4:].split('  #')[0] for l in source.splitlines() if l.startswith('#   lcd.')]
assert setup and usage, 'the comment gives no object or no usage'
rs = en = d4 = d5 = d6 = d7 = None
exec('\n'.join(setup).replace(sys.argv[2], sys.argv[3]))
import glyphs
glyphs.glyphs_load(lcd)
lcd._model.checkpoint(1)
for statement in usage:
    exec(statement)
lcd._model.checkpoint(2)
)";

// The exit code stays -1 when python3 could not start, ran out of time or crashed, so a comparison
// with 0 fails in these cases too.
struct Ran {
    int exitCode = -1;
    QString out, err;
};

// Runs python3 to its end and collects both streams. The snapshots come in out, and a script's
// traceback in err.
Ran Python(const QStringList& args, const QString& folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start("python3", args);
    Ran ran;
    // On a timeout the return destroys p, which kills the process. Both texts are then empty, so a
    // failed check on the exit code prints no reason.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) return ran;
    // After a crash QProcess's exit code means nothing, so it is replaced by -1.
    ran.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    ran.out = QString::fromUtf8(p.readAllStandardOutput());
    ran.err = QString::fromUtf8(p.readAllStandardError());
    return ran;
}

// An import that fails ends python3 with a nonzero code. A missing python3 gives -1 and so counts
// as a missing module.
bool PythonHas(const char* module) {
    return Python({"-c", QString("import ") + module}, ".").exitCode == 0;
}

}  // namespace

class TestSimPythonSets : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Counted up before use by each test that needs a folder, so the names run "1", "2" and so on
    // across all rows. No row can then import a glyphs.py that an earlier one left.
    int folders_ = 0;

private slots:
    // A skip here skips every test of the class, so the tests themselves need not ask for python3
    // again.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        if (Python({"--version"}, ".").exitCode != 0) QSKIP("python3 is not installed");
    }

    void loadsTheSetAndShowsIt_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("run");  // python3's arguments after the folder's file
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<core::DisplaySize>("size");
        QTest::addColumn<RomCode>("rom");
        const QStringList driver{"driver.py", CELVORA_SIM_PYTHON_DIR};
        QTest::newRow("RPLCD, 16 x 2")
            << "rplcd" << driver + QStringList{"16, 2", "16, 2"} << FontMode::Font5x7
            << core::DisplaySize{16, 2} << RomCode::A00;
        // Python's replace changes nothing when the text is not found, so the first text must
        // match the export's comment letter for letter. Otherwise the object keeps its 16 x 2 size
        // and the pictures differ.
        QTest::newRow("RPLCD, 20 x 4, A02")
            << "rplcd" << driver + QStringList{"cols=16, rows=2", "cols=20, rows=4"}
            << FontMode::Font5x7 << core::DisplaySize{20, 4} << RomCode::A02;
        // Replacing "16" with itself leaves the object as the export gives it; the expected
        // picture has one line of 16.
        QTest::newRow("RPLCD, 5 x 10")
            << "rplcd" << driver + QStringList{"16", "16"} << FontMode::Font5x10
            << core::DisplaySize{16, 1} << RomCode::A00;
        QTest::newRow("CircuitPython, 16 x 2")
            << "circuitpython" << driver + QStringList{"16, 2", "16, 2"} << FontMode::Font5x7
            << core::DisplaySize{16, 2} << RomCode::A00;
        QTest::newRow("CircuitPython, 20 x 4")
            << "circuitpython" << driver + QStringList{"16, 2)", "20, 4)"} << FontMode::Font5x7
            << core::DisplaySize{20, 4} << RomCode::A02;
        // The ESPHome rows run this script instead of the driver. The macro is a string literal,
        // joined to the file name by the compiler.
        const QString esphome = CELVORA_SIM_PYTHON_DIR "/esphome_lcd.py";
        QTest::newRow("ESPHome, lcd_pcf8574")
            << "esphome" << QStringList{esphome, "glyphs.yaml"} << FontMode::Font5x7
            << core::DisplaySize{16, 2} << RomCode::A00;
        QTest::newRow("ESPHome, lcd_gpio")
            << "esphome" << QStringList{esphome, "glyphs.yaml", "--gpio"} << FontMode::Font5x7
            << core::DisplaySize{16, 2} << RomCode::A02;
    }
    void loadsTheSetAndShowsIt() {
        QFETCH(QString, format);
        QFETCH(QStringList, run);
        QFETCH(FontMode, mode);
        QFETCH(core::DisplaySize, size);
        QFETCH(RomCode, rom);
        // The modules are looked for only in the ESPHome rows, so the others run without them.
        if (format == "esphome" && (!PythonHas("yaml") || !PythonHas("jsonschema")))
            QSKIP("python3-yaml or python3-jsonschema is not installed");
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        const bool tall = mode == FontMode::Font5x10;

        QStringList files;
        QString shown;  // the characters in order, in --text's notation
        const QList<Fixture> chars = Chars(mode);
        for (int k = 0; k < chars.size(); ++k) {
            WriteLcd(folder + "/" + chars[k].file, chars[k].pattern, mode);
            files << chars[k].file;
            // In 5 x 10 mode the controller ignores the lowest bit of a character code, so slot k
            // answers to code 2k: the two tall characters are codes 0 and 2, the three small ones
            // 0, 1 and 2.
            shown += QString::fromStdString(core::DisplayCodeText(tall ? 2 * k : k));
        }
        const QString out = format == "esphome" ? "glyphs.yaml" : "glyphs.py";
        // The driver imports the module glyphs and calls its glyphs_load, so the output file and
        // --name must both keep that name.
        const Run exported = Celvora(
            QStringList{"export", "--format", format, "--name", "glyphs", "-o", out} + files,
            folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QVERIFY(WriteBytes(folder + "/driver.py", kDriver));

        const Ran ran = Python(run, folder);
        QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));
        const simtest::Result result = simtest::ReadSnapshots(ran.out);
        QVERIFY2(result.ok, qPrintable(result.error));
        // The first snapshot is taken after loading, the second after the characters are shown;
        // the indexes below rely on that order.
        QCOMPARE(int(result.snapshots.size()), 2);

        const simtest::Snapshot& loaded = result.snapshots[0];
        QCOMPARE(loaded.font5x10, tall);
        // Three small characters make 3 * 8 = 24 writes, two tall ones 2 * 16 = 32. A byte written
        // twice or left out changes the count even where the slots still compare equal.
        QCOMPARE(loaded.cgramWrites, int(chars.size()) * (tall ? 16 : 8));
        for (int k = 0; k < chars.size(); ++k)
            QCOMPARE(simtest::CgramSlot(loaded, k, mode),
                     Bytes(chars[k].pattern, LastRow(mode) + 1));
        // ESPHome's display() sets the address itself; the load functions must.
        if (format != "esphome") QVERIFY2(!loaded.inCgram, "the address counter was left in CGRAM");
        QVERIFY(!result.snapshots[1].inCgram);
        // Writes are counted per snapshot, so 0 means that showing the characters did not load any
        // of them again.
        QCOMPARE(result.snapshots[1].cgramWrites, 0);

        const Run rendered = Celvora(
            QStringList{"render", "--display", QString::fromStdString(core::DisplaySizeTag(size)),
                        "--rom", RomCodeText(rom), "--text", shown, "-o", "expected.png"} +
                files,
            folder);
        QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
        const QImage expected(folder + "/expected.png");
        QVERIFY(!expected.isNull());
        // QImage's comparison also compares the pixel format, so both pictures are brought to the
        // same one first.
        QCOMPARE(simtest::Picture(result.snapshots[1], rom).convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }

    // --example's program, run as it is (its display drawn at the end): it loads the set and
    // shows its characters in order.
    void theExampleRunsAsItIs_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<FontMode>("mode");
        QTest::newRow("RPLCD") << "rplcd" << FontMode::Font5x7;
        QTest::newRow("RPLCD, 5 x 10") << "rplcd" << FontMode::Font5x10;
        QTest::newRow("CircuitPython") << "circuitpython" << FontMode::Font5x7;
    }
    void theExampleRunsAsItIs() {
        QFETCH(QString, format);
        QFETCH(FontMode, mode);
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        const bool tall = mode == FontMode::Font5x10;
        QStringList files;
        QString shown;
        const QList<Fixture> chars = Chars(mode);
        for (int k = 0; k < chars.size(); ++k) {
            WriteLcd(folder + "/" + chars[k].file, chars[k].pattern, mode);
            files << chars[k].file;
            shown += QString::fromStdString(core::DisplayCodeText(tall ? 2 * k : k));
        }
        const Run exported = Celvora(
            QStringList{"export", "--format", format, "--example", "-o", "example.py"} + files,
            folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QProcess p;
        p.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PYTHONPATH", CELVORA_SIM_PYTHON_DIR);
        env.insert("CELVORA_SNAPSHOT_AT_EXIT", "1");
        p.setProcessEnvironment(env);
        p.start("python3", {"example.py"});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const simtest::Result result = simtest::ReadSnapshots(p.readAllStandardOutput());
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(int(result.snapshots.size()), 1);
        const simtest::Snapshot& end = result.snapshots[0];
        QCOMPARE(end.font5x10, tall);
        for (int k = 0; k < chars.size(); ++k)
            QCOMPARE(simtest::CgramSlot(end, k, mode), Bytes(chars[k].pattern, LastRow(mode) + 1));
        // The controller has the 5 x 10 font on one-line displays only, hence 16 x 1 for the tall
        // set.
        const core::DisplaySize size{16, tall ? 1 : 2};
        const Run rendered = Celvora(
            QStringList{"render", "--display", QString::fromStdString(core::DisplaySizeTag(size)),
                        "--text", shown, "-o", "expected.png"} +
                files,
            folder);
        QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
        QCOMPARE(simtest::Picture(end, RomCode::A00).convertToFormat(QImage::Format_RGB32),
                 QImage(folder + "/expected.png").convertToFormat(QImage::Format_RGB32));
    }

    // The checks would catch what they are there for: a configuration the components do not
    // take, and a string whose escape swallows the next character.
    void theEsphomeChecksRefuseFaults_data() {
        // Each row replaces one text of a good export with another and names the message expected.
        // 0b101010 is 42, above the 31 that five dots can make. An empty replacement removes the
        // line's text. In "\x01AB" the A and B are hex digits too, so the escape reads as 0x1AB,
        // 427, which does not fit a byte.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("why");
        QTest::newRow("a row of 6 dots") << QByteArray("- 0b01010") << QByteArray("- 0b101010")
                                         << "is greater than the maximum of 31";
        QTest::newRow("a position past 7") << QByteArray("position: 1") << QByteArray("position: 8")
                                           << "is greater than the maximum of 7";
        QTest::newRow("no dimensions") << QByteArray("    dimensions: 16x2") << QByteArray()
                                       << "'dimensions' is a required property";
        QTest::newRow("an escape before a digit")
            << QByteArray("\\x01") << QByteArray("\\x01AB") << "hex escape sequence out of range";
    }
    void theEsphomeChecksRefuseFaults() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, why);
        if (!PythonHas("yaml") || !PythonHas("jsonschema"))
            QSKIP("python3-yaml or python3-jsonschema is not installed");
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        WriteLcd(folder + "/heart.LCD", kHeart, FontMode::Font5x7);
        WriteLcd(folder + "/A.LCD", kLetterA, FontMode::Font5x7);
        const Run exported = Celvora(
            {"export", "--format", "esphome", "heart.LCD", "A.LCD", "-o", "glyphs.yaml"}, folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QByteArray yaml = ReadBytes(folder + "/glyphs.yaml");
        // If the export's wording changed, the replacement would find nothing and the file would
        // stay valid; this check tells that case apart.
        QVERIFY(yaml.contains(from));
        QVERIFY(WriteBytes(folder + "/glyphs.yaml", yaml.replace(from, to)));
        const Ran ran = Python({CELVORA_SIM_PYTHON_DIR "/esphome_lcd.py", "glyphs.yaml"}, folder);
        QVERIFY(ran.exitCode != 0);
        // A nonzero code alone could also come from python3 failing to run, so the message has to
        // be the one meant.
        QVERIFY2(ran.err.contains(why), qPrintable(ran.err));
    }
};

// No application object is needed: the processes are waited for directly, without an event loop,
// and QImage works without one.
QTEST_APPLESS_MAIN(TestSimPythonSets)
#include "test_sim_python_sets.moc"

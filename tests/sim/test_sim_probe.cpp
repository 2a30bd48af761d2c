// The probe sketch of `celvora export --format arduino --probe`: it compiles for the Uno as
// a user uploads it, and on the controller model its screen holds each probe code after
// its place number, so a display with each ROM's table shows that ROM's glyphs there,
// as `celvora render` draws them.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "CliFixture.h"
#include "CodeText.h"
#include "ProbeSketch.h"
#include "RomProbe.h"
#include "SimHarness.h"

using namespace clitest;

class TestSimProbe : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString exportProbe(const QString& name) {
        const QString folder = dir_.filePath(name);
        if (!QDir().mkpath(folder)) return {};
        const Run r =
            Celvora({"export", "--format", "arduino", "--probe", "-o", "probe.ino"}, folder);
        if (r.exitCode != 0) qWarning("%s", qPrintable(r.err));
        return r.exitCode == 0 ? folder : QString();
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // As the Arduino IDE builds the sketch on its own (warnings are errors here).
    void theSketchCompiles() {
        QSKIP_UNLESS_FIRMWARE();
        const QString folder = exportProbe("alone");
        QVERIFY(!folder.isEmpty());
        QVERIFY(QFile::copy(folder + "/probe.ino", folder + "/probe.cpp"));
        const simtest::Build build = simtest::BuildSketch(folder, {"probe.cpp"}, {"LiquidCrystal"});
        QVERIFY2(build.ok, qPrintable(build.log));
    }

    void eachRomShowsItsGlyphsAtThePlaces() {
        QSKIP_UNLESS_SIMULATOR();
        const QString folder = exportProbe("run");
        QVERIFY(!folder.isEmpty());
        // The sketch's setup and loop under other names, with a checkpoint after setup.
        const QByteArray wrapper =
            "#include <celvora_sim.h>\n#define setup probe_setup\n#define loop probe_loop\n"
            "#include \"probe.ino\"\n#undef setup\n#undef loop\n"
            "void setup() {\n    probe_setup();\n    celvora_sim_checkpoint(0);\n"
            "    celvora_sim_end();\n}\nvoid loop() {}\n";
        QVERIFY(WriteBytes(folder + "/sketch.cpp", wrapper));
        const simtest::Build build =
            simtest::BuildSketch(folder, {"sketch.cpp"}, {"LiquidCrystal"});
        QVERIFY2(build.ok, qPrintable(build.log));
        const simtest::Result result = simtest::RunFirmware(build.elf, {{16, 2}});
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(int(result.snapshots.size()), 1);
        const simtest::Snapshot& shown = result.snapshots.front();
        QVERIFY(!shown.font5x10);

        // Place k's number, then its code: what the questions ask about.
        const std::vector<int>& codes = RomProbeCodes();
        const core::DisplayLine& first = shown.lines.at(0);
        for (int place = 1; place <= int(codes.size()); ++place) {
            QCOMPARE(int(first.at(std::size_t(3 * (place - 1)))), '0' + place);
            QCOMPARE(int(first.at(std::size_t(3 * (place - 1) + 1))),
                     codes[std::size_t(place - 1)]);
        }
        QCOMPARE(shown.lines, core::ProbeScreen());

        QString text;
        for (const core::DisplayLine& line : core::ProbeScreen()) {
            for (const std::uint8_t code : line)
                text += QString::fromStdString(core::DisplayCodeText(code));
            text += '\n';
        }
        // No slot shows on it; render wants a set all the same.
        WriteLcd(folder + "/blank.LCD", TCharPattern{}, FontMode::Font5x7);
        for (RomCode rom : kRomCodes) {
            const QString png = QStringLiteral("expected-%1.png").arg(RomCodeText(rom));
            const Run rendered = Celvora({"render", "--display", "16x2", "--rom", RomCodeText(rom),
                                          "--text", text, "-o", png, "blank.LCD"},
                                         folder);
            QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
            const QImage expected(folder + "/" + png);
            QVERIFY(!expected.isNull());
            QVERIFY2(simtest::Picture(shown, rom).convertToFormat(QImage::Format_RGB32) ==
                         expected.convertToFormat(QImage::Format_RGB32),
                     RomCodeText(rom));
        }
    }
};

QTEST_APPLESS_MAIN(TestSimProbe)
#include "test_sim_probe.moc"

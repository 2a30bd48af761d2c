// The Arduino export of a screens project with a big font, run as firmware on the controller
// model: after each screen and each FONT_print_big the sketch calls, the display must look
// as `celvora render` draws the screen that writes the same big text, pixel for pixel, what
// the screen shows staying as it was.
#include <QImage>
#include <QTemporaryDir>

#include "BigTextFixture.h"
#include "CliFixture.h"
#include "ScreenFile.h"
#include "ScreenPicture.h"
#include "ScreenPlan.h"
#include "SimHarness.h"

using namespace clitest;

class TestSimBigFont : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void printBigShowsAsRendered() {
        QSKIP_UNLESS_SIMULATOR();
        const QString folder = dir_.path();
        const core::ScreenProject project = bigtexttest::Project();
        QVERIFY(WriteBytes(folder + "/dev.lcdscreens",
                           QByteArray::fromStdString(core::EncodeScreenFile(project))));
        const Run exported =
            Celvora({"export", "dev.lcdscreens", "--format", "arduino", "-o", "dev.ino"}, folder);
        // Big text past the edge is refused in a screen, so that one is left out of the file
        // the tool exports and renders; its picture comes from the tool's routine.
        QCOMPARE(exported.exitCode, 1);
        core::ScreenProject shown = project;
        shown.screens.pop_back();
        QVERIFY(WriteBytes(folder + "/dev.lcdscreens",
                           QByteArray::fromStdString(core::EncodeScreenFile(shown))));
        const Run again =
            Celvora({"export", "dev.lcdscreens", "--format", "arduino", "-o", "dev.ino"}, folder);
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));

        const std::vector<bigtexttest::Step> steps = bigtexttest::Steps();
        QByteArray body;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            body += "    dev_show(DEV_" + QByteArray(steps[i].show) + ");\n";
            for (const bigtexttest::Print& print : steps[i].prints)
                body += "    clock_print_big(" + QByteArray::number(print.column) + ", " +
                        QByteArray::number(print.row) + ", " + bigtexttest::CLiteral(print.text) +
                        ");\n";
            body += "    celvora_sim_checkpoint(" + QByteArray::number(int(i)) + ");\n";
        }
        const QByteArray sketch =
            "#include <LiquidCrystal.h>\n#include <celvora_sim.h>\n"
            "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n#include \"dev.ino\"\n"
            "void setup() {\n    lcd.begin(16, 2);\n" +
            body + "    celvora_sim_end();\n}\nvoid loop() {}\n";
        QVERIFY(WriteBytes(folder + "/sketch.cpp", sketch));
        const simtest::Build build =
            simtest::BuildSketch(folder, {"sketch.cpp"}, {"LiquidCrystal"});
        QVERIFY2(build.ok, qPrintable(build.log));
        const simtest::Result result = simtest::RunFirmware(build.elf, {{16, 2}});
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.snapshots.size(), steps.size());

        const core::ScreenPlan plan = core::PlanScreens(project);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int s = *core::ScreenIndex(project, steps[i].expected);
            QImage expected;
            if (s < static_cast<int>(shown.screens.size())) {
                const QString png = QString("expected%1.png").arg(i);
                const Run rendered = Celvora(
                    {"render", "dev.lcdscreens", "--screen", steps[i].expected, "-o", png}, folder);
                QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
                expected = QImage(folder + "/" + png);
            } else {
                expected = core::RenderScreen(project, plan, s, project.display.backlight, 4);
            }
            const simtest::Snapshot& snapshot = result.snapshots[i];
            QVERIFY2(!snapshot.inCgram, "the address counter was left in CGRAM");
            const QImage picture =
                simtest::Picture(snapshot, project.display.rom, project.display.backlight);
            QVERIFY2(picture.convertToFormat(QImage::Format_RGB32) ==
                         expected.convertToFormat(QImage::Format_RGB32),
                     qPrintable(QString("step %1 (%2): the display differs from celvora render")
                                    .arg(i)
                                    .arg(steps[i].expected)));
        }
    }
};

QTEST_APPLESS_MAIN(TestSimBigFont)
#include "test_sim_big_font.moc"

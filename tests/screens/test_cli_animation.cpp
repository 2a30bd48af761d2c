// The tool on animated screens: --timing prints the core's table, render --frame draws the
// frame the core draws, --animation writes the core's APNG or GIF byte for byte; and each
// misuse is refused with exit 1 and a message saying why.
#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "AnimatedPicture.h"
#include "AnimationFixture.h"
#include "CliFixture.h"
#include "ScreenFile.h"
#include "TimingReport.h"

using namespace clitest;

// Runs the command-line tool on a project file and compares what it prints or writes with what the
// core gives for the same project in memory. initTestCase writes project_ to dev.lcdscreens and
// fills plan_, so it has to succeed before the other slots mean anything; Qt Test runs it first
// and skips the rest if it fails. All slots share the one temporary folder, and files made by one
// stay there for the next. The README test runs the documented commands through a shell instead of
// calling the tool directly.
class TestCliAnimation : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Both the source of dev.lcdscreens and the input to the expected results, so it must stay
    // unchanged once initTestCase has written the file and made plan_ from it.
    core::ScreenProject project_ = animationtest::Device16x2();
    core::ScreenPlan plan_;

    QString Path(const QString& name) const { return dir_.filePath(name); }
    // The tool runs inside dir_, so plain names such as dev.lcdscreens and frame.png in its
    // arguments are the files that Path finds.
    Run Tool(const QStringList& args) { return Celvora(args, dir_.path()); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(WriteBytes(Path("dev.lcdscreens"),
                           QByteArray::fromStdString(core::EncodeScreenFile(project_))));
        plan_ = core::PlanScreens(project_);
        QVERIFY(plan_.problems.empty());
    }

    // The README's animation commands, run in a folder holding its example, work.
    void readmeExamplesWork() {
        QFile readme(qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/README.md");
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype section = text.indexOf("### Animation");
        // The 8 is the length of the opening fence with its newline, so json points at the first
        // character of the example. A fence that is not found gives -1 + 8 = 7, which the check
        // below refuses because it is not past the section; sh works alike with 6.
        const qsizetype json = text.indexOf("```json\n", section) + 8;
        const qsizetype sh = text.indexOf("```sh\n", section) + 6;
        QVERIFY(section > 0 && json > section && sh > json);
        QVERIFY(WriteBytes(Path("busy.lcdscreens"),
                           text.mid(json, text.indexOf("```", json) - json).toUtf8()));
        // Cuts a note from the blanks before its # to the end of the line; a # inside a word
        // stays.
        static const QRegularExpression comment("\\s+#.*$");
        // Each line gets a shell of its own in the same folder: files made by one command are
        // there for the next, but variables and a cd are not. A command therefore has to fit on
        // one line.
        for (QString line : text.mid(sh, text.indexOf("```", sh) - sh).split('\n')) {
            line.remove(comment);
            if (line.trimmed().isEmpty()) continue;
            const Run r = RunProgram("/bin/sh", {"-c", line}, dir_.path(), {}, [](QProcess& p) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                // The folder of the built tool goes first, so a command given by bare name is
                // found there before an installed one. The rest of the environment is copied
                // because setProcessEnvironment replaces it whole.
                env.insert("PATH",
                           qEnvironmentVariable("CELVORA_BIN_DIR") + ":" + env.value("PATH"));
                p.setProcessEnvironment(env);
            });
            QVERIFY2(r.exitCode == 0, qPrintable(line + "\n" + r.err));
        }
        QVERIFY(QFile::exists(Path("frame2.png")) && QFile::exists(Path("busy.png")));
    }

    void timingPrintsTheTable() {
        const Run r = Tool({"screens", "dev.lcdscreens", "--timing"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString::fromStdString(core::TimingReport(project_, plan_)));
        // The literal headings pin the figures themselves; the comparison above would also pass if
        // the table were wrong on both sides.
        QVERIFY(r.out.startsWith("screen \"busy\": 6 frames, 520 ms a loop\n"));
        QVERIFY(r.out.contains("\nscreen \"tick\": 2 frames, 300 ms a loop\n"));
    }

    void frameKIsTheCoresFrame_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("frame");
        QTest::newRow("busy, frame 0") << "busy" << 0;
        QTest::newRow("busy, frame 3") << "busy" << 3;
        QTest::newRow("busy, frame 5, by number") << "0" << 5;
        QTest::newRow("a screen without frames, frame 0") << "still" << 0;
    }
    void frameKIsTheCoresFrame() {
        QFETCH(QString, screen);
        QFETCH(int, frame);
        // No backlight is given, so the picture must match Blue below, the tool's default; the
        // scale of 2 is passed to both sides.
        const Run r = Tool({"render", "dev.lcdscreens", "--screen", screen, "--frame",
                            QString::number(frame), "--scale", "2", "-o", "frame.png"});
        QCOMPARE(r.exitCode, 0);
        // The row "0" tests choosing a screen by number, so it is not looked up as a name. Other
        // rows must name a screen of project_, as the result is dereferenced at once.
        const int s = screen == "0" ? 0 : *core::ScreenIndex(project_, screen.toStdString());
        // QImage's comparison takes the pixel format into account, and a loaded PNG may have
        // another than the rendered image, so both are converted first.
        QCOMPARE(QImage(Path("frame.png")).convertToFormat(QImage::Format_RGB32),
                 core::RenderFrame(project_, plan_, s, frame, core::Backlight::Blue, 2)
                     .convertToFormat(QImage::Format_RGB32));
    }

    void animationIsTheCoresFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gif");
        QTest::newRow("APNG") << "busy.png" << false;
        QTest::newRow("APNG of any other name") << "busy.apng" << false;
        // The capitals show that the ending is matched without regard to case; the other two names
        // give an APNG.
        QTest::newRow("GIF") << "busy.GIF" << true;
    }
    void animationIsTheCoresFile() {
        QFETCH(QString, name);
        QFETCH(bool, gif);
        const Run r = Tool({"render", "dev.lcdscreens", "--screen", "busy", "--animation",
                            "--backlight", "green", "-o", name});
        QCOMPARE(r.exitCode, 0);
        // Without --scale the tool must use 4 for an animation. Green is asked for because it
        // differs from the default, so an ignored --backlight would show.
        const auto frames = core::ScreenAnimation(project_, plan_, 0, core::Backlight::Green, 4);
        QCOMPARE(ReadBytes(Path(name)), gif ? core::EncodeGif(frames) : core::EncodeApng(frames));
    }

    void misuseIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The screen has 6 frames counted from 0, so 6 is the first number refused.
        QTest::newRow("a frame past the last")
            << QStringList{"render", "dev.lcdscreens", "--screen", "busy", "--frame", "6",
                           "-o",     "x.png"}
            << "celvora: render: --frame '6' is no frame of screen \"busy\" (its frames are 0 to "
               "5)\n";
        // Frame 0 of this same screen is accepted above; only higher numbers are refused.
        QTest::newRow("a frame of a screen without frames")
            << QStringList{"render", "dev.lcdscreens", "--screen", "still", "--frame", "1",
                           "-o",     "x.png"}
            << "celvora: render: --frame '1' is no frame of screen \"still\" (it has no frames but "
               "0)\n";
        QTest::newRow("a frame that is no number")
            << QStringList{"render", "dev.lcdscreens", "--screen", "busy", "--frame", "x",
                           "-o",     "x.png"}
            << "celvora: render: --frame 'x' is no frame of screen \"busy\" (its frames are 0 to "
               "5)\n";
        QTest::newRow("a frame and the animation")
            << QStringList{"render", "dev.lcdscreens", "--screen", "busy", "--frame",
                           "1",      "--animation",    "-o",       "x.png"}
            << "celvora: render: --frame draws one frame; --animation all\n";
        QTest::newRow("the animation without a screen")
            << QStringList{"render", "dev.lcdscreens", "--animation", "-o", "x.png"}
            << "celvora: render: give the screen with --screen NAME or --screen N\n";
        // No slot here writes x.LCD, yet the message is about the option, so the option must be
        // refused before a missing file is reported.
        QTest::newRow("a frame of a character")
            << QStringList{"render", "x.LCD", "--frame", "1", "-o", "x.png"}
            << "celvora: render: --frame draws a frame of a screens file's screen\n";
        QTest::newRow("an animation of a character")
            << QStringList{"render", "x.LCD", "--animation", "-o", "x.png"}
            << "celvora: render: --animation plays the frames of a screens file's screen\n";
    }
    void misuseIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = Tool(args);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, message);
        // Every row names x.png as its output and no other slot does, so a refused command that
        // still wrote it is caught here, and would fail the rows after it too.
        QVERIFY(!QFile::exists(Path("x.png")));
    }
};

// A QCoreApplication is enough: child processes and QImage need no display.
QTEST_GUILESS_MAIN(TestCliAnimation)
#include "test_cli_animation.moc"

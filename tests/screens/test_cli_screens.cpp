// The tool on screens files: the README's examples as written, and for screens, render, show
// and export the very output of the core routines the window calls; every bad file refused
// with exit 1 and its messages, a missing one with exit 2.
#include <QBuffer>
#include <QTemporaryDir>

#include "CliFixture.h"
#include "ScreenExport.h"
#include "ScreenPicture.h"
#include "ScreensFixture.h"

using namespace clitest;

namespace {

// The expected side of the picture comparisons: the core's image as PNG bytes, never written to
// disk, to match against the whole content of the tool's file.
QByteArray Png(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

// The expected output mostly comes from calling the core in this process on the project that was
// also encoded into the tool's input file. A difference therefore points to what the tool does
// between reading its arguments and writing its result.
class TestCliScreens : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Running inside dir_ lets the commands use bare file names, and keeps the expected messages
    // free of the temporary folder's path, which changes from run to run.
    Run Tool(const QStringList& args) { return Celvora(args, dir_.path()); }

    // Writes project as name, and returns it with its plan as the tool reads them.
    core::ScreenPlan Write(const QString& name, const core::ScreenProject& project) {
        // QVERIFY returns without a value when it fails, so it cannot stand in a function that
        // returns a plan; a failed write ends the whole test program instead.
        if (!WriteBytes(Path(name), screenstest::Encoded(project))) qFatal("cannot write");
        return core::PlanScreens(project);
    }

private slots:
    // The folder is made once for the class, so the files of earlier rows remain. A name that must
    // not exist, such as x.png or none.lcdscreens, may therefore not be written by any test here.
    void init() { QVERIFY(dir_.isValid()); }

    // The README's commands, run in a folder holding its example, work; `screens` prints
    // exactly what the README shows.
    void readmeExamplesWork() {
        // With CELVORA_SOURCE_DIR unset the path becomes "/README.md", and the check on the next
        // line then normally stops the test.
        QFile readme(qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/README.md");
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        // The additions step over the opening fences, 6 characters for "```sh\n" and 8 for
        // "```text\n". A fence that is not found gives -1 and so ends up at 5 or 7, before the
        // section, which the order check below catches. The section must hold its commands before
        // its report.
        const qsizetype section = text.indexOf("## Screens files");
        const qsizetype sh = text.indexOf("```sh\n", section) + 6;
        const qsizetype report = text.indexOf("```text\n", section) + 8;
        QVERIFY(section > 0 && sh > section && report > sh);
        QVERIFY(WriteBytes(Path("device.lcdscreens"), screenstest::ReadmeExample()));
        // Cuts a trailing remark together with the blanks before it. A line that starts with #
        // keeps its text, which the shell then ignores by itself.
        static const QRegularExpression comment("\\s+#.*$");
        // The lines run in order in one folder, so a command can use a file an earlier one wrote.
        // Each gets a shell of its own, however: a variable, a cd or a command continued on the
        // next line would not carry over.
        for (QString line : text.mid(sh, text.indexOf("```", sh) - sh).split('\n')) {
            line.remove(comment);
            if (line.trimmed().isEmpty()) continue;
            const Run r = RunProgram("/bin/sh", {"-c", line}, dir_.path(), {}, [](QProcess& p) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                // The README calls the tool by its bare name. Putting the build's folder in front
                // makes the shell find that one before an installed copy, and the rest of PATH
                // stays for other programs.
                env.insert("PATH",
                           qEnvironmentVariable("CELVORA_BIN_DIR") + ":" + env.value("PATH"));
                p.setProcessEnvironment(env);
            });
            QVERIFY2(r.exitCode == 0, qPrintable(line + "\n" + r.err));
        }
        // The expected text runs from just after the opening fence to the closing one, so the
        // report's last line break is compared too.
        QCOMPARE(Tool({"screens", "device.lcdscreens"}).out,
                 text.mid(report, text.indexOf("```", report) - report));
        // An exit code of 0 does not show that a command wrote its file, so two of the results are
        // looked for.
        QVERIFY(QFile::exists(Path("menu.png")) && QFile::exists(Path("device.ino")));
    }

    // The tool's picture, text and code are the core routines' for the same file: what the
    // window shows and copies.
    void outputIsTheCoreRoutines() {
        const core::ScreenProject project = screenstest::Menus16x2();
        const core::ScreenPlan plan = Write("menus.lcdscreens", project);
        QVERIFY(plan.problems.empty());
        // The project has six screens, so 0 and 5 are the first and the last.
        for (int s : {0, 3, 5}) {
            const QString screen = QString::number(s);
            QCOMPARE(
                Tool({"render", "menus.lcdscreens", "--screen", screen, "-o", "n.png"}).exitCode,
                0);
            const QString name = QString::fromStdString(project.screens[s].name);
            // The second picture takes the other path on each point: the screen by name instead of
            // number, and a scale and backlight that replace the defaults.
            QCOMPARE(Tool({"render", "menus.lcdscreens", "--screen", name, "-o", "s.png", "--scale",
                           "2", "--backlight", "amber"})
                         .exitCode,
                     0);
            // The defaults are fixed here: scale 4 and the project's own backlight.
            QCOMPARE(ReadBytes(Path("n.png")),
                     Png(core::RenderScreen(project, plan, s, project.display.backlight, 4)));
            QCOMPARE(ReadBytes(Path("s.png")),
                     Png(core::RenderScreen(project, plan, s, core::Backlight::Amber, 2)));
            const Run shown = Tool({"show", "menus.lcdscreens", "--screen", screen});
            QVERIFY(shown.out.endsWith(QString::fromStdString(core::ScreenArt(project, plan, s))));
        }
        for (const char* format : {"arduino", "micropython", "c"}) {
            const auto f = core::ParseExportFormat(format);
            const Run named =
                Tool({"export", "menus.lcdscreens", "--format", format, "--name", "ui"});
            QCOMPARE(named.exitCode, 0);
            // Raw bytes are compared, so that turning the output into a QString cannot hide a
            // difference.
            QCOMPARE(named.outBytes,
                     QByteArray::fromStdString(core::RenderScreenExport(*f, project, plan, "ui")));
            // Without --name the exported name comes from the file: menus.lcdscreens gives
            // "menus".
            const Run plain = Tool({"export", "menus.lcdscreens", "--format", format});
            QCOMPARE(plain.outBytes, QByteArray::fromStdString(
                                         core::RenderScreenExport(*f, project, plan, "menus")));
        }
        // Arduino is the format when none is given, and -f means the same as --format.
        QCOMPARE(Tool({"export", "menus.lcdscreens"}).out,
                 Tool({"export", "menus.lcdscreens", "-f", "arduino"}).out);
        const Run all = Tool({"show", "menus.lcdscreens"});
        // Without --screen all the screens are shown. The count relies on "Screen " standing in
        // the headings alone, once for each of the six.
        QCOMPARE(all.out.count("Screen "), 6);
        QVERIFY(all.out.startsWith(
            "Screen 0 \"one\" of menus.lcdscreens: 16 x 2, ROM A02, 5 x 7 font; "
            "32 bytes on entering it; slots: 0 icon0, 1 icon1, 2 icon2, 3 icon3\n"));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Both problems are expected in one run. "full" shows g0 to g7 on its first line and g8 on
        // its second, nine in all against eight slots. In "typo" the letters "ab" take columns 1
        // and 2, so the unknown glyph is reported at column 3.
        const QString budget =
            "bad.lcdscreens: screen \"full\" needs 9 custom characters (g0, g1, g2, g3, g4, g5, "
            "g6, g7, g8); the controller holds 8 in 5 x 7 mode\n"
            "bad.lcdscreens: screen \"typo\", line 2, column 3: no glyph is named \"g9\"\n";
        // The command's name stands only before the first problem; the second line starts with the
        // file name.
        for (const char* command : {"screens", "show"})
            QTest::newRow(command) << QStringList{command, "bad.lcdscreens"} << 1
                                   << QString("celvora: %1: ").arg(command) + budget;
        // Screen 0 is "full", yet the problem in "typo" is reported as well: the whole file is
        // refused, not just the screen asked for.
        QTest::newRow("render") << QStringList{"render", "bad.lcdscreens", "--screen", "0",
                                               "-o",     "x.png"}
                                << 1 << "celvora: render: " + budget;
        QTest::newRow("export") << QStringList{"export", "bad.lcdscreens", "-f", "c"} << 1
                                << "celvora: export: " + budget;
        // The file holds two characters, "{x", so column 3 is the place just past its end.
        QTest::newRow("not JSON") << QStringList{"screens", "broken.lcdscreens"} << 1
                                  << "celvora: screens: broken.lcdscreens: line 1, column 3: the "
                                     "file is not JSON (unterminated object)\n";
        // A file that cannot be opened differs from a bad one in two ways: the exit code is 2, and
        // the message does not name the command.
        QTest::newRow("missing") << QStringList{"screens", "none.lcdscreens"} << 2
                                 << "celvora: none.lcdscreens: File not found\n";
        QTest::newRow("no screen given")
            << QStringList{"render", "good.lcdscreens", "-o", "x.png"} << 1
            << "celvora: render: give the screen with --screen NAME or --screen N\n";
        QTest::newRow("no such screen")
            << QStringList{"show", "good.lcdscreens", "--screen", "3"} << 1
            << "celvora: show: --screen '3' is no screen of good.lcdscreens (its screens are 0 to "
               "1 or their names)\n";
        QTest::newRow("the file gives the text")
            << QStringList{"render", "good.lcdscreens", "--screen", "a", "--text", "x", "-o",
                           "x.png"}
            << 1
            << "celvora: render: --text is not for a screens file, which gives the display's "
               "size, ROM and text itself\n";
        QTest::newRow("a format screens have not")
            << QStringList{"export", "good.lcdscreens", "-f", "hex"} << 1
            << "celvora: export: screens are exported as arduino, micropython, c, arduino-i2c, "
               "arduino-hd44780, rplcd, circuitpython, esphome, not 'hex'\n";
        QTest::newRow("a bad name")
            << QStringList{"export", "good.lcdscreens", "--name", "int"} << 1
            << "celvora: export: --name 'int' is a keyword or a name the "
               "generated code uses\n";
        // This row gives the comparison of good.lcdscreens before and after the run its purpose:
        // the refusal has to come before the output is opened for writing.
        QTest::newRow("the output is the input")
            << QStringList{"export", "good.lcdscreens", "-o", "good.lcdscreens"} << 1
            << "celvora: export: the output good.lcdscreens is also the input: writing it would "
               "destroy the input; choose another output\n";
    }
    // All three input files are written for each row, whichever one its command names, so a row
    // depends on no other.
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        core::ScreenProject bad;
        for (int g = 0; g < 9; ++g)
            bad.glyphs.push_back(screenstest::NumberedGlyph("g" + std::to_string(g), g));
        bad.screens = {{"full", {"{g0}{g1}{g2}{g3}{g4}{g5}{g6}{g7}", "{g8}"}, {}},
                       {"typo", {"", "ab{g9}"}, {}}};
        Write("bad.lcdscreens", bad);
        // The limit counts the glyphs one screen shows, not those the file defines. This project
        // keeps all nine but uses only g0, so its rows reach the errors in the arguments.
        core::ScreenProject good = bad;
        good.screens = {{"a", {"{g0}"}, {}}, {"b", {"x"}, {}}};
        Write("good.lcdscreens", good);
        QVERIFY(WriteBytes(Path("broken.lcdscreens"), "{x"));
        const QByteArray before = ReadBytes(Path("good.lcdscreens"));
        const Run r = Tool(args);
        QCOMPARE(r.err, message);
        QCOMPARE(r.exitCode, exitCode);
        // A refusal belongs on the error stream alone; a script reading the output must not
        // receive part of a result.
        QCOMPARE(r.out, QString());
        QCOMPARE(ReadBytes(Path("good.lcdscreens")), before);
        QVERIFY(!QFile::exists(Path("x.png")));
    }
};

QTEST_APPLESS_MAIN(TestCliScreens)
#include "test_cli_screens.moc"

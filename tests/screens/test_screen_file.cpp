// The screens file: the documented examples read back exactly as they are written, a project
// with every kind of content survives a save and reopen, and each kind of damage is refused
// with a message saying what and where.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "PatternArt.h"
#include "ScreenFile.h"

namespace {

// Feeds texts to the screens-file decoder and projects to its encoder, and compares the results
// with fixed values. Text enters through Decode, is checked as a ScreenProject, and in the
// round-trip tests leaves through Encode, so the encoder's exact spacing and line breaks are part
// of what is tested. The refusal tests go one way: a bad file must throw ScreenFileError, whose
// message is compared whole. The tests share no state and can run in any order. The documented
// examples come from the source tree named by CELVORA_SOURCE_DIR, so that variable must be set for
// them.
constexpr int kMaxFrame = core::kMaxFrameDuration;

// A file that does not open gives an empty text, which Block turns into an empty example; the test
// then fails on its content check.
QString SourceFile(const QString& name) {
    QFile file(qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The first block between begin and end after the heading.
QString Block(const QString& text, const QString& heading, const QString& begin,
              const QString& end) {
    // The heading is found first, so blocks of the same kind earlier in the text are skipped. A
    // missing heading or begin mark gives an empty text.
    const qsizetype at = text.indexOf(heading);
    if (at < 0) return {};
    const qsizetype start = text.indexOf(begin, at);
    if (start < 0) return {};
    // The search for the end starts past the begin mark, because the README's end mark "```" is
    // also how its begin mark "```json\n" starts. A line break just before the end mark stays in
    // the result.
    const qsizetype from = start + begin.size();
    return text.mid(from, text.indexOf(end, from) - from);
}

core::ScreenProject Decode(const QString& text) {
    // The local keeps the UTF-8 bytes alive while the decoder reads them. Their count is passed
    // too, so the length does not depend on a terminating zero.
    const QByteArray bytes = text.toUtf8();
    return core::DecodeScreenFile({bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

QString Encode(const core::ScreenProject& project) {
    return QString::fromStdString(core::EncodeScreenFile(project));
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row and picks its values with QFETCH.
class TestScreenFile : public QObject {
    Q_OBJECT

private slots:
    // The README's and the manual page's examples are files the program reads, and exactly
    // what it writes for what they hold.
    void documentedExamplesReadBackExactly_data() {
        QTest::addColumn<QString>("example");
        const QString readme = SourceFile("README.md");
        QTest::newRow("README") << Block(readme, "## Screens files", "```json\n", "```");
        QTest::newRow("README, animation") << Block(readme, "### Animation", "```json\n", "```");
        // The manual page's example stands between the roff requests .nf and .fi, with its hyphens
        // and backslashes escaped, so it needs decoding before it is JSON.
        QString man =
            Block(SourceFile("packaging/man/celvora.1"), ".SH SCREENS FILES", ".nf\n", ".fi");
        // The order matters: "\e-" must become "\-". Were "\e" replaced first, the new backslash
        // and the hyphen would be taken for an escaped hyphen and the backslash lost.
        man.replace("\\-", "-").replace("\\e", "\\");
        QTest::newRow("manual page") << man;
    }
    void documentedExamplesReadBackExactly() {
        QFETCH(QString, example);
        // Catches a missing file or heading, which yields an empty example, before the decoder
        // reports it as a less telling JSON error.
        QVERIFY2(example.contains("\"screens\""), qPrintable(example));
        core::ScreenProject project;
        try {
            project = Decode(example);
        } catch (const core::ScreenFileError& e) {
            QFAIL(e.what());
        }
        // An example without glyphs or screens would pass the comparison below while showing
        // little.
        QVERIFY(!project.glyphs.empty() && !project.screens.empty());
        QCOMPARE(Encode(project), example);
    }

    // The example of the screens' design, as a user may write it: no backlight (green),
    // non-ASCII text, a glyph with its character.
    void handWrittenFileReads() {
        const core::ScreenProject p = Decode(QString::fromUtf8(R"({
  "display": {"columns": 16, "rows": 2, "rom": "A00", "mode": "5x7"},
  "glyphs": [
    {"name": "battery_3", "rows": [14, 27, 17, 17, 31, 31, 31, 0]},
    {"name": "a_ogonek", "char": "ą", "rows": [0, 0, 14, 1, 15, 17, 15, 2]}
  ],
  "screens": [
    {"name": "status", "lines": ["Batt:{battery_3} 73%", "Zażółć gęślą"]},
    {"name": "menu", "lines": ["> Ustawienia", "  Język: {flag}"]}
  ]
})"));
        QCOMPARE(p.display.size, (core::DisplaySize{16, 2}));
        QCOMPARE(p.display.rom, RomCode::A00);
        QCOMPARE(p.display.mode, FontMode::Font5x7);
        QCOMPARE(p.display.backlight, core::Backlight::Green);
        QCOMPARE(p.glyphs.size(), std::size_t(2));
        // A glyph without "char" has no character at all, which is distinct from having an empty
        // one.
        QCOMPARE(p.glyphs[0].character, std::nullopt);
        QCOMPARE(p.glyphs[1].character, std::optional<char32_t>(U'ą'));
        QCOMPARE(p.glyphs[1].rows[7], std::uint8_t(2));
        // No glyph here is named "flag", yet the file reads: a line is kept as written, and its
        // glyph names are not looked up while decoding.
        QCOMPARE(p.screens[1].lines[1], std::string("  Język: {flag}"));
    }

    // An animation as a user may write it: a glyph's frames without its "rows".
    void handWrittenAnimationReads() {
        const core::ScreenProject p = Decode(QString::fromUtf8(R"({
  "display": {"columns": 16, "rows": 2, "rom": "A00", "mode": "5x7"},
  "glyphs": [{"name": "spin", "frames": [[4, 4, 4, 0, 0, 0, 0, 0], [0, 0, 31, 0, 0, 0, 0, 0]]}],
  "screens": [
    {"name": "busy", "frames": [{"duration": 250, "lines": ["{spin} Wait"]},
                                {"duration": 125, "lines": ["{spin} Wait."]}]}
  ]
})"));
        // Bit 4 is the leftmost dot, so 4 is 00100, "..#..", and 31 is a full row. With no "rows"
        // in the file, frame 0 supplies them and the later frames go to moreFrames.
        QCOMPARE(p.glyphs[0].rows, Art({"..#..", "..#..", "..#.."}));
        QCOMPARE(p.glyphs[0].moreFrames, std::vector<TCharPattern>{Art({"", "", "#####"})});
        const core::Screen& busy = p.screens[0];
        QVERIFY(core::IsAnimated(busy));
        // The screen's own lines and duration are frame 0 and moreFrames holds the rest, so one
        // further frame makes 2.
        QCOMPARE(core::FrameCount(busy), 2);
        QCOMPARE(core::FrameLines(busy, 1), std::vector<std::string>{"{spin} Wait."});
        QCOMPARE(core::FrameDuration(busy, 0), 250);
        QCOMPARE(core::FrameDuration(busy, 1), 125);
        QCOMPARE(core::FrameDuration(busy, 2), 250);  // the frames loop
    }

    // Comparing the projects shows that nothing is lost; the fixed texts at the end pin the
    // written form, which a round trip alone would not notice changing.
    void everyKindOfContentSurvivesASaveAndReopen() {
        core::ScreenProject p;
        p.display = {{20, 4}, RomCode::A02, FontMode::Font5x7, core::Backlight::Amber};
        p.glyphs.push_back({"bell", std::nullopt, Art({"..#..", ".###.", "#####"})});
        // Rows 8 to 10 of a 5 x 7 glyph are kept, as .lcdset files keep them.
        TCharPattern tall = Art({"#####"});
        tall[9] = 0x15;
        tall[3] = 0xE0;  // bits 5 to 7 are kept too
        p.glyphs.push_back({"tall", U'€', tall});
        // This character lies above U+FFFF and takes two UTF-16 units in a QString, so it shows
        // that "char" is counted in characters, not units.
        p.glyphs.push_back({"smile", U'😀', Art({".....", ".#.#."})});
        p.screens.push_back(
            {"quotes \"and\" \\ slashes", {"\\x41 {bell} \\{\\}\\\\", "tab\there"}, {}});
        // The screen has no lines but a key the decoder does not interpret, held as raw JSON text
        // beside its name.
        p.screens.push_back({"later", {}, {{"transition", R"([{"lines":["a"],"ms":250}])"}}});
        // An animation: the screen's frames with their durations, a glyph's frames.
        p.glyphs.push_back({"spin", std::nullopt, Art({"#"}), {Art({".#"}), Art({"..#"})}});
        core::Screen spinning{"spinning", {"{spin} 1"}, {}};
        spinning.duration = 120;
        // The durations include the longest one allowed, here on a frame without lines.
        spinning.moreFrames = {{80, {"{spin} 2", "x"}}, {kMaxFrame, {}}};
        p.screens.push_back(spinning);
        // A single frame with a duration, here the shortest allowed, must be written in the
        // "frames" form, since "lines" alone has no place for the duration.
        core::Screen oneFrame{"one frame", {"a"}, {}};
        oneFrame.duration = 1;
        p.screens.push_back(oneFrame);
        // Unknown keys at the top level are kept as raw JSON too, so a text value carries its own
        // quotes.
        p.extra = {{"layouts", R"({"digits":[1,2]})"}, {"zz_note", "\"kept\""}};
        const QString text = Encode(p);
        const core::ScreenProject back = Decode(text);
        QVERIFY(back == p);
        QCOMPARE(Encode(back), text);
        // The value comes back without added spaces, just as it was given.
        QVERIFY(text.contains("\"transition\": [{\"lines\":[\"a\"],\"ms\":250}]"));
        // A glyph with frames is written with its "rows" and again with the full frame list, so
        // frame 0 stands twice and the two must agree.
        QVERIFY(
            text.contains("\"rows\": [16, 0, 0, 0, 0, 0, 0, 0], \"frames\": [[16, 0, 0, 0, 0, "
                          "0, 0, 0], [8, 0, 0, 0, 0, 0, 0, 0], [4, 0, 0, 0, 0, 0, 0, 0]]"));
        QVERIFY(text.contains("{\"duration\": 80, \"lines\": [\"{spin} 2\", \"x\"]}"));
        QVERIFY(
            text.contains("{\"name\": \"one frame\", \"frames\": [\n      {\"duration\": 1, "
                          "\"lines\": [\"a\"]}\n    ]}"));
        // Row 9 has dots, so eleven rows are written even in 5 x 7 mode: 0x15 is 21 and 0xE0 is
        // 224. The bell below, blank from row 8 on, gets eight.
        QVERIFY(text.contains("\"rows\": [31, 0, 0, 224, 0, 0, 0, 0, 0, 21, 0]"));
        QVERIFY(text.contains("{\"name\": \"bell\", \"rows\": [4, 14, 31, 0, 0, 0, 0, 0]}"));
    }

    // In 5 x 10 mode a glyph is written with eleven rows even when the last three are blank. The
    // display has one line because the mode is refused on more.
    void tallGlyphsOnAOneLineDisplay() {
        core::ScreenProject p;
        p.display = {{16, 1}, RomCode::A00, FontMode::Font5x10, core::Backlight::Blue};
        p.glyphs.push_back({"g", std::nullopt, Art({"#"})});
        p.screens.push_back({"only", {"{g}"}, {}});
        const QString text = Encode(p);
        QVERIFY(text.contains("\"rows\": [16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"));
        QVERIFY(Decode(text) == p);
    }

    void refusals_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString display =
            R"("display": {"columns": 16, "rows": 2, "rom": "A00", "mode": "5x7"})";
        // Puts a valid display before the given members, so the refusal can come from those
        // members alone.
        const auto with = [&](const QString& rest) { return "{" + display + ", " + rest + "}"; };
        QTest::newRow("not JSON") << "{\n  \"display\": {\"columns\": 16\n  \"rows\": 2}\n}"
                                  << "line 3, column 4: the file is not JSON (unterminated object)";
        QTest::newRow("a list") << "[1, 2]"
                                << "the file holds no JSON object; it is no screens file";
        QTest::newRow("a character set") << R"({"mode": "5x7", "characters": []})"
                                         << "the file has no \"display\"; it is no screens file";
        QTest::newRow("no screens") << "{" + display + "}"
                                    << "the file has no \"screens\"";
        QTest::newRow("size not offered")
            << R"({"display": {"columns": 17, "rows": 2, "rom": "A00", "mode": "5x7"}, "screens": []})"
            << "the display is 17 x 2; a display is 8x1, 8x2, 16x1, 16x2, 16x4, 20x2, 20x4, "
               "24x2, 40x2 (columns x rows)";
        QTest::newRow("unknown ROM")
            << R"({"display": {"columns": 16, "rows": 2, "rom": "A01", "mode": "5x7"}, "screens": []})"
            << "the display's ROM is \"A01\", which the program does not know";
        QTest::newRow("unknown mode")
            << R"({"display": {"columns": 16, "rows": 2, "rom": "A00", "mode": "5x8"}, "screens": []})"
            << "the display's mode is \"5x8\"; a mode is \"5x7\" or \"5x10\"";
        QTest::newRow("unknown backlight")
            << R"({"display": {"columns": 16, "rows": 2, "rom": "A00", "mode": "5x7", "backlight": "red"}, "screens": []})"
            << "the display's backlight is \"red\"; a backlight is \"green\", \"blue\" or "
               "\"amber\"";
        QTest::newRow("5 x 10 on two lines")
            << R"({"display": {"columns": 16, "rows": 2, "rom": "A00", "mode": "5x10"}, "screens": []})"
            << "the controller shows the 5 x 10 font only on a display of one line, and this "
               "display has 2 lines";
        // Without a name the glyph is identified by its place, counted from 1. Lines count from 1
        // as well, while rows and frames count from 0.
        QTest::newRow("glyph without a name")
            << with(R"("glyphs": [{"rows": [0,0,0,0,0,0,0,0]}], "screens": [])")
            << "glyph 1: it has no \"name\"";
        QTest::newRow("glyph of two characters")
            << with(
                   R"("glyphs": [{"name": "x", "char": "ab", "rows": [0,0,0,0,0,0,0,0]}], "screens": [])")
            << "glyph \"x\": its \"char\" is \"ab\"; a glyph stands for one character";
        QTest::newRow("seven rows")
            << with(R"("glyphs": [{"name": "x", "rows": [0,0,0,0,0,0,0]}], "screens": [])")
            << "glyph \"x\": it has 7 rows; a glyph has 8 or 11";
        // 300 is the third value, hence row 2, and is over the 255 a byte holds.
        QTest::newRow("row out of range")
            << with(R"("glyphs": [{"name": "x", "rows": [0,0,300,0,0,0,0,0]}], "screens": [])")
            << "glyph \"x\": row 2 is 300; a row value is a whole number from 0 to 255";
        QTest::newRow("lines not a list") << with(R"("screens": [{"name": "menu", "lines": "hi"}])")
                                          << "screen \"menu\": it has no \"lines\" list";
        QTest::newRow("a line not a text")
            << with(R"("screens": [{"name": "menu", "lines": ["a", 7]}])")
            << "screen \"menu\", line 2: it is 7, not a text";
        // The text stops inside the glyph, after "frames":, so each case below adds the value and
        // closes the glyph and the list itself.
        const QString spin = R"("glyphs": [{"name": "spin", "rows": [1,0,0,0,0,0,0,0], "frames": )";
        QTest::newRow("glyph frames not a list")
            << with(spin + R"(7}], "screens": [])")
            << "glyph \"spin\": its \"frames\" is 7; a glyph's frames are a list of row lists";
        QTest::newRow("glyph frames empty")
            << with(spin + R"([]}], "screens": [])")
            << "glyph \"spin\": its \"frames\" is []; a glyph's frames are a list of row lists";
        // Frame 0 equals the glyph's "rows", so it passes and the message must name frame 1.
        QTest::newRow("glyph frame of seven rows")
            << with(spin + R"([[1,0,0,0,0,0,0,0], [0,0,0,0,0,0,0]]}], "screens": [])")
            << "glyph \"spin\", frame 1: it has 7 rows; a glyph has 8 or 11";
        QTest::newRow("glyph frame not a list")
            << with(spin + R"([[1,0,0,0,0,0,0,0], "x"]}], "screens": [])")
            << "glyph \"spin\", frame 1: it is \"x\", not a row list";
        QTest::newRow("glyph frame row out of range")
            << with(spin + R"([[1,0,0,0,0,0,0,0], [0,0,0,256,0,0,0,0]]}], "screens": [])")
            << "glyph \"spin\", frame 1: row 3 is 256; a row value is a whole number from 0 to 255";
        QTest::newRow("glyph frame 0 unlike its rows")
            << with(spin + R"([[2,0,0,0,0,0,0,0]]}], "screens": [])")
            << "glyph \"spin\", frame 0: it differs from the glyph's \"rows\", which are its frame "
               "0";
        QTest::newRow("glyph with neither rows nor frames")
            << with(R"("glyphs": [{"name": "x"}], "screens": [])")
            << "glyph \"x\": it has no \"rows\" list";
        // Both lists are empty: it is the presence of the two keys that is refused, not what they
        // hold.
        QTest::newRow("screen with lines and frames")
            << with(R"("screens": [{"name": "s", "lines": [], "frames": []}])")
            << "screen \"s\": it has both \"lines\" and \"frames\"; a screen has one of them";
        QTest::newRow("screen frames empty")
            << with(R"("screens": [{"name": "s", "frames": []}])")
            << "screen \"s\": its \"frames\" is []; a screen's frames are a list of at least one "
               "frame";
        QTest::newRow("screen frame not an object")
            << with(R"("screens": [{"name": "s", "frames": [3]}])")
            << "screen \"s\", frame 0: it is 3, not an object";
        QTest::newRow("frame without a duration")
            << with(R"("screens": [{"name": "s", "frames": [{"lines": []}]}])")
            << "screen \"s\", frame 0: it has no \"duration\"";
        QTest::newRow("frame of no time")
            << with(
                   R"("screens": [{"name": "s", "frames": [{"duration": 100, "lines": []}, {"duration": 0, "lines": []}]}])")
            << "screen \"s\", frame 1: its \"duration\" is 0; a duration is a whole number of "
               "milliseconds from 1 to 60000";
        QTest::newRow("frame of a fraction of a millisecond")
            << with(R"("screens": [{"name": "s", "frames": [{"duration": 2.5, "lines": []}]}])")
            << "screen \"s\", frame 0: its \"duration\" is 2.5; a duration is a whole number of "
               "milliseconds from 1 to 60000";
        QTest::newRow("frame without lines")
            << with(R"("screens": [{"name": "s", "frames": [{"duration": 100}]}])")
            << "screen \"s\", frame 0: it has no \"lines\" list";
        QTest::newRow("frame line not a text")
            << with(R"("screens": [{"name": "s", "frames": [{"duration": 100, "lines": [null]}]}])")
            << "screen \"s\", frame 0, line 1: it is null, not a text";
        QTest::newRow("screen without a name")
            << with(R"("screens": [{"lines": []}])") << "screen 1: it has no \"name\"";
    }
    // QFAIL leaves the function when no exception comes. An exception of another type is not
    // caught here and does not count as a refusal.
    void refusals() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        try {
            Decode(file);
            QFAIL("the file was read");
        } catch (const core::ScreenFileError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
    }

    void largeFilesAreRefusedUnread() {
        // One byte over the limit, and nothing but blanks. Parsing it would give the "not JSON"
        // message, so the one expected below shows that the size is checked first.
        std::string big(core::kScreenFileMaxSize + 1, ' ');
        try {
            core::DecodeScreenFile(big);
            QFAIL("the file was read");
        } catch (const core::ScreenFileError& e) {
            QCOMPARE(QString(e.what()),
                     QString("the file is larger than a screens file can be (over 1 MiB)"));
        }
    }

    void fileNames() {
        QVERIFY(core::IsScreenFileName("menu.lcdscreens"));
        // Directories before the name do not matter, nor does the case of the extension.
        QVERIFY(core::IsScreenFileName("/x/MENU.LcdScreens"));
        QVERIFY(!core::IsScreenFileName("menu.lcdset"));
        // The bare word without a dot is a name, not an extension.
        QVERIFY(!core::IsScreenFileName("lcdscreens"));
    }
};

// Runs the tests without creating an application object, which nothing here needs. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestScreenFile)
#include "test_screen_file.moc"

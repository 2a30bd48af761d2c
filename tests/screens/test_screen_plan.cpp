// What a screens project shows and what is wrong with it: the lines through the ROM and the
// glyphs, every problem with its message, and the codes and slots each screen gets.
#include <QtTest>

#include "PatternArt.h"
#include "ScreenLine.h"
#include "ScreenPlan.h"

// Needed because RomCode is a data column in lines_data: QTest keeps columns in QVariant, and the
// type has to be known to addColumn and QFETCH.
Q_DECLARE_METATYPE(RomCode)

namespace {

const TCharPattern kFlag = Art({"#....", "###..", "#####", "###..", "#...."});
const TCharPattern kOgonek =
    Art({".....", ".....", ".###.", "....#", ".####", "#...#", ".####", "...#."});
const TCharPattern kBattery = Art({".###.", "##.##", "#...#", "#...#", "#####", "#####", "#####"});

core::ScreenProject Project(RomCode rom = RomCode::A00) {
    core::ScreenProject p;
    p.display.rom = rom;
    // The order fixes the numbers the tests expect: flag is glyph 0, a_ogonek 1, battery_3 2,
    // backslash 3. The second member is the character a glyph stands for in plain text; with
    // nullopt it is reached only by {name}.
    p.glyphs = {{"flag", std::nullopt, kFlag},
                {"a_ogonek", U'ą', kOgonek},
                {"battery_3", std::nullopt, kBattery},
                {"backslash", U'\\', Art({"#....", ".#...", "..#..", "...#.", "....#"})}};
    return p;
}

// The cells a line makes, as "R65" (ROM code 65) and "G0" (glyph 0), and its problems as
// "column: what".
QString Cells(const core::ParsedLine& line) {
    // Problems follow the cells in the same string, so one comparison checks both, including that
    // a cell in error still takes its place as R32.
    QStringList cells;
    for (const core::ScreenCell& c : line.cells)
        cells << (c.kind == core::ScreenCell::Kind::Glyph ? "G" : "R") + QString::number(c.value);
    for (const core::LineProblem& p : line.problems)
        cells << QString("%1: %2").arg(p.column).arg(QString::fromStdString(p.what));
    return cells.join(' ');
}

QStringList Problems(const core::ScreenProject& project) {
    QStringList texts;
    for (const core::ScreenProblem& p : core::PlanScreens(project).problems)
        texts << QString::fromStdString(core::ProblemText(project, p));
    return texts;
}

}  // namespace

class TestScreenPlan : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cells");
        const RomCode a00 = RomCode::A00, a02 = RomCode::A02;
        QTest::newRow("ASCII") << a00 << "Hi!"
                               << "R72 R105 R33";
        QTest::newRow("a glyph by name") << a00 << "B{battery_3}"
                                         << "R66 G2";
        QTest::newRow("ROM characters of A00") << a00 << "°äµΩ¥"
                                               << "R223 R225 R228 R244 R92";
        // C++ escapes come on top of the line's own: the four backslashes in this literal are two
        // in the text, which the line syntax reads as one, code 92.
        QTest::newRow("ROM characters of A02") << a02 << "é\\\\~"
                                               << "R233 R92 R126";
        QTest::newRow("a character only a glyph has") << a00 << "ą"
                                                      << "G1";
        // In A02 the backslash is ROM code 92, so glyph 3, which stands for the same character, is
        // not used. A00 has the yen sign at 92, so there the glyph has to stand in, as the next
        // row shows.
        QTest::newRow("the ROM's glyph before a glyph's") << a02 << "\\\\"
                                                          << "R92";
        QTest::newRow("a backslash on A00 is the glyph's") << a00 << "\\\\"
                                                           << "G3";
        QTest::newRow("escaped braces") << a00 << "\\{x\\}"
                                        << "R123 R120 R125";
        QTest::newRow("a code") << a00 << "\\x7e\\xDF"
                                << "R126 R223";
        QTest::newRow("empty") << a00 << ""
                               << "";
        // The whole {flg} becomes one blank, so the line goes on with c in the fourth cell; the
        // problem is reported at the column of the opening brace, 3.
        QTest::newRow("an unknown glyph") << a00 << "ab{flg}c"
                                          << "R97 R98 R32 R99 3: no glyph is named \"flg\"";
        QTest::newRow("an empty name") << a00 << "{}"
                                       << "R32 1: {} names no glyph";
        // Only the brace turns blank; reading goes on right after it, so f, l, a and g appear as
        // plain characters.
        QTest::newRow("an unclosed brace")
            << a00 << "x{flag"
            << "R120 R32 R102 R108 R97 R103 2: '{' starts a glyph name that no '}' ends (write "
               "\\{ for a brace)";
        QTest::newRow("a closing brace alone")
            << a00 << "}"
            << "R32 1: '}' closes no glyph name (write \\} for a brace)";
        // Both characters take two bytes in UTF-8, yet the second is at column 2, not 3.
        QTest::newRow("a character neither has, counted in characters")
            << a00 << "żé"
            << "R32 R32 1: 'ż' (U+017C) is not in ROM A00 and no glyph stands for it "
               "2: 'é' (U+00E9) is not in ROM A00 and no glyph stands for it";
        QTest::newRow("a tab") << a00 << "\t"
                               << "R32 1: U+0009 is not in ROM A00 and no glyph stands for it";
        QTest::newRow("an escaped brace the ROM lacks") << a00 << "ä\\}"
                                                        << "R225 R125";
        // The blank covers "\x" alone, and the 4 after it is read as an ordinary character, ROM
        // code 52.
        QTest::newRow("a short code") << a00 << "\\x4"
                                      << "R32 R52 1: \\x needs two hexadecimal digits, as in \\x41";
        QTest::newRow("a CGRAM code") << a00 << "\\x03"
                                      << "R32 1: \\x03 is a CGRAM code; show a glyph as {name}, "
                                         "and the program gives it a slot";
        QTest::newRow("an unknown escape")
            << a00 << "\\qa"
            << "R32 R97 1: '\\' starts no escape: write \\\\ for a backslash, \\{ and \\} for "
               "braces, \\xHH for a character code";
        QTest::newRow("a backslash at the end")
            << a00 << "a\\"
            << "R97 R32 2: '\\' starts no escape: write \\\\ for a backslash, \\{ and \\} for "
               "braces, \\xHH for a character code";
        // A QString holds characters, not bytes: 0xFF from Latin-1 is U+00FF, which toStdString
        // would write as two valid UTF-8 bytes. The row therefore serves mainly to carry its name.
        QTest::newRow("a byte that is not UTF-8")
            << a00 << QString::fromLatin1("a\xff") << "";  // made below from raw bytes
    }
    void lines() {
        QFETCH(RomCode, rom);
        QFETCH(QString, text);
        QFETCH(QString, cells);
        std::string bytes = text.toStdString();
        // The match is on the row's name, so the two strings must be changed together; both the
        // bytes and the expected cells are replaced here.
        if (QByteArray(QTest::currentDataTag()) == "a byte that is not UTF-8") {
            bytes = "a\xff";
            cells = "R97 R32 2: byte $FF is not UTF-8";
        }
        QCOMPARE(Cells(core::ParseScreenLine(bytes, Project(rom))), cells);
    }

    // Every problem a project can have, each with the message the tool gives (after the
    // file's name) and the window shows.
    void problems_data() {
        // A key that problems() compares with its own list of names; a key it does not know leaves
        // the project sound, so the row fails for lack of a message.
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown glyph")
            << "unknown"
            << "screen \"s\", line 2, column 3: no glyph is named \"nope\"";
        QTest::newRow("duplicate glyph") << "glyph twice"
                                         << "two glyphs are named \"flag\" (glyphs 1 and 5)";
        QTest::newRow("duplicate screen") << "screen twice"
                                          << "two screens are named \"s\" (screens 1 and 2)";
        QTest::newRow("no character") << "character"
                                      << "screen \"s\", line 1, column 1: 'ż' (U+017C) is not in "
                                         "ROM A00 and no glyph stands for it";
        QTest::newRow("over budget")
            << "budget"
            << "screen \"s\" needs 9 custom characters (flag, a_ogonek, battery_3, backslash, g4, "
               "g5, g6, g7, g8); the controller holds 8 in 5 x 7 mode";
        // The controller's 64 bytes of CGRAM give each 5 x 10 character 16 bytes, so 4 fit instead
        // of 8.
        QTest::newRow("over budget in 5 x 10 mode")
            << "budget 5x10"
            << "screen \"s\" needs 5 custom characters (flag, a_ogonek, battery_3, backslash, g4); "
               "the controller holds 4 in 5 x 10 mode";
        QTest::newRow("too many lines") << "lines"
                                        << "screen \"s\", line 3: the display has 2 lines";
        // A glyph name counts as one cell however long it is: the sixteen digits fill the line,
        // and {flag} is the 17th cell, with its brace at column 17.
        QTest::newRow("too long")
            << "long"
            << "screen \"s\", line 1, column 17: the line is longer than the display's 16 columns";
        QTest::newRow("glyph name") << "name"
                                    << "glyph \"2nd\": its name starts with a digit";
        QTest::newRow("glyph name with a space")
            << "space"
            << "glyph \"a b\": its name is not an identifier (letters, digits and _ only)";
        QTest::newRow("shared character") << "char twice"
                                          << "glyph \"again\": its character 'ą' (U+0105) is "
                                             "already the character of glyph \"a_ogonek\"";
        QTest::newRow("unnamed screen") << "unnamed"
                                        << "screen 1 has no name";
        QTest::newRow("5 x 10 on two lines")
            << "tall"
            << "the controller shows the 5 x 10 font only on a display of one line, and "
               "this display has 2 lines";
    }
    void problems() {
        QFETCH(QString, problem);
        QFETCH(QString, message);
        core::ScreenProject p = Project();
        p.screens.push_back({"s", {"ok"}, {}});
        // This refers into p.screens, and adding a screen can move the vector's contents, so a
        // case that pushes one must not use s afterwards.
        core::Screen& s = p.screens.front();
        // Gives the screen one line naming count glyphs. The first four come from Project, the
        // rest are made as g4, g5 and so on; with 9 the last is g8.
        const auto manyGlyphs = [&](int count) {
            s.lines = {""};
            for (int g = 0; g < count; ++g) {
                if (g >= int(p.glyphs.size()))
                    p.glyphs.push_back({"g" + std::to_string(g), std::nullopt, Art({"#"})});
                // Glyphs with the same dots share a slot, so without this g4 to g8 would be one
                // character and nine names would need only 5 slots.
                p.glyphs[g].rows[7] = static_cast<std::uint8_t>(g + 1);  // all different
                s.lines[0] += "{" + p.glyphs[g].name + "}";
            }
        };
        if (problem == "unknown") s.lines = {"ok", "ab{nope}"};
        if (problem == "glyph twice") p.glyphs.push_back({"flag", std::nullopt, kFlag});
        if (problem == "screen twice") p.screens.push_back({"s", {}, {}});
        if (problem == "character") s.lines = {"żx"};
        if (problem == "budget") manyGlyphs(9);
        if (problem == "budget 5x10") {
            // One line, because a two-line display would add the 5 x 10 font problem as a second
            // message, and the list must hold exactly one.
            p.display = {{16, 1}, RomCode::A00, FontMode::Font5x10, core::Backlight::Green};
            manyGlyphs(5);
        }
        if (problem == "lines") s.lines = {"a", "b", "c"};
        if (problem == "long") s.lines = {"0123456789ABCDEF{flag}"};
        if (problem == "name") p.glyphs[0].name = "2nd", s.lines = {};
        if (problem == "space") p.glyphs[0].name = "a b", s.lines = {};
        if (problem == "char twice") p.glyphs.push_back({"again", U'ą', kFlag});
        if (problem == "unnamed") s.name.clear();
        if (problem == "tall") p.display.mode = FontMode::Font5x10;
        // The whole list is compared, so the change must raise this one problem and no other.
        QCOMPARE(Problems(p), QStringList{message});
    }

    void soundProjectsHaveNoProblems() {
        core::ScreenProject p = Project();
        p.glyphs[0].name = "int";  // a keyword is fine: it never stands alone in the code
        p.screens = {{"a", {"{int} ą", "x"}, {}}, {"b", {}, {}}};
        QCOMPARE(Problems(p), QStringList{});
    }

    // Codes: glyphs show through their slots' codes (k in 5 x 7 mode, 2k in 5 x 10 mode),
    // everything else as its ROM code, blanks to the end of every line.
    void screensShowTheirCodesAndSlots() {
        core::ScreenProject p = Project();
        p.display.size = {8, 2};
        // Slots follow first use, left to right and line by line: battery_3 gets 0, a_ogonek 1 and
        // flag 2, though Project lists these three in the reverse order.
        p.screens = {{"one", {"{battery_3}°", "ą{flag}ą"}, {}}, {"two", {"{flag}"}, {}}};
        const core::ScreenPlan plan = core::PlanScreens(p);
        QVERIFY(plan.problems.empty());
        QCOMPARE(plan.screens[0].glyphs, (std::vector<int>{2, 1, 0}));
        QCOMPARE(plan.screens[0].codes,
                 (std::vector<core::DisplayLine>{{0, 0xDF, 32, 32, 32, 32, 32, 32},
                                                 {1, 2, 1, 32, 32, 32, 32, 32}}));
        QCOMPARE(plan.screens[0].glyphInSlot, (std::vector<int>{2, 1, 0, -1, -1, -1, -1, -1}));
        // The flag stays where it was: nothing to write on entering the second screen.
        QCOMPARE(plan.screens[1].glyphInSlot, (std::vector<int>{-1, -1, 0, -1, -1, -1, -1, -1}));
        // The flag is the first glyph this screen uses, yet it shows as code 2 rather than 0
        // because it keeps its slot from the first screen.
        QCOMPARE(plan.screens[1].codes[0][0], std::uint8_t(2));
        QCOMPARE(plan.screens[1].bytesEntering, 0);
        // Three glyphs of 8 bytes for the first screen and none for the second.
        QCOMPARE(plan.bytesInFileOrder, 24);
        QCOMPARE(plan.bytesFromLastToFirst, 24);
        // Loading each screen's glyphs afresh costs 3 * 8 + 1 * 8 = 32, which is 8 more than in
        // file order, where the flag stays in its slot.
        QCOMPARE(plan.bytesReloading, 32);
        const TCharacterSet cgram = core::ScreenCgram(p, plan, 0);
        QCOMPARE(cgram.patterns[1], kOgonek);
        QCOMPARE(cgram.patterns[3], TCharPattern{});

        p.display = {{16, 1}, RomCode::A00, FontMode::Font5x10, core::Backlight::Green};
        p.screens = {{"tall", {"{flag}{battery_3}"}, {}}};
        const core::ScreenPlan tall = core::PlanScreens(p);
        QCOMPARE(tall.screens[0].codes[0][0], std::uint8_t(0));
        QCOMPARE(tall.screens[0].codes[0][1], std::uint8_t(2));
        QCOMPARE(tall.screens[0].bytesEntering, 22);
    }

    // Two glyphs with the same dots are one character to the controller: one slot, written
    // once; the slot lists the glyph the screen names first.
    void glyphsOfOneLookShareASlot() {
        core::ScreenProject p = Project();
        p.glyphs.push_back({"flag_too", std::nullopt, kFlag});
        // Glyphs are compared by the rows the mode shows, rows 0 to 7 here, so this extra dot must
        // not give flag_too a slot of its own.
        p.glyphs.back().rows[9] = 1;  // a row 5 x 7 mode does not show
        p.screens = {{"s", {"{flag_too}{flag}"}, {}}};
        const core::ScreenPlan plan = core::PlanScreens(p);
        QCOMPARE(plan.screens[0].glyphs, std::vector<int>{4});
        QCOMPARE(plan.screens[0].codes[0][0], plan.screens[0].codes[0][1]);
        QCOMPARE(plan.bytesInFileOrder, 8);
    }

    // A screen with problems shows what it can: its first glyphs up to the slots, blanks
    // for the rest and for the cells in error.
    void aScreenWithProblemsShowsWhatItCan() {
        core::ScreenProject p = Project();
        p.display = {{8, 1}, RomCode::A00, FontMode::Font5x10, core::Backlight::Green};
        for (int g = 4; g < 6; ++g)
            p.glyphs.push_back({"g" + std::to_string(g), std::nullopt, Art({"#"})});
        p.glyphs[4].rows[1] = 1;
        p.glyphs[5].rows[1] = 2;
        p.screens = {{"s", {"{flag}{a_ogonek}{battery_3}{backslash}{g4}ż"}, {}}};
        const core::ScreenPlan plan = core::PlanScreens(p);
        // One problem is the budget, as g4 is the fifth glyph for four slots; the other is the
        // last character, which neither the ROM nor a glyph has.
        QCOMPARE(plan.problems.size(), std::size_t(2));
        QCOMPARE(plan.screens[0].glyphs.size(), std::size_t(4));
        // The four loaded glyphs have codes two apart; g4 and the unknown character become blanks,
        // and two more blanks fill the eight columns.
        QCOMPARE(plan.screens[0].codes[0], (core::DisplayLine{0, 2, 4, 6, 32, 32, 32, 32}));
    }
};

// Defines main, as the frames test does too, so the two test files have to be built as separate
// programs.
QTEST_APPLESS_MAIN(TestScreenPlan)
#include "test_screen_plan.moc"

// Big text on screens: {big:FONT:TEXT} in a line, what the display then shows cell by cell
// (through the CGRAM slots and the ROM), the font's patterns counted with the screen's
// glyphs, the fit a font gets when it needs more than its budget, each refusal, and the
// fonts in the screens file.
#include <QtTest>

#include "BigFontCells.h"
#include "BigFontFit.h"
#include "BigFontFixtures.h"
#include "PatternArt.h"
#include "ScreenFile.h"
#include "ScreenLine.h"
#include "ScreenPlan.h"

namespace {

const TCharPattern kFlag = Art({"#....", "###..", "#####", "###..", "#...."});

core::ScreenProject Project(const std::vector<std::string>& lines,
                            core::DisplaySize size = {16, 2}) {
    core::ScreenProject p;
    p.display.size = size;
    p.glyphs = {{"flag", std::nullopt, kFlag}};
    p.bigFonts = {fixtures::Digits2x2(), fixtures::FreeDigits3x2()};
    p.screens = {{"clock", lines, {}}};
    return p;
}

// The cells of a line: "R65", "G0", "B0" (big text 0), and its problems, and each big text
// as "font:text@cell".
QString Cells(const core::ParsedLine& line) {
    QStringList cells;
    for (const core::ScreenCell& c : line.cells) {
        const char* kind = c.kind == core::ScreenCell::Kind::Glyph ? "G"
                           : c.kind == core::ScreenCell::Kind::Big ? "B"
                                                                   : "R";
        cells << kind + QString::number(c.value);
    }
    for (const core::LineProblem& p : line.problems)
        cells << QString("%1: %2").arg(p.column).arg(QString::fromStdString(p.what));
    for (const core::LineBigText& b : line.bigTexts)
        cells << QString("%1:%2@%3").arg(b.font).arg(QString::fromStdString(b.text)).arg(b.cell);
    return cells.join(' ');
}

QStringList Problems(const core::ScreenProject& project, const core::ScreenPlan& plan) {
    QStringList texts;
    for (const core::ScreenProblem& p : plan.problems)
        texts << QString::fromStdString(core::ProblemText(project, p));
    return texts;
}

// Rows 0 to 7 of what the display shows at (column, line) of screen s.
TCharPattern Shown(const core::ScreenProject& project, const core::ScreenPlan& plan, int s,
                   int column, int line) {
    const int code = plan.screens[s].codes[line][column];
    const auto cgram = core::ScreenCgram(project, plan, s).patterns;
    TCharPattern rows = code < 16 ? cgram[code % 8] : RomGlyph(project.display.rom, code);
    std::fill(rows.begin() + kBigCellDotRows, rows.end(), 0);
    for (int r = 0; r < kBigCellDotRows; ++r) rows[r] &= 0x1F;
    return rows;
}

// Where the glyph of character in font does not show on the display as drawn, from the top
// left cell (column, line); "" when every cell shows its dots.
QString Mismatch(const core::ScreenProject& project, const core::ScreenPlan& plan,
                 const TBigFont& font, const std::string& character, int column, int line) {
    const BigGlyph* glyph = FindBigGlyph(font, character);
    if (!glyph) return "no glyph";
    for (int c = 0; c < font.size.Cells(); ++c) {
        const int x = column + c % font.size.columns, y = line + c / font.size.columns;
        if (Shown(project, plan, 0, x, y) != BigCellPattern(glyph->dots, font.size, c))
            return QString("%1 cell %2 (%3, %4)").arg(character.c_str()).arg(c).arg(x).arg(y);
    }
    return {};
}

}  // namespace

class TestScreenBigText : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cells");
        QTest::newRow("two digits, text after") << "{big:digits:12}x"
                                                << "B0 B0 B0 B0 R120 0:12@0";
        QTest::newRow("after a character, in the 3 x 2 font") << "a{big:handdrawn:7}"
                                                              << "R97 B0 B0 B0 1:7@1";
        QTest::newRow("two big texts") << "{big:digits:1} {big:digits:2}"
                                       << "B0 B0 R32 B1 B1 0:1@0 0:2@3";
        QTest::newRow("escaped brace and backslash") << "{big:digits:\\}\\\\}"
                                                     << "B0 B0 B0 B0 0:}\\@0";
        QTest::newRow("non-ASCII text") << "{big:digits:°C}"
                                        << "B0 B0 B0 B0 0:°C@0";
        QTest::newRow("empty text") << "{big:digits:}x"
                                    << "R120 0:@0";
        QTest::newRow("a font no one has") << "{big:clock:1}x"
                                           << "R32 R120 1: no big font is named \"clock\"";
        QTest::newRow("no text") << "{big:digits}x"
                                 << "R32 R120 1: big text is written {big:FONT:TEXT}";
        QTest::newRow("not closed") << "x{big:digits:12"
                                    << "R120 R32 2: '{big:' starts big text that no '}' ends";
        QTest::newRow("a stray backslash")
            << "{big:digits:1\\2}"
            << "R32 1: in big text, '\\' is written before '{', '}' or '\\' only";
        QTest::newRow("a glyph named big is a glyph") << "{big}"
                                                      << "R32 1: no glyph is named \"big\"";
    }
    void lines() {
        QFETCH(QString, text);
        QFETCH(QString, cells);
        const QByteArray bytes = text.toUtf8();
        QCOMPARE(Cells(core::ParseScreenLine(bytes.toStdString(), Project({}))), cells);
    }

    // Each big glyph shows on the display dot for dot as drawn: the cells' codes, the slots
    // the patterns get and the ROM cells all agree; the text around it keeps its place.
    void bigTextShowsAsDrawn_data() {
        QTest::addColumn<QString>("line0");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<int>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("line");
        QTest::newRow("2 x 2 at the left") << "{big:digits:0123}T"
                                           << "" << 0 << "0123" << 0 << 0;
        QTest::newRow("2 x 2 after text") << "ab{big:digits:4567}"
                                          << "  " << 0 << "4567" << 2 << 0;
        QTest::newRow("2 x 2 on a 20 x 4's third line") << ""
                                                        << "x" << 0 << "89" << 5 << 2;
        QTest::newRow("3 x 2, exact") << "{big:handdrawn:0358}"
                                      << "" << 1 << "0358" << 0 << 0;
    }
    void bigTextShowsAsDrawn() {
        QFETCH(QString, line0);
        QFETCH(QString, line1);
        QFETCH(int, font);
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, line);
        std::vector<std::string> lines{line0.toStdString(), line1.toStdString()};
        core::DisplaySize size{16, 2};
        if (line == 2) {
            size = {20, 4};
            lines.push_back("     {big:digits:" + text.toStdString() + "}");
        }
        const core::ScreenProject p = Project(lines, size);
        const core::ScreenPlan plan = core::PlanScreens(p);
        QCOMPARE(Problems(p, plan), QStringList());
        const TBigFont& big = p.bigFonts[font];
        int x = column;
        for (const QChar c : text) {
            QCOMPARE(Mismatch(p, plan, big, QString(c).toStdString(), x, line), QString());
            x += big.size.columns;
        }
        if (line0.endsWith('T')) QCOMPARE(int(plan.screens[0].codes[0][8]), int('T'));
        if (line0.startsWith("ab")) QCOMPARE(int(plan.screens[0].codes[0][1]), int('b'));
        if (line == 2) QCOMPARE(int(plan.screens[0].codes[1][0]), int('x'));
    }

    // The font's patterns the text uses are custom characters of the screen beside its
    // glyphs: the budget counts them, slots are shared with a glyph of the same dots, and
    // the budget's message names them.
    void patternsCountWithTheGlyphs_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("glyphs");  // the screen's, in order of first use
        QTest::addColumn<QString>("problem");
        // "1" is the right stroke twice, "7" adds a top right corner.
        QTest::newRow("a digit of one pattern")
            << "{big:digits:1}" << QStringList{"digits[4]"} << "";
        QTest::newRow("digits sharing patterns")
            << "{big:digits:171}" << QStringList{"digits[4]", "digits[1]"} << "";
        QTest::newRow("a glyph with a pattern's dots shares its slot")
            << "{big:digits:71}{stroke}" << QStringList{"digits[1]", "digits[4]"} << "";
        QTest::newRow("two fonts over the budget")
            << "{big:digits:0}{big:handdrawn:0}" << QStringList{}
            << "screen \"clock\" needs 10 custom characters (digits[0], digits[1], digits[2], "
               "digits[3], handdrawn[0], handdrawn[1], handdrawn[2], handdrawn[3], "
               "handdrawn[4], handdrawn[5]); the controller holds 8 in 5 x 7 mode";
    }
    void patternsCountWithTheGlyphs() {
        QFETCH(QString, line);
        QFETCH(QStringList, glyphs);
        QFETCH(QString, problem);
        core::ScreenProject p = Project({line.toStdString()});
        TBigFont& digits = p.bigFonts[0];
        const core::BigFontCells split = core::SplitBigFont(digits, p.display.rom);
        p.glyphs.push_back({"stroke", std::nullopt, split.patterns[4]});
        const core::ScreenPlan plan = core::PlanScreens(p);
        QCOMPARE(Problems(p, plan), problem.isEmpty() ? QStringList() : QStringList{problem});
        QStringList names;
        for (int g : plan.screens[0].glyphs) names << QString::fromStdString(plan.glyphs[g].name);
        if (plan.problems.empty()) {
            QCOMPARE(names, glyphs);
            QCOMPARE(int(plan.bytesInFileOrder), int(glyphs.size()) * 8);
        }
        QCOMPARE(plan.bigFonts[0].budget, 8);
        QCOMPARE(plan.bigFonts[0].cells, split);  // the font fits: shown as drawn
    }

    // A font that needs more custom characters than the screen leaves it is shown as its
    // fit for what is left; one that needs no more, as drawn (which is its exact fit).
    void fontsOverTheBudgetAreShownFitted_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("budget");
        QTest::newRow("all eight slots") << "{big:handdrawn:0147}" << 8;
        QTest::newRow("two glyphs beside it") << "{big:handdrawn:0147}{flag}{dot}" << 6;
        QTest::newRow("a shared glyph counts once") << "{flag}{big:handdrawn:0147}{flag}" << 7;
    }
    void fontsOverTheBudgetAreShownFitted() {
        QFETCH(QString, line);
        QFETCH(int, budget);
        core::ScreenProject p = Project({line.toStdString()});
        p.glyphs.push_back({"dot", std::nullopt, Art({".....", "..#.."})});
        p.screens.push_back({"other", {"{big:digits:0}"}, {}});
        const core::ScreenPlan plan = core::PlanScreens(p);
        QCOMPARE(Problems(p, plan), QStringList());
        const core::PlannedBigFont& free = plan.bigFonts[1];
        QCOMPARE(free.budget, budget);
        const core::BigFontFit fit = core::FitBigFont(p.bigFonts[1], budget, p.display.rom);
        QVERIFY(!fit.Exact());
        QCOMPARE(free.cells, fit.cells);
        QVERIFY(int(free.cells.patterns.size()) <= budget);
        // The digits' font, alone on its screen, keeps all eight slots and fits exactly.
        QCOMPARE(plan.bigFonts[0].budget, 8);
        QCOMPARE(plan.bigFonts[0].cells, core::FitBigFont(p.bigFonts[0], 8, p.display.rom).cells);
        // The display shows the fitted glyph: its cells as the fit has them.
        const TBigFont fitted = core::BigFontOfCells(p.bigFonts[1], free.cells, p.display.rom);
        const int at = line.startsWith("{flag}") ? 1 : 0;
        QCOMPARE(Mismatch(p, plan, fitted, "7", at + 9, 0), QString());
    }

    // What cannot be drawn is named where it is written, and nothing is drawn past it.
    void refusals_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QString>("row0");  // the codes of the first line, as text ('#' custom)
        QTest::newRow("a character the font lacks")
            << QStringList{"{big:digits:1:2}"}
            << QStringList{"screen \"clock\", line 1, column 1: big font \"digits\" has no \":\""}
            << " #  ##          ";
        QTest::newRow("past the right edge")
            << QStringList{"ab     {big:digits:12345}x"}
            << QStringList{"screen \"clock\", line 1, column 8: big text \"12345\" runs past the "
                           "display's right edge: it needs columns 8 to 17, the display has 16",
                           "screen \"clock\", line 1, column 26: the line is longer than the "
                           "display's 16 columns"}
            << "ab      ########";
        QTest::newRow("past the bottom edge")
            << QStringList{"", "{big:digits:7}"}
            << QStringList{"screen \"clock\", line 2, column 1: big text \"7\" runs past the "
                           "display's bottom edge: it needs lines 2 to 3, the display has 2"}
            << "                ";
        QTest::newRow("text under big text")
            << QStringList{"{big:digits:11}", "   ok"}
            << QStringList{"screen \"clock\", line 2, column 4 is under the big text of line 1; "
                           "write blanks there"}
            << " # #            ";
        QTest::newRow("big text over big text")
            << QStringList{"{big:digits:1}", " {big:digits:1}"}
            << QStringList{"screen \"clock\", line 2, column 2: big text \"1\" overlaps the big "
                           "text of line 1", "screen \"clock\", line 2, column 2: big text \"1\" runs past the display's bottom edge: it needs lines 2 to 3, the display has 2"}
            << " #              ";
        QTest::newRow("two fonts of one name")
            << QStringList{"{big:digits:1}"}
            << QStringList{"two big fonts are named \"digits\" (big fonts 1 and 3)"}
            << " #              ";
    }
    void refusals() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, problems);
        QFETCH(QString, row0);
        std::vector<std::string> text;
        for (const QString& l : lines) text.push_back(l.toStdString());
        core::ScreenProject p = Project(text);
        if (QByteArray(QTest::currentDataTag()).startsWith("two fonts"))
            p.bigFonts.push_back(p.bigFonts[0]);
        const core::ScreenPlan plan = core::PlanScreens(p);
        QStringList sorted = Problems(p, plan);
        std::sort(sorted.begin(), sorted.end());
        std::sort(problems.begin(), problems.end());
        QCOMPARE(sorted, problems);
        QString shown;
        for (std::uint8_t code : plan.screens[0].codes[0])
            shown += code < 16 ? QChar('#') : code == 0x20 ? QChar(' ') : QChar(code);
        QCOMPARE(shown, row0);
    }

    // The fit `celvora screens --fit` prints is for the budget the screens leave the font,
    // and is what the screens show.
    void fitReport_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("first");  // the report's first line, or the error
        QTest::newRow("exact") << "digits"
                               << "digits: 2x2, 10 glyphs, 8 of 8 custom characters, exact";
        QTest::newRow("with two glyphs beside it")
            << "handdrawn"
            << "handdrawn: 3x2, 10 glyphs, 6 of 6 custom characters, ";
        QTest::newRow("no such font") << "clock"
                                      << "no big font is named \"clock\" (the file has digits, "
                                         "handdrawn)";
    }
    void fitReport() {
        QFETCH(QString, font);
        QFETCH(QString, first);
        core::ScreenProject p = Project({"{big:handdrawn:0147}{flag}{dot}"});
        p.glyphs.push_back({"dot", std::nullopt, Art({".....", "..#.."})});
        const core::ScreenPlan plan = core::PlanScreens(p);
        QString report;
        try {
            report = QString::fromStdString(core::ScreenFitReport(p, plan, font.toStdString()));
        } catch (const core::UsageError& e) {
            report = e.what();
        }
        QVERIFY2(report.section('\n', 0, 0).startsWith(first), qPrintable(report));
        if (font == "handdrawn") {
            const core::BigFontFit fit = core::FitBigFont(p.bigFonts[1], 6, p.display.rom);
            QVERIFY(
                report.section('\n', 0, 0).endsWith(QString(" %1 wrong dots").arg(fit.wrongDots)));
            QCOMPARE(fit.cells, plan.bigFonts[1].cells);
        }
    }

    void fontsAreKeptInTheFile() {
        core::ScreenProject p = Project({"{big:digits:12}"});
        const std::string text = core::EncodeScreenFile(p);
        QVERIFY(core::DecodeScreenFile(text) == p);
        QCOMPARE(core::EncodeScreenFile(core::DecodeScreenFile(text)), text);
        // Each row of dots stands on a line of its own, so the file shows the drawing.
        QVERIFY(QString::fromStdString(text).contains("\n        \"........##\",\n"));
        // A project without big fonts writes none.
        p.bigFonts.clear();
        QVERIFY(!QString::fromStdString(core::EncodeScreenFile(p)).contains("big_fonts"));
    }

    void damagedFontsAreRefused_data() {
        QTest::addColumn<QString>("fonts");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a list") << R"({"name": "x"})"
                                    << "\"big_fonts\" is not a list";
        QTest::newRow("not an object") << "[7]"
                                       << "big font 1 is not an object";
        QTest::newRow("a bad size") << R"([{"name": "clock", "size": "4x4", "glyphs": []}])"
                                    << "big font \"clock\": the size is \"4x4\"; a big font's "
                                       "size is one of 1x2, 2x2, 3x2, 2x3, 3x3, 3x4";
    }
    void damagedFontsAreRefused() {
        QFETCH(QString, fonts);
        QFETCH(QString, message);
        const std::string file =
            R"({"display": {"columns": 16, "rows": 2, "rom": "A00", "mode": "5x7"}, "screens": [], "big_fonts": )" +
            fonts.toStdString() + "}";
        try {
            core::DecodeScreenFile(file);
            QFAIL("the file was read");
        } catch (const core::ScreenFileError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
    }
};

QTEST_APPLESS_MAIN(TestScreenBigText)
#include "test_screen_big_text.moc"

// Animated screens: what frame k shows (the screen's frame, each glyph's frame modulo its
// own), what the code sends on entering a frame (only what changes: the slots whose dots
// differ, the runs of cells whose codes differ, their address commands), the problems that
// name a frame, and each bus's time for those bytes.
#include <QtTest>

#include "BusTiming.h"
#include "FrameEdits.h"
#include "PatternArt.h"
#include "ScreenFrames.h"
#include "ScreenPlan.h"

namespace {

// The three bars differ in each of their four drawn rows, so a step from one to another changes
// the dots and the slot has to be written again.
const TCharPattern kBar1 = Art({"#....", "#....", "#....", "#...."});
const TCharPattern kBar2 = Art({"##...", "##...", "##...", "##..."});
const TCharPattern kBar3 = Art({"###..", "###..", "###..", "###.."});
const TCharPattern kBattery = Art({".###.", "##.##", "#...#", "#...#", "#####"});
const TCharPattern kFull = Art({".###.", "#####", "#####", "#####", "#####"});

// Glyphs: spin (three frames), bat and full (still), dot (two frames of the same dots, so
// nothing to redefine), blink (two frames).
core::ScreenProject Project(FontMode mode = FontMode::Font5x7) {
    // Tests rely on the glyph order here: spin is 0, bat 1, full 2, dot 3, blink 4, and glyphs
    // pushed later start at 5.
    core::ScreenProject p;
    p.display.mode = mode;
    // The 5 x 10 font is accepted only on a one-line display, so that mode gets 16 x 1; with two
    // lines the plan would report a problem, and bytesOnEnteringAFrame expects none.
    p.display.size =
        mode == FontMode::Font5x10 ? core::DisplaySize{16, 1} : core::DisplaySize{16, 2};
    p.glyphs = {{"spin", std::nullopt, kBar1, {kBar2, kBar3}},
                {"bat", std::nullopt, kBattery},
                {"full", std::nullopt, kFull},
                {"dot", std::nullopt, Art({"..#.."}), {Art({"..#.."})}},
                {"blink", std::nullopt, Art({"#####"}), {TCharPattern{}}}};
    return p;
}

// Frame k lasts duration + 10 * k, so three frames at the default give 100, 110 and 120; the
// different times let a test see which frame was moved, copied or dropped.
core::Screen Animated(const QList<QStringList>& frames, int duration = 100) {
    core::Screen s;
    s.name = "anim";
    for (int k = 0; k < frames.size(); ++k) {
        std::vector<std::string> lines;
        for (const QString& line : frames[k]) lines.push_back(line.toStdString());
        if (k == 0) {
            s.lines = lines;
            s.duration = duration;
        } else {
            s.moreFrames.push_back({duration + 10 * k, lines});
        }
    }
    return s;
}

// "slot 0 <- spin 1; @0x01: 78 79; 3 commands, 8 CGRAM, 2 DDRAM", or "nothing".
QString Describe(const core::ScreenProject& p, const core::FrameWrites& w) {
    QStringList parts;
    for (const core::SlotWrite& s : w.slotWrites)
        parts << QString("slot %1 <- %2 %3")
                     .arg(s.slot)
                     .arg(QString::fromStdString(p.glyphs[s.glyph].name))
                     .arg(s.frame);
    for (const core::CellRun& r : w.runs) {
        QStringList codes;
        for (std::uint8_t c : r.codes) codes << QString::number(c, 16);
        parts << QString("@0x%1: %2").arg(r.address, 2, 16, QChar('0')).arg(codes.join(' '));
    }
    // Writing CGRAM leaves the controller's address counter there, so a frame with slot writes
    // needs a DDRAM address at the end. When a cell run follows, its own address does this, and
    // the expected strings then have no "back to DDRAM".
    if (w.backToDisplay) parts << "back to DDRAM";
    // An empty list returns before the counts are added, so the "nothing" rows check that no slot,
    // run or return is listed, not the three totals.
    if (parts.isEmpty()) return "nothing";
    return parts.join("; ") + QString("; %1 commands, %2 CGRAM, %3 DDRAM")
                                  .arg(w.Commands())
                                  .arg(w.CgramBytes())
                                  .arg(w.DdramBytes());
}

QStringList Problems(const core::ScreenProject& project) {
    QStringList texts;
    for (const core::ScreenProblem& p : core::PlanScreens(project).problems)
        texts << QString::fromStdString(core::ProblemText(project, p));
    return texts;
}

}  // namespace

// QTest stores data columns in QVariant, so addColumn and QFETCH need the enum declared as a
// metatype; the macro specializes a template and has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(FontMode)

class TestScreenFrames : public QObject {
    Q_OBJECT

private slots:
    // Entering frame k from the frame before it: only what differs is sent.
    void bytesOnEnteringAFrame_data() {
        QTest::addColumn<QList<QStringList>>("frames");
        QTest::addColumn<int>("k");
        QTest::addColumn<FontMode>("mode");
        QTest::addColumn<QString>("sent");
        const FontMode m7 = FontMode::Font5x7, m10 = FontMode::Font5x10;
        using F = QList<QStringList>;
        QTest::newRow("the same text") << F{{"ab"}, {"ab"}} << 1 << m7 << "nothing";
        QTest::newRow("one cell") << F{{"ab"}, {"ax"}} << 1 << m7
                                  << "@0x01: 78; 1 commands, 0 CGRAM, 1 DDRAM";
        QTest::newRow("two runs on a line, one address each")
            << F{{"abcd"}, {"xbcy"}} << 1 << m7
            << "@0x00: 78; @0x03: 79; 2 commands, 0 CGRAM, 2 DDRAM";
        QTest::newRow("a run of neighbours is one address")
            << F{{"abcd"}, {"axyd"}} << 1 << m7 << "@0x01: 78 79; 1 commands, 0 CGRAM, 2 DDRAM";
        QTest::newRow("the second line starts at 0x40")
            << F{{"a", "b"}, {"a", "c"}} << 1 << m7 << "@0x40: 63; 1 commands, 0 CGRAM, 1 DDRAM";
        // Lines are padded with blanks to the display's width before the comparison, so columns 1
        // and 2 go from b and c to 0x20, and the rest, blank in both frames, is not sent.
        QTest::newRow("a shorter line sends blanks")
            << F{{"abc"}, {"a"}} << 1 << m7 << "@0x01: 20 20; 1 commands, 0 CGRAM, 2 DDRAM";
        // The cell keeps code 0 and only the dots behind it change: one CGRAM address, eight rows,
        // then one DDRAM address, hence two commands and no DDRAM bytes.
        QTest::newRow("a glyph redefined, the counter put back in DDRAM")
            << F{{"{spin}"}, {"{spin}"}} << 1 << m7
            << "slot 0 <- spin 1; back to DDRAM; 2 commands, 8 CGRAM, 0 DDRAM";
        QTest::newRow("a glyph redefined and a cell changed")
            << F{{"{spin}a"}, {"{spin}b"}} << 1 << m7
            << "slot 0 <- spin 1; @0x01: 62; 2 commands, 8 CGRAM, 1 DDRAM";
        QTest::newRow("a glyph's frame of the same dots")
            << F{{"{dot}"}, {"{dot}"}} << 1 << m7 << "nothing";
        QTest::newRow("codes swapped between loaded glyphs")
            << F{{"{bat}", "{full}"}, {"{full}", "{bat}"}} << 1 << m7
            << "@0x00: 1; @0x40: 0; 2 commands, 0 CGRAM, 2 DDRAM";
        QTest::newRow("a still glyph stays")
            << F{{"{bat}x"}, {"{bat}y"}} << 1 << m7 << "@0x01: 79; 1 commands, 0 CGRAM, 1 DDRAM";
        QTest::newRow("looping back to frame 0")
            << F{{"{spin}a"}, {"{spin}b"}, {"{spin}b"}} << 0 << m7
            << "slot 0 <- spin 0; @0x01: 61; 2 commands, 8 CGRAM, 1 DDRAM";
        QTest::newRow("glyph frames counted modulo: spin 0 again in frame 3")
            << F{{"{spin}"}, {"{spin}"}, {"{spin}"}, {"{spin}"}} << 3 << m7
            << "slot 0 <- spin 0; back to DDRAM; 2 commands, 8 CGRAM, 0 DDRAM";
        // Slots 0 and 1 are neighbours, yet each gets its own CGRAM address: two of those plus the
        // return make three commands, and two glyphs of eight rows make 16 bytes.
        QTest::newRow("two glyphs redefined, one address each")
            << F{{"{spin}{blink}"}, {"{spin}{blink}"}} << 1 << m7
            << "slot 0 <- spin 1; slot 1 <- blink 1; back to DDRAM; 3 commands, 16 CGRAM, 0 DDRAM";
        QTest::newRow("a glyph appearing in a cell, loaded all along")
            << F{{"a", "{bat}"}, {"{full}", "{bat}"}} << 1 << m7
            << "@0x00: 1; 1 commands, 0 CGRAM, 1 DDRAM";
        // Slot 1 shows through code 2 here, so {bat}{spin} is 2 0; both cells differ from the
        // earlier 0 2 and make one run. Spin's eleven rows are the 11 CGRAM bytes.
        QTest::newRow("5 x 10: eleven rows a glyph, codes 2k")
            << F{{"{spin}{bat}"}, {"{bat}{spin}"}} << 1 << m10
            << "slot 0 <- spin 1; @0x00: 2 0; 2 commands, 11 CGRAM, 2 DDRAM";
    }
    void bytesOnEnteringAFrame() {
        QFETCH(QList<QStringList>, frames);
        QFETCH(int, k);
        QFETCH(FontMode, mode);
        QFETCH(QString, sent);
        core::ScreenProject p = Project(mode);
        p.screens = {Animated(frames)};
        const core::ScreenPlan plan = core::PlanScreens(p);
        QCOMPARE(Problems(p), QStringList{});
        QCOMPARE(Describe(p, core::FrameChanges(p, plan, 0, k)), sent);
    }

    // Frame k shows the screen's frame k and frame k modulo each glyph's frames; a screen
    // without frames shows frame 0 of every glyph.
    void whatFrameKShows() {
        core::ScreenProject p = Project();
        // Two screen frames against spin's three: k is wrapped separately for each, so at k = 2
        // the text is back at "1" while spin is at frame 2, and at k = 3 the text is "2" and spin
        // is at frame 0.
        p.screens = {Animated({{"{spin}1"}, {"{spin}2"}})};
        p.screens.push_back({"still", {"{spin}"}, {}});
        const core::ScreenPlan plan = core::PlanScreens(p);
        const TCharPattern expected[] = {kBar1, kBar2, kBar3, kBar1, kBar2};
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(core::FrameCgram(p, plan, 0, k).patterns[0], expected[k % 3]);
            QCOMPARE(core::FrameCodes(plan, 0, k)[0][1], std::uint8_t(k % 2 ? '2' : '1'));
            QCOMPARE(core::FrameCgram(p, plan, 1, k).patterns[0], kBar1);
        }
        // 3 % 2 = 1, so the time is that of frame 1, 100 + 10; a screen without frames has a
        // duration of 0.
        QCOMPARE(core::FrameDuration(p.screens[0], 3), 110);
        QCOMPARE(core::FrameDuration(p.screens[1], 0), 0);
    }

    // The budget counts the glyphs of every frame, as they are loaded all at once; a line's
    // problem names its frame.
    void problemsNameTheFrame() {
        core::ScreenProject p = Project();
        p.screens = {Animated({{"ok"}, {"a{nope}"}})};
        QCOMPARE(
            Problems(p),
            QStringList{"screen \"anim\", frame 1, line 1, column 2: no glyph is named \"nope\""});
        // Glyphs that look alike share a slot, so five copies of the same dots would add one
        // character, not the five that bring the total past 8.
        for (int g = 0; g < 5; ++g) {
            TCharPattern dots = Art({"#"});
            dots[7] = static_cast<std::uint8_t>(g + 1);  // all different
            p.glyphs.push_back({"x" + std::to_string(g), std::nullopt, dots});
        }
        // The first frame uses four glyphs and the second five, each within the 8 slots; only the
        // sum of 9 is over.
        p.screens = {Animated({{"{spin}{bat}{full}{x0}"}, {"{blink}{x1}{x2}{x3}{x4}"}})};
        QCOMPARE(
            Problems(p),
            QStringList{"screen \"anim\" needs 9 custom characters over its frames (spin, bat, "
                        "full, x0, blink, x1, x2, x3, x4); the controller holds 8 in 5 x 7 "
                        "mode"});
    }

    // The frame strip's edits on a screen of frames "a" 100, "b" 110, "c" 120 (and on one
    // without frames), as "line:duration" per frame; "refused" when nothing changes.
    void frameEdits_data() {
        QTest::addColumn<bool>("animated");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("k");
        // The target position for a move and the new duration for a duration edit; the other edits
        // do not use it, so their rows pass 0.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("frames");
        // An added frame has no lines, shown as "-", and takes the duration of the frame it
        // follows.
        QTest::newRow("add after the first")
            << true << "add" << 0 << 0 << "a:100 -:100 b:110 c:120";
        QTest::newRow("add after the last") << true << "add" << 2 << 0 << "a:100 b:110 c:120 -:120";
        QTest::newRow("add past the end") << true << "add" << 3 << 0 << "refused";
        QTest::newRow("add to a screen without frames")
            << false << "add" << 0 << 0 << "a:250 -:250";
        QTest::newRow("duplicate") << true << "duplicate" << 1 << 0 << "a:100 b:110 b:110 c:120";
        QTest::newRow("remove the first") << true << "remove" << 0 << 0 << "b:110 c:120";
        QTest::newRow("remove the last") << true << "remove" << 2 << 0 << "a:100 b:110";
        QTest::newRow("remove the only frame") << false << "remove" << 0 << 0 << "refused";
        // The target is the frame's index after the move, so a ends at 2 and the two frames it
        // passes shift down by one.
        QTest::newRow("move the first to the end")
            << true << "move" << 0 << 2 << "b:110 c:120 a:100";
        QTest::newRow("move the last to the start")
            << true << "move" << 2 << 0 << "c:120 a:100 b:110";
        QTest::newRow("move onto itself") << true << "move" << 1 << 1 << "refused";
        QTest::newRow("move past the end") << true << "move" << 1 << 3 << "refused";
        QTest::newRow("duration") << true << "duration" << 1 << 40 << "a:100 b:40 c:120";
        QTest::newRow("duration unchanged") << true << "duration" << 1 << 110 << "refused";
        QTest::newRow("duration of no time") << true << "duration" << 1 << 0 << "refused";
        QTest::newRow("duration too long") << true << "duration" << 1 << 60001 << "refused";
        QTest::newRow("a duration makes an animation")
            << false << "duration" << 0 << 250 << "a:250";
    }
    void frameEdits() {
        QFETCH(bool, animated);
        QFETCH(QString, edit);
        QFETCH(int, k);
        QFETCH(int, value);
        QFETCH(QString, frames);
        const core::Screen s =
            animated ? Animated({{"a"}, {"b"}, {"c"}}) : core::Screen{"s", {"a"}, {}};
        std::optional<core::Screen> after;
        if (edit == "add") after = core::AddFrame(s, k);
        if (edit == "duplicate") after = core::DuplicateFrame(s, k);
        if (edit == "remove") after = core::RemoveFrame(s, k);
        if (edit == "move") after = core::MoveFrame(s, k, value);
        if (edit == "duration") after = core::SetFrameDuration(s, k, value);
        QString shown = "refused";
        if (after) {
            // Each accepted edit in the table has to leave an animated screen, even the one that
            // only sets a duration and leaves a single frame.
            QVERIFY(core::IsAnimated(*after));
            QStringList parts;
            for (const core::ScreenFrame& f : core::FramesOf(*after))
                parts << QString("%1:%2")
                             .arg(f.lines.empty() ? "-" : QString::fromStdString(f.lines[0]))
                             .arg(f.duration);
            shown = parts.join(' ');
        }
        QCOMPARE(shown, frames);
    }

    // A frame's text: frame 0 of a screen without frames stays a screen without frames.
    void frameLines() {
        const core::Screen still{"s", {"a"}, {}};
        const auto edited = core::SetFrameLines(still, 0, {"b", "c"});
        QVERIFY(edited && !core::IsAnimated(*edited));
        QCOMPARE(edited->lines, (std::vector<std::string>{"b", "c"}));
        QVERIFY(!core::SetFrameLines(still, 0, {"a"}));
        const auto frame2 = core::SetFrameLines(Animated({{"a"}, {"b"}, {"c"}}), 2, {"z"});
        QVERIFY(frame2);
        QCOMPARE(core::FrameLines(*frame2, 2), std::vector<std::string>{"z"});
        // 120 is the time Animated gave frame 2 (100 + 10 * 2); a change of text must keep it.
        QCOMPARE(core::FrameDuration(*frame2, 2), 120);
    }

    // Glyphs that differ only in a later frame are two characters; the same in every frame,
    // one.
    void glyphsAreOneCharacterOnlyWhenEveryFrameIsAlike() {
        core::ScreenProject p = Project();
        p.glyphs.push_back({"spin_too", std::nullopt, kBar1, {kBar2, kBar3}});
        // Frame 0 has the same dots as spin and the two later frames are swapped, so a comparison
        // of frame 0 alone would merge all three glyphs.
        p.glyphs.push_back({"spin_other", std::nullopt, kBar1, {kBar3, kBar2}});
        p.screens = {Animated({{"{spin}{spin_too}{spin_other}"}})};
        const core::ScreenPlan plan = core::PlanScreens(p);
        // spin_too is glyph 5 and shares glyph 0's slot, so it is not listed; spin_other is glyph
        // 6 and gets the second slot, code 1.
        QCOMPARE(plan.screens[0].glyphs, (std::vector<int>{0, 6}));
        QCOMPARE(plan.screens[0].codes[0],
                 (core::DisplayLine{0, 0, 1, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32}));
    }
};

// The tests need no application object, so this main creates none. The moc file is included after
// it because the Q_OBJECT class is defined in a .cpp, not in a header.
QTEST_APPLESS_MAIN(TestScreenFrames)
#include "test_screen_frames.moc"

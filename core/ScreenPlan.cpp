/*
 * Turns a project's typed screens into the codes and CGRAM slots a controller needs, gathering
 * problems instead of stopping at the first. PlanScreens drives it in a fixed order: parse all
 * lines, give each big font its share of slots, list the glyphs with the big fonts' cells after
 * them, lay out each frame, allocate slots, then translate cells to codes. Glyphs with the same
 * dots share a pattern id, and slots are given to ids, not glyphs. ScreenCgram and
 * CgramBytesForOrder read the finished plan.
 */
#include "ScreenPlan.h"

#include <algorithm>
#include <map>
#include <set>

#include "BigText.h"
#include "ExportFormats.h"
#include "Identifiers.h"
#include "LcdChar.h"
#include "ReservedNames.h"
#include "ScreenLine.h"
#include "TypedText.h"

namespace core {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

template <typename List>
void NameProblems(const List& list, const char* kinds, std::vector<ScreenProblem>& problems) {
    std::map<std::string, int> first;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // emplace leaves an existing entry alone, so each repeat is reported against the first
        // holder: names a, b, a, a give "1 and 3" and "1 and 4". In a problem, -1 stands for no
        // glyph or no screen, and 0 for no line or no column.
        const auto [at, added] = first.emplace(list[i].name, i);
        if (!added && !list[i].name.empty())
            problems.push_back({-1, -1, 0, 0,
                                std::string("two ") + kinds + " are named " + Quoted(list[i].name) +
                                    " (" + kinds + " " + std::to_string(at->second + 1) + " and " +
                                    std::to_string(i + 1) + ")"});
    }
}

void GlyphProblems(const ScreenProject& project, std::vector<ScreenProblem>& problems) {
    NameProblems(project.glyphs, "glyphs", problems);
    std::map<char32_t, int> owner;
    for (int g = 0; g < static_cast<int>(project.glyphs.size()); ++g) {
        const ScreenGlyph& glyph = project.glyphs[g];
        if (const std::string why = GlyphNameProblem(glyph.name); !why.empty())
            problems.push_back({g, -1, 0, 0, "its name " + why});
        if (!glyph.character) continue;
        // The first glyph to claim a character keeps it, which matches CellForCharacter, where the
        // first glyph in the list wins.
        const auto [at, added] = owner.emplace(*glyph.character, g);
        if (!added) {
            const std::string text = Utf8Of(*glyph.character);
            problems.push_back(
                {g, -1, 0, 0,
                 "its character " +
                     CharacterName(text, 0, text.size(), static_cast<long>(*glyph.character)) +
                     " is already the character of glyph " +
                     Quoted(project.glyphs[at->second].name)});
        }
    }
}

// Gives each glyph the index of the first glyph with the same dots, so an id can itself be used as
// a glyph index. Dots A, A, B give 0, 0, 2: ids may have gaps. Rows the mode does not use are left
// out of the comparison. A glyph of one frame never equals one of two frames, even if both of
// those look alike, since the keys differ in length.
std::vector<int> PatternIds(const std::vector<ScreenGlyph>& glyphs, FontMode mode) {
    const int rows = RowsInUse(mode);
    std::map<std::vector<std::uint8_t>, int> first;
    std::vector<int> ids;
    for (int g = 0; g < static_cast<int>(glyphs.size()); ++g) {
        // The dots of every frame: glyphs alike in frame 0 alone are two characters.
        std::vector<std::uint8_t> key;
        for (int k = 0; k < FrameCount(glyphs[g]); ++k) {
            const TCharPattern dots = DotsOnly(GlyphFrame(glyphs[g], k));
            key.insert(key.end(), dots.begin(), dots.begin() + rows);
        }
        ids.push_back(first.emplace(key, g).first->second);
    }
    return ids;
}

// The lines of a screen's frame as typed, those the display has (frame -1: the lines of a
// screen without frames).
std::vector<ParsedLine> ParseScreen(const ScreenProject& project, int s, int frame,
                                    std::vector<ScreenProblem>& problems) {
    const DisplaySize size = project.display.size;
    // Frame -1 is read as frame 0 for the text, while the problems keep the -1 they were given.
    const std::vector<std::string>& text = FrameLines(project.screens[s], std::max(frame, 0));
    std::vector<ParsedLine> lines;
    for (int l = 0; l < static_cast<int>(text.size()); ++l) {
        // Each extra line gets a problem of its own and is dropped, so at most size.rows lines
        // come back. ScreenReader needs that, as it indexes its grid by line number.
        if (l >= size.rows) {
            problems.push_back({-1, s, l + 1, 0,
                                "the display has " + std::to_string(size.rows) +
                                    (size.rows == 1 ? " line" : " lines"),
                                frame});
            continue;
        }
        // Problems inside the line stay in the ParsedLine for now; ScreenReader adds them to the
        // plan's list later.
        lines.push_back(ParseScreenLine(text[l], project));
    }
    return lines;
}

// Each screen's frames (one for a screen without frames), each as its parsed lines.
using ParsedScreen = std::vector<std::vector<ParsedLine>>;

// The frame number problems name: -1 for a screen without frames.
int ProblemFrame(const Screen& screen, int k) {
    return IsAnimated(screen) ? k : -1;
}

// Per big font, the slots it may use: the slots less the most glyph patterns a screen that
// shows it has beside it (a glyph with the dots of one of the font's cells shares its slot,
// so it does not count).
std::vector<int> BigFontBudgets(const ScreenProject& project,
                                const std::vector<std::vector<ParsedLine>>& parsed,
                                const std::vector<int>& glyphPattern) {
    const FontMode mode = project.display.mode;
    const int slotCount = CgramSlots(mode), rows = RowsInUse(mode);
    const auto dots = [&](const TCharPattern& pattern) {
        const TCharPattern only = DotsOnly(pattern);
        return std::vector<std::uint8_t>(only.begin(), only.begin() + rows);
    };
    // For each font, the dots of all the cells it is split into before any budget is applied.
    std::vector<std::set<std::vector<std::uint8_t>>> drawn;
    for (const TBigFont& font : project.bigFonts) {
        std::set<std::vector<std::uint8_t>>& cells = drawn.emplace_back();
        for (const TCharPattern& pattern : SplitBigFont(font, project.display.rom).patterns)
            cells.insert(dots(pattern));
    }
    // A font that no screen shows keeps every slot.
    std::vector<int> budget(project.bigFonts.size(), slotCount);
    for (const std::vector<ParsedLine>& screen : parsed) {
        std::set<int> patterns, fonts;
        for (const ParsedLine& line : screen) {
            // Only glyphs within the display's columns count, because those past the edge take no
            // slot. The set counts glyphs with equal dots once.
            for (std::size_t c = 0; c < line.cells.size(); ++c)
                if (line.cells[c].kind == ScreenCell::Kind::Glyph &&
                    static_cast<int>(c) < project.display.size.columns)
                    patterns.insert(glyphPattern[line.cells[c].value]);
            // Fonts on one screen are not counted against each other; if their cells together are
            // too many, ScreenGlyphs reports it.
            for (const LineBigText& big : line.bigTexts) fonts.insert(big.font);
        }
        for (int f : fonts) {
            int beside = 0;
            // g is a pattern id, which is also the index of the first glyph with those dots. With
            // 8 slots and 3 patterns beside the font, one of them also a cell of it, beside is 2
            // and the budget 6. The tightest screen decides, and the budget does not go below 0.
            for (int g : patterns) beside += drawn[f].count(dots(project.glyphs[g].rows)) ? 0 : 1;
            budget[f] = std::min(budget[f], std::max(0, slotCount - beside));
        }
    }
    return budget;
}

// One screen's cells, its glyphs (first of each pattern, in order of first use) and its
// problems; the glyphs past the slotCount stay listed, for the budget's message.
struct ScreenCells {
    std::vector<std::vector<ScreenCell>> lines;
    std::vector<int> glyphs;
};

// Lays the parsed lines of one frame on a grid the size of the display. Lines are read from the
// top, so big text is already marked in under_ when the lines it reaches down to are read. One
// reader serves one frame, since Read moves the result out.
class ScreenReader {
public:
    ScreenReader(const ScreenProject& project, const ScreenPlan& plan, int s, int frame,
                 std::vector<ScreenProblem>& problems)
        : project_(project), plan_(plan), s_(s), frame_(frame), problems_(problems) {
        const DisplaySize size = project.display.size;
        // The grid starts full of blanks, so short or absent lines need no padding.
        result_.lines.assign(size.rows, std::vector<ScreenCell>(size.columns));
        under_.assign(size.rows, std::vector<int>(size.columns, -1));
    }

    // The budget is the caller's: the glyphs of every frame count together.
    ScreenCells Read(const std::vector<ParsedLine>& lines) {
        for (int l = 0; l < static_cast<int>(lines.size()); ++l) Line(lines[l], l);
        return std::move(result_);
    }

private:
    // Lists a glyph only if no earlier one in the frame has its dots. The cell keeps its own glyph
    // index all the same; the slot is found later through the pattern id.
    void Use(int glyph) {
        const int id = plan_.pattern[glyph];
        if (std::find(patterns_.begin(), patterns_.end(), id) != patterns_.end()) return;
        patterns_.push_back(id);
        result_.glyphs.push_back(glyph);
    }

    void Line(const ParsedLine& parsed, int l) {
        const int columns = project_.display.size.columns;
        for (const LineProblem& p : parsed.problems)
            problems_.push_back({-1, s_, l + 1, p.column, p.what, frame_});
        bool coveredNamed = false;
        for (std::size_t c = 0; c < parsed.cells.size(); ++c) {
            const ScreenCell& cell = parsed.cells[c];
            if (cell.kind == ScreenCell::Kind::Big) {
                const LineBigText& big = parsed.bigTexts[cell.value];
                // Every cell of a big text carries the same index, so the layout is done at its
                // first cell only and the others are passed over.
                if (big.cell == static_cast<int>(c)) BigText(big, l);
                continue;  // its cells past the edge are the big text's problem
            }
            // One problem is enough for a line, so the rest of it is not looked at. The column is
            // that of the typed text, not the cell: in "{plug}A" the A is cell 1 but column 7.
            if (static_cast<int>(c) >= columns) {
                problems_.push_back({-1, s_, l + 1, parsed.columns[c],
                                     "the line is longer than the display's " +
                                         std::to_string(columns) + " columns",
                                     frame_});
                break;
            }
            // The big text keeps the cell. A typed blank may lie under it, and so may the blank
            // left by an earlier problem; anything else is reported, once a line.
            if (const int over = under_[l][c]; over >= 0) {
                const bool blank = cell.kind == ScreenCell::Kind::Rom && cell.value == kBlankCode;
                if (!blank && !coveredNamed)
                    problems_.push_back({-1, s_, l + 1, parsed.columns[c],
                                         "is under the big text of line " +
                                             std::to_string(over + 1) + "; write blanks there",
                                         frame_});
                coveredNamed = coveredNamed || !blank;
                continue;
            }
            result_.lines[l][c] = cell;
            if (cell.kind == ScreenCell::Kind::Glyph) Use(cell.value);
        }
    }

    void BigText(const LineBigText& big, int l) {
        const TBigFont& font = project_.bigFonts[big.font];
        const PlannedBigFont& planned = plan_.bigFonts[big.font];
        // The cells come from the plan, so the fonts must have been planned before any screen is
        // read. The positions returned are used directly as grid indexes and have to lie on the
        // display.
        const BigTextLayout layout =
            LayoutBigText(font, planned.cells, big.text, big.cell, l, project_.display.size);
        for (const std::string& what : layout.problems)
            problems_.push_back({-1, s_, l + 1, big.column, what, frame_});
        bool overlapNamed = false;
        for (const BigTextCell& at : layout.cells) {
            // The text drawn first keeps a shared cell, and the later one is reported once however
            // many cells they share.
            if (const int over = under_[at.line][at.column]; over >= 0) {
                if (!overlapNamed)
                    problems_.push_back({-1, s_, l + 1, big.column,
                                         "big text \"" + big.text +
                                             "\" overlaps the big text of line " +
                                             std::to_string(over + 1),
                                         frame_});
                overlapNamed = true;
                continue;
            }
            under_[at.line][at.column] = l;
            ScreenCell& cell = result_.lines[at.line][at.column];
            if (at.cell.kind == BigCellKind::Rom) {
                cell = {ScreenCell::Kind::Rom, at.cell.value};
            } else {
                // The layout numbers patterns within the font, and firstGlyph turns that into an
                // index in plan.glyphs: with 5 project glyphs, pattern 2 of the first font is
                // glyph 7.
                cell = {ScreenCell::Kind::Glyph, planned.firstGlyph + at.cell.value};
                Use(cell.value);
            }
        }
    }

    const ScreenProject& project_;
    const ScreenPlan& plan_;
    const int s_;
    const int frame_;
    std::vector<ScreenProblem>& problems_;
    ScreenCells result_;
    std::vector<int> patterns_;
    std::vector<std::vector<int>> under_;  // per cell, the line of the big text drawn there
};

// The glyphs of a screen's frames, first of each pattern in order of first use, and the
// problem when they are more than the controller holds at once.
std::vector<int> ScreenGlyphs(const ScreenProject& project, const ScreenPlan& plan, int s,
                              const std::vector<ScreenCells>& frames,
                              std::vector<ScreenProblem>& problems) {
    // Slots are fixed for a whole screen and do not change from frame to frame, so the patterns of
    // all frames must fit at once. Five patterns in one frame and four others in the next need 9
    // slots.
    std::vector<int> glyphs, patterns;
    for (const ScreenCells& frame : frames)
        for (int g : frame.glyphs)
            if (std::find(patterns.begin(), patterns.end(), plan.pattern[g]) == patterns.end()) {
                patterns.push_back(plan.pattern[g]);
                glyphs.push_back(g);
            }
    const int slotCount = CgramSlots(project.display.mode);
    if (static_cast<int>(glyphs.size()) > slotCount) {
        std::string names;
        // Names come from plan.glyphs, as a listed glyph may be a big font's cell, which
        // project.glyphs does not have.
        for (int g : glyphs) names += (names.empty() ? "" : ", ") + plan.glyphs[g].name;
        problems.push_back({-1, s, 0, 0,
                            "needs " + std::to_string(glyphs.size()) + " custom characters" +
                                (frames.size() > 1 ? " over its frames" : "") + " (" + names +
                                "); the controller holds " + std::to_string(slotCount) + " in " +
                                ModeText(project.display.mode) + " mode"});
    }
    // The list is returned uncut even when it is too long; PlanScreens shortens it.
    return glyphs;
}

void ScreenNameProblems(const ScreenProject& project, std::vector<ScreenProblem>& problems) {
    NameProblems(project.screens, "screens", problems);
    for (int s = 0; s < static_cast<int>(project.screens.size()); ++s)
        if (project.screens[s].name.empty()) problems.push_back({-1, s, 0, 0, "has no name"});
}

// The list holds a pattern id at each slot's place, and the answer is the first place with id: in
// {4, 0, 7}, id 7 is in slot 2. -1 means that no slot has it.
int SlotOf(const std::vector<int>& slotCount, int id) {
    const auto at = std::find(slotCount.begin(), slotCount.end(), id);
    return at == slotCount.end() ? -1 : static_cast<int>(at - slotCount.begin());
}

}  // namespace

std::string DisplayProblem(const ScreenDisplay& display) {
    if (display.mode != FontMode::Font5x10 || display.size.rows == 1) return {};
    return "the controller shows the 5 x 10 font only on a display of one line, and this "
           "display has " +
           std::to_string(display.size.rows) + " lines";
}

std::string GlyphNameProblem(const std::string& name) {
    // The name never stands alone in generated code, so the targets' own names are fine.
    if (ReservedAs(name) != Reserved::No) return {};
    return IdentifierProblem(name);
}

// A plan comes back even when there are problems, so a caller has to look at plan.problems before
// relying on the rest.
ScreenPlan PlanScreens(const ScreenProject& project) {
    ScreenPlan plan;
    const FontMode mode = project.display.mode;
    const int slotCount = CgramSlots(mode);
    plan.bytesPerGlyph = CgramBytesPerGlyph(mode);
    if (const std::string why = DisplayProblem(project.display); !why.empty())
        plan.problems.push_back({-1, -1, 0, 0, why});
    GlyphProblems(project, plan.problems);
    ScreenNameProblems(project, plan.problems);
    NameProblems(project.bigFonts, "big fonts", plan.problems);

    // All screens are parsed before any is laid out, because a big font's budget depends on every
    // screen that shows it.
    std::vector<ParsedScreen> parsed;
    std::vector<std::vector<ParsedLine>> everyFrame;  // per screen, all its frames' lines
    for (int s = 0; s < static_cast<int>(project.screens.size()); ++s) {
        const Screen& screen = project.screens[s];
        ParsedScreen& frames = parsed.emplace_back();
        std::vector<ParsedLine>& all = everyFrame.emplace_back();
        for (int k = 0; k < FrameCount(screen); ++k) {
            frames.push_back(ParseScreen(project, s, ProblemFrame(screen, k), plan.problems));
            all.insert(all.end(), frames.back().begin(), frames.back().end());
        }
    }
    const std::vector<int> budgets =
        BigFontBudgets(project, everyFrame, PatternIds(project.glyphs, mode));
    // The project's glyphs go first, so the indexes stored while parsing stay valid in
    // plan.glyphs. The cells of each big font follow as one block.
    plan.glyphs = project.glyphs;
    for (std::size_t f = 0; f < project.bigFonts.size(); ++f) {
        const TBigFont& font = project.bigFonts[f];
        PlannedBigFont& big = plan.bigFonts.emplace_back();
        big.budget = budgets[f];
        big.cells = BigFontCellsFor(font, big.budget, project.display.rom);
        // Taken before the font's cells are added, so it is the index of the first of them.
        big.firstGlyph = static_cast<int>(plan.glyphs.size());
        for (std::size_t p = 0; p < big.cells.patterns.size(); ++p)
            plan.glyphs.push_back(
                {font.name + "[" + std::to_string(p) + "]", std::nullopt, big.cells.patterns[p]});
    }
    // Must follow the last addition to plan.glyphs and come before the first ScreenReader, which
    // looks ids up here. A project glyph keeps the id it had for the budgets, as an id points to
    // the first equal glyph and the new ones come after.
    plan.pattern = PatternIds(plan.glyphs, mode);

    std::vector<std::vector<ScreenCells>> cells;  // per screen and frame
    std::vector<std::vector<int>> screenGlyphs, patterns;
    for (int s = 0; s < static_cast<int>(project.screens.size()); ++s) {
        std::vector<ScreenCells>& frames = cells.emplace_back();
        for (int k = 0; k < static_cast<int>(parsed[s].size()); ++k)
            frames.push_back(
                ScreenReader(project, plan, s, ProblemFrame(project.screens[s], k), plan.problems)
                    .Read(parsed[s][k]));
        std::vector<int>& glyphs =
            screenGlyphs.emplace_back(ScreenGlyphs(project, plan, s, frames, plan.problems));
        // The problem has been recorded by now. The cut keeps what goes to the allocation within
        // slotCount: of 9 glyphs and 8 slots, the last in order of first use is dropped and its
        // cells show blanks. glyphs is a reference, so the stored list is cut too.
        if (static_cast<int>(glyphs.size()) > slotCount) glyphs.resize(slotCount);
        patterns.emplace_back();
        for (int g : glyphs) patterns.back().push_back(plan.pattern[g]);
    }
    // Slots are handed out by pattern id, so screens using differently named glyphs with the same
    // dots ask for the same thing.
    plan.allocation = AllocateCgram(patterns, slotCount);

    for (int s = 0; s < static_cast<int>(cells.size()); ++s) {
        PlannedScreen screen;
        screen.glyphs = screenGlyphs[s];
        const std::vector<int>& held = plan.allocation.glyphInSlot[s];
        // Turns each slot's pattern id back into one of this screen's own glyphs. Where none has
        // that id the slot gets -1, whatever the allocation has there, and ScreenCgram then leaves
        // it alone.
        for (int id : held) {
            int shown = -1;
            for (int g : screen.glyphs)
                if (plan.pattern[g] == id) shown = g;
            screen.glyphInSlot.push_back(shown);
        }
        for (std::size_t k = 0; k < cells[s].size(); ++k) {
            std::vector<DisplayLine> frame;
            for (const std::vector<ScreenCell>& line : cells[s][k].lines) {
                DisplayLine codes;
                for (const ScreenCell& cell : line) {
                    // A blank is the starting point for a glyph cell, so one whose pattern was cut
                    // for lack of slots shows as empty.
                    int code = cell.kind == ScreenCell::Kind::Rom ? cell.value : kBlankCode;
                    if (cell.kind == ScreenCell::Kind::Glyph)
                        if (const int slot = SlotOf(held, plan.pattern[cell.value]); slot >= 0)
                            code = CodesShowingSlot(mode, slot).front();
                    codes.push_back(static_cast<std::uint8_t>(code));
                }
                frame.push_back(std::move(codes));
            }
            // The first frame is kept apart from the others, and FrameCodes counts on that: its
            // frame k is moreFrames[k - 1] for k above 0.
            if (k == 0)
                screen.codes = std::move(frame);
            else
                screen.moreFrames.push_back(std::move(frame));
        }
        plan.screens.push_back(std::move(screen));
    }

    std::vector<int> order(plan.screens.size());
    for (std::size_t s = 0; s < order.size(); ++s) order[s] = static_cast<int>(s);
    const std::vector<int> forward = CgramBytesForOrder(plan, order);
    // With the order 0, 1, 2 and so on, a place in the order is also the screen's index, so
    // forward[s] can be stored on screen s.
    for (std::size_t s = 0; s < forward.size(); ++s) {
        plan.screens[s].bytesEntering = forward[s];
        plan.bytesInFileOrder += forward[s];
        // The cost if nothing were kept between screens: 3 glyphs of 8 bytes add 24.
        plan.bytesReloading += static_cast<int>(plan.screens[s].glyphs.size()) * plan.bytesPerGlyph;
    }
    std::reverse(order.begin(), order.end());
    // In the reversed order places no longer match screen indexes, so only the sum is taken.
    for (int bytes : CgramBytesForOrder(plan, order)) plan.bytesFromLastToFirst += bytes;
    return plan;
}

TCharacterSet ScreenCgram(const ScreenProject& project, const ScreenPlan& plan, int screen,
                          int frame) {
    TCharacterSet set;
    set.mode = project.display.mode;
    // A screen without frames shows frame 0 of its glyphs whatever frame is asked for, even if a
    // glyph has more.
    const int k = IsAnimated(project.screens.at(screen)) ? frame : 0;
    const std::vector<int>& slotCount = plan.screens.at(screen).glyphInSlot;
    // Slots marked -1 keep the pattern a new TCharacterSet has. Two frames of one screen therefore
    // agree there, and comparing them gives no write for such a slot.
    for (std::size_t slot = 0; slot < slotCount.size(); ++slot)
        if (slotCount[slot] >= 0) set.patterns[slot] = GlyphFrame(plan.glyphs[slotCount[slot]], k);
    return set;
}

std::vector<int> CgramBytesForOrder(const ScreenPlan& plan, const std::vector<int>& order) {
    std::vector<int> bytes = CgramWrites(plan.allocation, order);
    // Only the pattern bytes are counted, without the address commands that FrameWrites adds, so
    // the two totals are not comparable.
    for (int& b : bytes) b *= plan.bytesPerGlyph;
    return bytes;
}

}  // namespace core

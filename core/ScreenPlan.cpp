#include "ScreenPlan.h"

#include <algorithm>
#include <map>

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

std::vector<int> PatternIds(const ScreenProject& project) {
    const int rows = RowsInUse(project.display.mode);
    std::map<std::vector<std::uint8_t>, int> first;
    std::vector<int> ids;
    for (int g = 0; g < static_cast<int>(project.glyphs.size()); ++g) {
        const TCharPattern dots = DotsOnly(project.glyphs[g].rows);
        ids.push_back(first.emplace(std::vector<std::uint8_t>(dots.begin(), dots.begin() + rows), g)
                          .first->second);
    }
    return ids;
}

// One screen's cells, its glyphs (first of each pattern, in order of first use) and its
// problems; the glyphs past the slotCount stay listed, for the budget's message.
struct ScreenCells {
    std::vector<std::vector<ScreenCell>> lines;
    std::vector<int> glyphs;
};

ScreenCells ReadScreen(const ScreenProject& project, const std::vector<int>& pattern, int s,
                       std::vector<ScreenProblem>& problems) {
    const DisplaySize size = project.display.size;
    const Screen& screen = project.screens[s];
    ScreenCells result;
    result.lines.assign(size.rows, std::vector<ScreenCell>(size.columns));
    std::vector<int> patterns;
    for (int l = 0; l < static_cast<int>(screen.lines.size()); ++l) {
        if (l >= size.rows) {
            problems.push_back({-1, s, l + 1, 0,
                                "the display has " + std::to_string(size.rows) +
                                    (size.rows == 1 ? " line" : " lines")});
            continue;
        }
        const ParsedLine parsed = ParseScreenLine(screen.lines[l], project);
        for (const LineProblem& p : parsed.problems)
            problems.push_back({-1, s, l + 1, p.column, p.what});
        for (std::size_t c = 0; c < parsed.cells.size(); ++c) {
            if (static_cast<int>(c) >= size.columns) {
                problems.push_back({-1, s, l + 1, parsed.columns[c],
                                    "the line is longer than the display's " +
                                        std::to_string(size.columns) + " columns"});
                break;
            }
            const ScreenCell& cell = parsed.cells[c];
            result.lines[l][c] = cell;
            if (cell.kind != ScreenCell::Kind::Glyph) continue;
            const int id = pattern[cell.value];
            if (std::find(patterns.begin(), patterns.end(), id) != patterns.end()) continue;
            patterns.push_back(id);
            result.glyphs.push_back(cell.value);
        }
    }
    const int slotCount = CgramSlots(project.display.mode);
    if (static_cast<int>(result.glyphs.size()) > slotCount) {
        std::string names;
        for (int g : result.glyphs) names += (names.empty() ? "" : ", ") + project.glyphs[g].name;
        problems.push_back({-1, s, 0, 0,
                            "needs " + std::to_string(result.glyphs.size()) +
                                " custom characters (" + names + "); the controller holds " +
                                std::to_string(slotCount) + " in " +
                                ModeText(project.display.mode) + " mode"});
    }
    return result;
}

void ScreenNameProblems(const ScreenProject& project, std::vector<ScreenProblem>& problems) {
    NameProblems(project.screens, "screens", problems);
    for (int s = 0; s < static_cast<int>(project.screens.size()); ++s)
        if (project.screens[s].name.empty()) problems.push_back({-1, s, 0, 0, "has no name"});
}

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

ScreenPlan PlanScreens(const ScreenProject& project) {
    ScreenPlan plan;
    const FontMode mode = project.display.mode;
    const int slotCount = CgramSlots(mode);
    plan.bytesPerGlyph = CgramBytesPerGlyph(mode);
    if (const std::string why = DisplayProblem(project.display); !why.empty())
        plan.problems.push_back({-1, -1, 0, 0, why});
    GlyphProblems(project, plan.problems);
    ScreenNameProblems(project, plan.problems);
    plan.pattern = PatternIds(project);

    std::vector<ScreenCells> cells;
    std::vector<std::vector<int>> patterns;
    for (int s = 0; s < static_cast<int>(project.screens.size()); ++s) {
        cells.push_back(ReadScreen(project, plan.pattern, s, plan.problems));
        std::vector<int>& glyphs = cells.back().glyphs;
        if (static_cast<int>(glyphs.size()) > slotCount) glyphs.resize(slotCount);
        patterns.emplace_back();
        for (int g : glyphs) patterns.back().push_back(plan.pattern[g]);
    }
    plan.allocation = AllocateCgram(patterns, slotCount);

    for (int s = 0; s < static_cast<int>(cells.size()); ++s) {
        PlannedScreen screen;
        screen.glyphs = cells[s].glyphs;
        const std::vector<int>& held = plan.allocation.glyphInSlot[s];
        for (int id : held) {
            int shown = -1;
            for (int g : screen.glyphs)
                if (plan.pattern[g] == id) shown = g;
            screen.glyphInSlot.push_back(shown);
        }
        for (const std::vector<ScreenCell>& line : cells[s].lines) {
            DisplayLine codes;
            for (const ScreenCell& cell : line) {
                int code = cell.kind == ScreenCell::Kind::Rom ? cell.value : kBlankCode;
                if (cell.kind == ScreenCell::Kind::Glyph)
                    if (const int slot = SlotOf(held, plan.pattern[cell.value]); slot >= 0)
                        code = CodesShowingSlot(mode, slot).front();
                codes.push_back(static_cast<std::uint8_t>(code));
            }
            screen.codes.push_back(std::move(codes));
        }
        plan.screens.push_back(std::move(screen));
    }

    std::vector<int> order(plan.screens.size());
    for (std::size_t s = 0; s < order.size(); ++s) order[s] = static_cast<int>(s);
    const std::vector<int> forward = CgramBytesForOrder(plan, order);
    for (std::size_t s = 0; s < forward.size(); ++s) {
        plan.screens[s].bytesEntering = forward[s];
        plan.bytesInFileOrder += forward[s];
        plan.bytesReloading += static_cast<int>(plan.screens[s].glyphs.size()) * plan.bytesPerGlyph;
    }
    std::reverse(order.begin(), order.end());
    for (int bytes : CgramBytesForOrder(plan, order)) plan.bytesFromLastToFirst += bytes;
    return plan;
}

TCharacterSet ScreenCgram(const ScreenProject& project, const ScreenPlan& plan, int screen) {
    TCharacterSet set;
    set.mode = project.display.mode;
    const std::vector<int>& slotCount = plan.screens.at(screen).glyphInSlot;
    for (std::size_t slot = 0; slot < slotCount.size(); ++slot)
        if (slotCount[slot] >= 0) set.patterns[slot] = project.glyphs[slotCount[slot]].rows;
    return set;
}

std::vector<int> CgramBytesForOrder(const ScreenPlan& plan, const std::vector<int>& order) {
    std::vector<int> bytes = CgramWrites(plan.allocation, order);
    for (int& b : bytes) b *= plan.bytesPerGlyph;
    return bytes;
}

}  // namespace core

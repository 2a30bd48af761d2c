/*
 * Finds the cells that show a big font within its budget of custom characters. The plain split is
 * tried first and returned if it is small enough; otherwise the fit is looked up in, or added to,
 * a map shared by all callers under a mutex. ScreenFitReport takes the budget from a finished plan
 * and runs its own fit, past that map.
 */
#include "ScreenBigFonts.h"

#include <map>
#include <mutex>
#include <tuple>

#include "BigFontFit.h"
#include "BigFontReport.h"
#include "ScreenPlan.h"
#include "UsageError.h"

namespace core {

namespace {

constexpr std::size_t kFitsKept = 32;

// The fit depends on the dots only, not on the characters the glyphs stand for.
using FitKey = std::tuple<int, int, std::vector<BigDotRow>, int, RomCode>;

// Joining the glyphs loses where each one ends, so the key also holds the font's size.
std::vector<BigDotRow> AllDots(const TBigFont& font) {
    std::vector<BigDotRow> dots;
    for (const BigGlyph& glyph : font.glyphs)
        dots.insert(dots.end(), glyph.dots.begin(), glyph.dots.end());
    return dots;
}

}  // namespace

BigFontCells BigFontCellsFor(const TBigFont& font, int budget, RomCode rom) {
    BigFontCells split = SplitBigFont(font, rom);
    // A negative budget counts as 0, so only a font without any patterns passes then.
    if (static_cast<int>(split.patterns.size()) <= std::max(budget, 0)) return split;
    static std::mutex lock;
    static std::map<FitKey, BigFontCells> fits;
    FitKey key{font.size.columns, font.size.rows, AllDots(font), budget, rom};
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (const auto it = fits.find(key); it != fits.end()) return it->second;
    }
    // Runs without the lock, so a long fit does not hold up other threads. Two threads may
    // therefore work out the same fit; emplace then keeps the entry that came first.
    BigFontCells cells = FitBigFont(font, budget, rom).cells;
    const std::lock_guard<std::mutex> hold(lock);
    // The map is emptied as a whole when it holds 32 fits, not entry by entry.
    if (fits.size() >= kFitsKept) fits.clear();
    fits.emplace(std::move(key), cells);
    return cells;
}

std::string ScreenFitReport(const ScreenProject& project, const ScreenPlan& plan,
                            const std::string& name) {
    const auto f = BigFontIndex(project, name);
    if (!f) {
        std::string names;
        for (const TBigFont& font : project.bigFonts)
            names += (names.empty() ? "" : ", ") + font.name;
        throw UsageError("no big font is named \"" + name + "\" (" +
                         (names.empty() ? "the file has none" : "the file has " + names) + ")");
    }
    // The font's index in the project is also its index in the plan, so plan must have been made
    // from this project; at() throws if it has too few fonts.
    const int budget = plan.bigFonts.at(static_cast<std::size_t>(*f)).budget;
    const TBigFont& font = project.bigFonts[static_cast<std::size_t>(*f)];
    return BigFitReport(font, FitBigFont(font, budget, project.display.rom), budget);
}

}  // namespace core

#include "CgramAllocation.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace core {

namespace {

// A stretch of screens first..last (inclusive) during which one glyph holds one slot.
struct Stretch {
    int glyph;
    int first;
    int last;
};

// Each glyph's runs of consecutive screens, in screen order.
std::map<int, std::vector<Stretch>> RunsOf(const std::vector<std::vector<int>>& screens) {
    std::map<int, std::vector<Stretch>> runs;
    for (int t = 0; t < static_cast<int>(screens.size()); ++t) {
        for (int glyph : screens[t]) {
            std::vector<Stretch>& list = runs[glyph];
            if (!list.empty() && list.back().last == t - 1)
                list.back().last = t;
            else
                list.push_back({glyph, t, t});
        }
    }
    return runs;
}

// Keeping a glyph in its slot between two of its runs reserves the slot over the screens
// between them (the gap), saving one write. Slots are free on screen t for
// slotCount - |screens[t]| gaps. Choosing gaps by their last screen, earliest first, and
// taking each that still fits, keeps the most of them (the swap argument for interval
// scheduling: any best choice can take the earliest-ending fitting gap instead of one of
// its own without losing one).
std::vector<bool> ChooseKeptGaps(const std::vector<Stretch>& gaps,
                                 const std::vector<std::vector<int>>& screens, int slotCount) {
    std::vector<int> free(screens.size());
    for (std::size_t t = 0; t < screens.size(); ++t)
        free[t] = slotCount - static_cast<int>(screens[t].size());
    std::vector<std::size_t> order(gaps.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple(gaps[a].last, -gaps[a].first, gaps[a].glyph) <
               std::tuple(gaps[b].last, -gaps[b].first, gaps[b].glyph);
    });
    std::vector<bool> kept(gaps.size(), false);
    for (std::size_t i : order) {
        const Stretch& gap = gaps[i];
        bool fits = true;
        for (int t = gap.first; t <= gap.last && fits; ++t) fits = free[t] > 0;
        if (!fits) continue;
        for (int t = gap.first; t <= gap.last; ++t) --free[t];
        kept[i] = true;
    }
    return kept;
}

}  // namespace

CgramAllocation AllocateCgram(const std::vector<std::vector<int>>& screens, int slotCount) {
    const auto runs = RunsOf(screens);
    std::vector<Stretch> gaps;
    for (const auto& [glyph, list] : runs)
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            gaps.push_back({glyph, list[i].last + 1, list[i + 1].first - 1});
    const std::vector<bool> kept = ChooseKeptGaps(gaps, screens, slotCount);

    // A glyph's runs joined by the gaps kept: each holds one slot from its first screen to
    // its last. No screen has more of them than wanted, so taking them by first screen and
    // giving each the lowest slot free by then never runs out.
    std::vector<Stretch> holds;
    std::size_t gap = 0;
    for (const auto& [glyph, list] : runs) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0 && kept[gap++])
                holds.back().last = list[i].last;
            else
                holds.push_back(list[i]);
        }
    }
    // Glyphs that start on one screen take the slots in the order the screen lists them.
    const auto place = [&](const Stretch& s) {
        const std::vector<int>& glyphs = screens[s.first];
        return std::pair(s.first,
                         std::find(glyphs.begin(), glyphs.end(), s.glyph) - glyphs.begin());
    };
    std::sort(holds.begin(), holds.end(),
              [&](const Stretch& a, const Stretch& b) { return place(a) < place(b); });

    CgramAllocation allocation;
    allocation.glyphInSlot.assign(screens.size(), std::vector<int>(slotCount, -1));
    std::vector<int> busyUntil(slotCount, -1);
    for (const Stretch& hold : holds) {
        int slot = 0;
        while (slot < slotCount && busyUntil[slot] >= hold.first) ++slot;
        if (slot == slotCount) continue;  // only for more glyphs on a screen than wanted
        busyUntil[slot] = hold.last;
        for (int t = hold.first; t <= hold.last; ++t) {
            const auto& glyphs = screens[t];
            if (std::find(glyphs.begin(), glyphs.end(), hold.glyph) != glyphs.end())
                allocation.glyphInSlot[t][slot] = hold.glyph;
        }
    }
    return allocation;
}

std::vector<int> CgramWrites(const CgramAllocation& allocation, const std::vector<int>& order) {
    std::vector<int> held;
    std::vector<int> writes;
    for (int screen : order) {
        const std::vector<int>& wanted = allocation.glyphInSlot.at(screen);
        if (held.size() < wanted.size()) held.resize(wanted.size(), -1);
        int written = 0;
        for (std::size_t slot = 0; slot < wanted.size(); ++slot) {
            if (wanted[slot] < 0 || held[slot] == wanted[slot]) continue;
            held[slot] = wanted[slot];
            ++written;
        }
        writes.push_back(written);
    }
    return writes;
}

}  // namespace core

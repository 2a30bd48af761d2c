#pragma once
// The fewest wrong dots any fit of a big font into `budget` patterns can have, by branch and
// bound over every grouping of its distinct cells: each cell goes to its nearest ROM glyph
// or to one of at most `budget` groups, and a group shows the dot-by-dot majority of its
// cells (for a given grouping no pattern does better). A new group is only ever opened as
// the next one, so no grouping is tried twice under other numbers. Written apart from the
// program's fitting to check it; for fonts of up to about fifteen distinct cells.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <vector>

#include "BigFont.h"
#include "CharacterRom.h"

namespace fixtures {

class ExhaustiveFit {
public:
    static int FewestWrongDots(const TBigFont& font, int budget, RomCode rom) {
        ExhaustiveFit search(font, rom, budget);
        search.Branch(0, 0);
        return search.best_;
    }
    static long long NodesFor(const TBigFont& font, int budget, RomCode rom) {
        ExhaustiveFit search(font, rom, budget);
        search.Branch(0, 0);
        return search.nodes_;
    }

private:
    static constexpr int kDots = 40;
    struct Cell {
        std::uint64_t dots;
        int weight;
        int romCost;
    };
    struct Group {
        std::array<int, kDots> ones{};
        int weight = 0;
        int cost = 0;
    };

    ExhaustiveFit(const TBigFont& font, RomCode rom, int budget) : groups_(budget) {
        std::map<std::uint64_t, int> weight;
        for (const BigGlyph& glyph : font.glyphs)
            for (int c = 0; c < font.size.Cells(); ++c)
                ++weight[Bits(BigCellPattern(glyph.dots, font.size, c))];
        std::vector<std::uint64_t> romGlyphs;
        for (int code = 0; code < 256; ++code)
            if (RomDefines(rom, code)) romGlyphs.push_back(Bits(RomGlyph(rom, code)));
        for (const auto& [dots, w] : weight) {
            int nearest = kDots;
            for (std::uint64_t g : romGlyphs) nearest = std::min(nearest, std::popcount(dots ^ g));
            if (nearest > 0) cells_.push_back({dots, w, nearest * w});
        }
        std::stable_sort(cells_.begin(), cells_.end(),
                         [](const Cell& a, const Cell& b) { return a.weight > b.weight; });
        for (const Cell& c : cells_) best_ += c.romCost;
    }

    static std::uint64_t Bits(const TCharPattern& p) {
        std::uint64_t bits = 0;
        for (int r = 0; r < 8; ++r) bits |= static_cast<std::uint64_t>(p[r] & 0x1F) << (5 * r);
        return bits;
    }

    static int CostWith(const Group& g, const Cell& c) {
        const int total = g.weight + c.weight;
        int cost = 0;
        for (int d = 0; d < kDots; ++d) {
            const int ones = g.ones[d] + ((c.dots >> d) & 1 ? c.weight : 0);
            cost += std::min(ones, total - ones);
        }
        return cost;
    }

    static void Put(Group& g, const Cell& c, int sign) {
        g.weight += sign * c.weight;
        for (int d = 0; d < kDots; ++d)
            if ((c.dots >> d) & 1) g.ones[d] += sign * c.weight;
    }

    void Branch(std::size_t i, int cost) {
        ++nodes_;
        if (cost >= best_) return;
        if (i == cells_.size()) {
            best_ = cost;
            return;
        }
        const Cell& cell = cells_[i];
        // The cheapest choices first, so good bounds come early: (added cost, group; -1 ROM).
        std::vector<std::pair<int, int>> choices{{cell.romCost, -1}};
        for (int g = 0; g < used_; ++g)
            choices.push_back({CostWith(groups_[g], cell) - groups_[g].cost, g});
        if (used_ < static_cast<int>(groups_.size())) choices.push_back({0, used_});
        std::stable_sort(choices.begin(), choices.end());
        for (const auto& [added, g] : choices) {
            if (g < 0) {
                Branch(i + 1, cost + added);
                continue;
            }
            const bool opens = g == used_;
            const int before = groups_[g].cost;
            Put(groups_[g], cell, 1);
            groups_[g].cost = before + added;
            used_ += opens;
            Branch(i + 1, cost + added);
            used_ -= opens;
            Put(groups_[g], cell, -1);
            groups_[g].cost = before;
        }
    }

    std::vector<Cell> cells_;
    std::vector<Group> groups_;
    int used_ = 0;
    int best_ = 0;
    long long nodes_ = 0;
};

}  // namespace fixtures

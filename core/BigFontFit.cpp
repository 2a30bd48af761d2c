#include "BigFontFit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <random>

namespace core {

namespace {

constexpr int kCellDots = kBigCellDotRows * kDotColumns;
constexpr int kMaxSlots = 8;
constexpr int kToRom = -1;

// A cell's 40 dots, row r's five bits at 5 r.
using CellBits = std::uint64_t;

CellBits BitsOf(const TCharPattern& pattern) {
    CellBits bits = 0;
    for (int r = 0; r < kBigCellDotRows; ++r)
        bits |= static_cast<CellBits>(pattern[r] & 0x1F) << (kDotColumns * r);
    return bits;
}

TCharPattern PatternOf(CellBits bits) {
    TCharPattern pattern{};
    for (int r = 0; r < kBigCellDotRows; ++r)
        pattern[r] = static_cast<std::uint8_t>((bits >> (kDotColumns * r)) & 0x1F);
    return pattern;
}

int Distance(CellBits a, CellBits b) {
    return std::popcount(a ^ b);
}

// One distinct cell of the drawing: how often the font uses it, and its nearest ROM glyph.
struct Item {
    CellBits dots;
    int weight;
    int romCost;  // weight times the wrong dots of the nearest ROM glyph
    int romCode;
};

// Cells that share one pattern: per dot the weight of those that light it.
struct Cluster {
    std::array<int, kCellDots> ones{};
    int weight = 0;
    int cost = 0;  // the wrong dots of their majority

    // The cost once item is added (sign 1) or taken away (sign -1).
    int CostWith(const Item& item, int sign) const {
        const int w = sign * item.weight, total = weight + w;
        int sum = 0;
        for (int d = 0; d < kCellDots; ++d) {
            const int lit = ones[d] + ((item.dots >> d) & 1 ? w : 0);
            sum += std::min(lit, total - lit);
        }
        return sum;
    }
    void Change(const Item& item, int sign) {
        cost = CostWith(item, sign);
        weight += sign * item.weight;
        for (int d = 0; d < kCellDots; ++d)
            if ((item.dots >> d) & 1) ones[d] += sign * item.weight;
    }
    int CostMergedWith(const Cluster& other) const {
        const int total = weight + other.weight;
        int sum = 0;
        for (int d = 0; d < kCellDots; ++d)
            sum += std::min(ones[d] + other.ones[d], total - ones[d] - other.ones[d]);
        return sum;
    }
    void Absorb(const Cluster& other) {
        cost = CostMergedWith(other);
        weight += other.weight;
        for (int d = 0; d < kCellDots; ++d) ones[d] += other.ones[d];
    }
    CellBits Majority() const {
        CellBits bits = 0;
        for (int d = 0; d < kCellDots; ++d)
            if (2 * ones[d] > weight) bits |= CellBits{1} << d;
        return bits;
    }
};

// Agglomeration from one group per item: the merge (or the move of a group to the ROM)
// that adds the fewest wrong dots, until no more groups than slots are left. Returns per
// item its group (0 to slots - 1) or kToRom.
std::vector<int> Agglomerate(const std::vector<Item>& items, int slots) {
    const int n = static_cast<int>(items.size());
    std::vector<Cluster> groups(n);
    std::vector<int> romCost(n), owner(n);
    std::vector<bool> active(n, true);
    for (int i = 0; i < n; ++i) {
        groups[i].Change(items[i], 1);
        romCost[i] = items[i].romCost;
        owner[i] = i;
    }
    // What a merge of groups a and b adds, at a * n + b.
    std::vector<int> merge(static_cast<std::size_t>(n) * n);
    auto at = [&](int a, int b) -> int& { return merge[static_cast<std::size_t>(a) * n + b]; };
    auto pairDelta = [&](int a, int b) {
        return groups[a].CostMergedWith(groups[b]) - groups[a].cost - groups[b].cost;
    };
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) at(a, b) = at(b, a) = pairDelta(a, b);
    // Per group its best step: the partner (kToRom for the ROM) and what it adds.
    std::vector<int> bestWith(n), bestDelta(n);
    auto rescan = [&](int a) {
        bestWith[a] = kToRom;
        bestDelta[a] = romCost[a] - groups[a].cost;
        for (int b = 0; b < n; ++b)
            if (b != a && active[b] && at(a, b) < bestDelta[a])
                bestWith[a] = b, bestDelta[a] = at(a, b);
    };
    for (int a = 0; a < n; ++a) rescan(a);
    for (int left = n; left > slots; --left) {
        int a = -1;
        for (int g = 0; g < n; ++g)
            if (active[g] && (a < 0 || bestDelta[g] < bestDelta[a])) a = g;
        const int b = bestWith[a];
        if (b == kToRom) {
            active[a] = false;
            std::replace(owner.begin(), owner.end(), a, kToRom);
            for (int g = 0; g < n; ++g)
                if (active[g] && bestWith[g] == a) rescan(g);
            continue;
        }
        const int keep = std::min(a, b), gone = std::max(a, b);
        groups[keep].Absorb(groups[gone]);
        romCost[keep] += romCost[gone];
        active[gone] = false;
        std::replace(owner.begin(), owner.end(), gone, keep);
        for (int g = 0; g < n; ++g)
            if (g != keep && active[g]) at(keep, g) = at(g, keep) = pairDelta(keep, g);
        rescan(keep);
        for (int g = 0; g < n; ++g) {
            if (!active[g] || g == keep) continue;
            if (bestWith[g] == keep || bestWith[g] == gone)
                rescan(g);
            else if (at(g, keep) < bestDelta[g])
                bestWith[g] = keep, bestDelta[g] = at(g, keep);
        }
    }
    // The groups left are numbered 0, 1, ... in the order of their first item.
    std::map<int, int> number;
    std::vector<int> where(n, kToRom);
    for (int i = 0; i < n; ++i)
        if (owner[i] != kToRom)
            where[i] = number.emplace(owner[i], static_cast<int>(number.size())).first->second;
    return where;
}

// An assignment of every item to a pattern (0 to slots - 1) or to its ROM glyph, with the
// clusters it makes and its wrong dots.
class Assignment {
public:
    Assignment(const std::vector<Item>& items, int slots, std::vector<int> where)
        : items_(&items), clusters_(slots), where_(std::move(where)) {
        for (int i = 0; i < ItemCount(); ++i) Add(i, where_[i]);
    }

    int Cost() const { return cost_; }
    int ItemCount() const { return static_cast<int>(where_.size()); }
    int Slots() const { return static_cast<int>(clusters_.size()); }
    int Where(int item) const { return where_[item]; }
    const Cluster& At(int slot) const { return clusters_[slot]; }

    void Move(int item, int to) {
        if (to == where_[item]) return;
        Remove(item);
        Add(item, to);
    }

    // Moves single items while one lowers the wrong dots (the first found, in item order,
    // to the best target), until none does.
    void Descend() {
        for (bool moved = true; moved && cost_ > 0;) {
            moved = false;
            for (int i = 0; i < ItemCount(); ++i) {
                const Item& item = (*items_)[i];
                const int from = where_[i];
                const int gain = from == kToRom
                                     ? item.romCost
                                     : clusters_[from].cost - clusters_[from].CostWith(item, -1);
                int best = from, bestAdd = gain;
                if (from != kToRom && item.romCost < bestAdd) best = kToRom, bestAdd = item.romCost;
                bool emptyTried = false;
                for (int s = 0; s < Slots(); ++s) {
                    if (s == from) continue;
                    const Cluster& c = clusters_[s];
                    if (c.weight == 0) {
                        if (emptyTried) continue;
                        emptyTried = true;
                    }
                    const int add = c.CostWith(item, 1) - c.cost;
                    if (add < bestAdd) best = s, bestAdd = add;
                }
                if (best != from) {
                    Move(i, best);
                    moved = true;
                }
            }
        }
    }

private:
    void Add(int item, int to) {
        where_[item] = to;
        if (to == kToRom) {
            cost_ += (*items_)[item].romCost;
            return;
        }
        cost_ -= clusters_[to].cost;
        clusters_[to].Change((*items_)[item], 1);
        cost_ += clusters_[to].cost;
    }
    void Remove(int item) {
        const int from = where_[item];
        if (from == kToRom) {
            cost_ -= (*items_)[item].romCost;
            return;
        }
        cost_ -= clusters_[from].cost;
        clusters_[from].Change((*items_)[item], -1);
        cost_ += clusters_[from].cost;
    }

    const std::vector<Item>* items_;
    std::vector<Cluster> clusters_;
    std::vector<int> where_;
    int cost_ = 0;
};

// Local search from the agglomeration, kicked out of its local optimum again and again (a
// few items moved at random, or one pattern's cells all sent to the ROM) and kept whenever
// the kick led somewhere better. The seed is fixed: the same font gets the same fit.
Assignment Search(const std::vector<Item>& items, int slots) {
    Assignment best(items, slots, Agglomerate(items, slots));
    best.Descend();
    const int n = static_cast<int>(items.size());
    if (n <= slots || slots == 0) return best;
    const int rounds = std::clamp(80000 / n, 150, 3000);
    std::mt19937 random(28);
    for (int round = 0; round < rounds && best.Cost() > 0; ++round) {
        Assignment trial = best;
        if (round % 3 == 2) {
            const int slot = static_cast<int>(random() % slots);
            for (int i = 0; i < n; ++i)
                if (trial.Where(i) == slot) trial.Move(i, kToRom);
        } else {
            const int kicks = 1 + static_cast<int>(random() % 3);
            for (int k = 0; k < kicks; ++k) {
                const int item = static_cast<int>(random() % n);
                trial.Move(item, static_cast<int>(random() % (slots + 1)) - 1);
            }
        }
        trial.Descend();
        if (trial.Cost() <= best.Cost()) best = std::move(trial);
    }
    return best;
}

using RomCodes = std::map<CellBits, int>;

// A pattern that equals a ROM glyph is left to the ROM (each of its cells then takes its
// own nearest ROM glyph: no more wrong dots), and two patterns that are equal become one;
// the slot that frees is used again.
void Settle(Assignment& assignment, const RomCodes& romCodes) {
    for (int pass = 0; pass < kMaxSlots; ++pass) {
        bool freed = false;
        std::map<CellBits, int> seen;
        for (int s = 0; s < assignment.Slots(); ++s) {
            if (assignment.At(s).weight == 0) continue;
            const CellBits centre = assignment.At(s).Majority();
            const auto twin = seen.find(centre);
            if (!romCodes.contains(centre) && twin == seen.end()) {
                seen.emplace(centre, s);
                continue;
            }
            const int to = twin == seen.end() ? kToRom : twin->second;
            for (int i = 0; i < assignment.ItemCount(); ++i)
                if (assignment.Where(i) == s) assignment.Move(i, to);
            freed = true;
        }
        if (!freed) return;
        assignment.Descend();
    }
}

}  // namespace

BigFontFit FitBigFont(const TBigFont& font, int budget, RomCode rom) {
    const int slots = std::clamp(budget, 0, kMaxSlots);
    const std::vector<RomCellGlyph>& romCells = RomCellGlyphs(rom);

    // The distinct cells, and per cell of each glyph its item.
    std::vector<Item> items;
    std::map<CellBits, int> itemOf;
    std::vector<std::vector<int>> cellItems;
    for (const BigGlyph& glyph : font.glyphs) {
        std::vector<int>& row = cellItems.emplace_back();
        for (int c = 0; c < font.size.Cells(); ++c) {
            const CellBits bits = BitsOf(BigCellPattern(glyph.dots, font.size, c));
            auto [it, added] = itemOf.emplace(bits, static_cast<int>(items.size()));
            if (added) items.push_back({bits, 0, 0, 0x20});
            ++items[it->second].weight;
            row.push_back(it->second);
        }
    }
    for (Item& item : items) {
        int nearest = kCellDots + 1;
        for (const RomCellGlyph& g : romCells)
            if (const int d = Distance(item.dots, BitsOf(g.rows)); d < nearest)
                nearest = d, item.romCode = g.code;
        item.romCost = nearest * item.weight;
    }

    // Cells the ROM shows exactly need no search.
    std::vector<Item> open;
    std::vector<int> openOf(items.size(), -1);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].romCost > 0)
            openOf[i] = static_cast<int>(open.size()), open.push_back(items[i]);
    RomCodes romCodes;
    for (const RomCellGlyph& g : romCells) romCodes.emplace(BitsOf(g.rows), g.code);
    Assignment assignment = Search(open, slots);
    Settle(assignment, romCodes);

    // The patterns in the order the glyphs first use them.
    BigFontFit fit;
    fit.cells.size = font.size;
    std::map<int, int> renumber;
    for (const std::vector<int>& row : cellItems) {
        std::vector<BigCell>& cells = fit.cells.glyphCells.emplace_back();
        for (int item : row) {
            const int slot = openOf[item] < 0 ? kToRom : assignment.Where(openOf[item]);
            if (slot == kToRom) {
                cells.push_back({BigCellKind::Rom, items[item].romCode});
                continue;
            }
            auto [it, added] = renumber.emplace(slot, static_cast<int>(fit.cells.patterns.size()));
            if (added) fit.cells.patterns.push_back(PatternOf(assignment.At(slot).Majority()));
            cells.push_back({BigCellKind::Pattern, it->second});
        }
    }
    fit.fitted = BigFontOfCells(font, fit.cells, rom);
    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        BigDots& wrong = fit.wrong.emplace_back(font.glyphs[g].dots);
        for (std::size_t y = 0; y < wrong.size(); ++y) wrong[y] ^= fit.fitted.glyphs[g].dots[y];
        fit.wrongDots += BigDotsDifference(font.glyphs[g].dots, fit.fitted.glyphs[g].dots);
    }
    return fit;
}

}  // namespace core

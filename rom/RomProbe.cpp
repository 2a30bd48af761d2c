#include "RomProbe.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <tuple>

namespace {

constexpr int kFirstProbeCode = 32;
constexpr int kShownRows = 8;  // the 5 x 8 font: rows 0 to 7

// How well a code tells the candidates apart: more pictures first, then the fewest dots
// between two different pictures, then pictures that are not blank (a blank place is
// easily taken for a missing one).
using Score = std::tuple<int, int, int>;

struct Split {
    std::vector<TCharPattern> pictures;
    std::vector<std::vector<RomCode>> candidates;
};

Split SplitAt(const std::vector<RomCode>& candidates, int code) {
    Split split;
    for (const RomCode rom : candidates) {
        const TCharPattern glyph = RomShownGlyph(rom, code);
        const auto at = std::find(split.pictures.begin(), split.pictures.end(), glyph);
        if (at == split.pictures.end()) {
            split.pictures.push_back(glyph);
            split.candidates.push_back({rom});
        } else {
            split.candidates[static_cast<std::size_t>(at - split.pictures.begin())].push_back(rom);
        }
    }
    return split;
}

Score ScoreAt(const std::vector<RomCode>& candidates, int code) {
    const Split split = SplitAt(candidates, code);
    int nearest = kShownRows * kDotColumns;
    for (std::size_t i = 0; i < split.pictures.size(); ++i)
        for (std::size_t j = i + 1; j < split.pictures.size(); ++j)
            nearest = std::min(nearest, ShownDifference(split.pictures[i], split.pictures[j]));
    const int drawn =
        static_cast<int>(std::count_if(split.pictures.begin(), split.pictures.end(),
                                       [](const TCharPattern& p) { return p != TCharPattern{}; }));
    return {static_cast<int>(split.pictures.size()), nearest, drawn};
}

std::vector<RomCode> AllRoms() {
    return {std::begin(kRomCodes), std::end(kRomCodes)};
}

// The first code tells the most apart; each further one is the code that most raises the
// weakest pair's difference summed over the codes chosen, so that no two ROMs rest on one
// code alone.
std::vector<int> ChooseProbeCodes() {
    const std::vector<RomCode> roms = AllRoms();
    std::vector<int> chosen;
    std::vector<std::pair<RomCode, RomCode>> pairs;
    for (std::size_t i = 0; i < roms.size(); ++i)
        for (std::size_t j = i + 1; j < roms.size(); ++j) pairs.emplace_back(roms[i], roms[j]);
    std::vector<int> strength(pairs.size(), 0);
    while (static_cast<int>(chosen.size()) < kProbeCodeCount) {
        int best = -1;
        std::tuple<int, Score> bestKey{};
        for (int code = kFirstProbeCode; code <= 255; ++code) {
            if (std::find(chosen.begin(), chosen.end(), code) != chosen.end()) continue;
            int weakest = 1 << 30;
            for (std::size_t p = 0; p < pairs.size(); ++p)
                weakest = std::min(
                    weakest, strength[p] + ShownDifference(RomShownGlyph(pairs[p].first, code),
                                                           RomShownGlyph(pairs[p].second, code)));
            const Score score = ScoreAt(roms, code);
            // The first code by its score alone; the others by the weakest pair first.
            const std::tuple<int, Score> key{chosen.empty() ? 0 : weakest, score};
            if (best < 0 || key > bestKey) {
                best = code;
                bestKey = key;
            }
        }
        for (std::size_t p = 0; p < pairs.size(); ++p)
            strength[p] += ShownDifference(RomShownGlyph(pairs[p].first, best),
                                           RomShownGlyph(pairs[p].second, best));
        chosen.push_back(best);
    }
    return chosen;
}

}  // namespace

const std::vector<int>& RomProbeCodes() {
    static const std::vector<int> codes = ChooseProbeCodes();
    return codes;
}

TCharPattern RomShownGlyph(RomCode rom, int code) {
    TCharPattern glyph = RomGlyph(rom, code);
    for (int row = kShownRows; row < kPatternRows; ++row) glyph[row] = 0;
    return glyph;
}

int ShownDifference(const TCharPattern& a, const TCharPattern& b) {
    int dots = 0;
    for (int row = 0; row < kShownRows; ++row)
        dots += std::popcount(static_cast<unsigned>((a[row] ^ b[row]) & 0x1F));
    return dots;
}

RomIdentification::RomIdentification() {
    ask(AllRoms());
}

// The place not asked yet that best tells the candidates apart.
void RomIdentification::ask(const std::vector<RomCode>& candidates) {
    const std::vector<int>& codes = RomProbeCodes();
    int bestPlace = 0;
    Score bestScore{};
    for (int place = 1; place <= static_cast<int>(codes.size()); ++place) {
        if (std::find(usedPlaces_.begin(), usedPlaces_.end(), place) != usedPlaces_.end()) continue;
        const Score score = ScoreAt(candidates, codes[static_cast<std::size_t>(place - 1)]);
        if (bestPlace == 0 || score > bestScore) {
            bestPlace = place;
            bestScore = score;
        }
    }
    const int code = codes[static_cast<std::size_t>(bestPlace - 1)];
    Split split = SplitAt(candidates, code);
    question_ = {bestPlace, code, std::move(split.pictures), std::move(split.candidates)};
    usedPlaces_.push_back(bestPlace);
    ++asked_;
}

void RomIdentification::Answer(int picture) {
    if (done_) return;
    const bool last = asked_ >= 2 || usedPlaces_.size() >= RomProbeCodes().size();
    if (picture < 0 || picture >= static_cast<int>(question_.pictures.size())) {
        if (last) {
            done_ = true;
            return;
        }
        return ask(AllRoms());
    }
    const std::vector<RomCode> left = question_.candidates[static_cast<std::size_t>(picture)];
    if (left.size() == 1) {
        done_ = true;
        result_ = left.front();
        return;
    }
    if (last) {
        done_ = true;
        return;
    }
    ask(left);
}

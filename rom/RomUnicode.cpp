#include "RomUnicode.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>

namespace {

constexpr std::uint8_t kRomUnicodeAlias = 1;
constexpr std::uint8_t kRomUnicodeUncertain = 2;

struct RomUnicodeEntry {
    std::uint8_t code;
    char32_t ch;
    std::uint8_t flags;
};

struct RomUnicodeTable {
    RomCode rom;
    std::span<const RomUnicodeEntry> entries;
};

// The tables made from rom/data/ at build time (see the list in rom/CMakeLists.txt).
#include "RomUnicodeTables.inc"

// One ROM's readings, indexed both ways.
struct RomUnicodeIndex {
    std::array<char32_t, 256> primary{};  // 0: none (no reading is U+0000)
    std::array<bool, 256> uncertain{};
    // By character, primary readings before aliases, lowest code first.
    std::vector<RomUnicodeEntry> byCharacter;
};

bool Earlier(const RomUnicodeEntry& a, const RomUnicodeEntry& b) {
    const auto key = [](const RomUnicodeEntry& e) {
        return std::tuple(e.ch, e.flags & kRomUnicodeAlias, e.code);
    };
    return key(a) < key(b);
}

RomUnicodeIndex MakeIndex(std::span<const RomUnicodeEntry> entries) {
    RomUnicodeIndex index;
    for (const RomUnicodeEntry& e : entries) {
        if (!(e.flags & kRomUnicodeAlias)) {
            index.primary[e.code] = e.ch;
            index.uncertain[e.code] = e.flags & kRomUnicodeUncertain;
        }
        index.byCharacter.push_back(e);
    }
    std::sort(index.byCharacter.begin(), index.byCharacter.end(), Earlier);
    return index;
}

const RomUnicodeIndex* IndexOf(RomCode rom) {
    static const auto indexes = [] {
        std::vector<std::pair<RomCode, RomUnicodeIndex>> all;
        for (const RomUnicodeTable& table : kRomUnicodeTables)
            all.emplace_back(table.rom, MakeIndex(table.entries));
        return all;
    }();
    for (const auto& [code, index] : indexes)
        if (code == rom) return &index;
    return nullptr;
}

std::span<const RomUnicodeEntry> EntriesFor(const RomUnicodeIndex& index, char32_t ch) {
    const auto [first, last] = std::equal_range(
        index.byCharacter.begin(), index.byCharacter.end(), RomUnicodeEntry{0, ch, 0},
        [](const RomUnicodeEntry& a, const RomUnicodeEntry& b) { return a.ch < b.ch; });
    return {first, last};
}

}  // namespace

std::optional<std::uint8_t> RomCodeForCharacter(RomCode rom, char32_t ch) {
    const RomUnicodeIndex* index = IndexOf(rom);
    if (!index) return std::nullopt;
    const auto entries = EntriesFor(*index, ch);
    if (entries.empty()) return std::nullopt;
    return entries.front().code;
}

std::vector<std::uint8_t> RomCodesForCharacter(RomCode rom, char32_t ch) {
    std::vector<std::uint8_t> codes;
    if (const RomUnicodeIndex* index = IndexOf(rom))
        for (const RomUnicodeEntry& e : EntriesFor(*index, ch))
            if (std::find(codes.begin(), codes.end(), e.code) == codes.end())
                codes.push_back(e.code);
    return codes;
}

std::optional<char32_t> RomCharacterOfCode(RomCode rom, int code) {
    const RomUnicodeIndex* index = IndexOf(rom);
    if (!index || code < 0 || code > 255 || !index->primary[code]) return std::nullopt;
    return index->primary[code];
}

bool RomCharacterUncertain(RomCode rom, int code) {
    const RomUnicodeIndex* index = IndexOf(rom);
    return index && code >= 0 && code <= 255 && index->uncertain[code];
}

#include "Bank.h"

#include <unordered_set>

#include "UsageError.h"

namespace core {

namespace {

// Hands out identifiers once each; a taken one gets "_2", "_3", ...
class NameBook {
public:
    std::string Take(const std::string& wanted) {
        std::string name = wanted;
        for (int n = 2; taken_.count(name); ++n) name = wanted + "_" + std::to_string(n);
        taken_.insert(name);
        return name;
    }
    // A bank's table also names its count, rows and load routine.
    std::string TakeBank(const std::string& wanted) {
        std::string name = wanted;
        for (int n = 2; IsTakenBank(name); ++n) name = wanted + "_" + std::to_string(n);
        for (const char* suffix : kBankSuffixes) taken_.insert(name + suffix);
        return name;
    }

private:
    static constexpr const char* kBankSuffixes[] = {"", "_count", "_rows", "_load"};
    bool IsTakenBank(const std::string& name) const {
        for (const char* suffix : kBankSuffixes)
            if (taken_.count(name + suffix)) return true;
        return false;
    }
    std::unordered_set<std::string> taken_;
};

void CheckOneMode(const std::vector<LcdChar>& chars) {
    for (const LcdChar& c : chars) {
        if (c.mode != chars.front().mode)
            throw UsageError(c.source + " is in " + ModeText(c.mode) + " mode but " +
                             chars.front().source + " in " + ModeText(chars.front().mode) +
                             " mode; a bank holds characters of one font mode");
    }
}

std::string BankBaseName(const std::vector<LcdChar>& chars, const std::string& prefix) {
    if (!prefix.empty()) return prefix;
    return chars.size() == 1 ? chars.front().name + "_bank" : "custom_chars";
}

}  // namespace

std::vector<Bank> MakeBanks(std::vector<LcdChar> chars, const std::string& prefix, bool split) {
    if (chars.empty()) throw UsageError("no characters given");
    CheckOneMode(chars);
    const FontMode mode = chars.front().mode;
    const std::size_t capacity = BankCapacity(mode);
    if (!split && chars.size() > capacity)
        throw UsageError(std::to_string(chars.size()) + " characters given, but a display holds " +
                         std::to_string(capacity) + " in " + ModeText(mode) +
                         " mode (--banks splits them into banks of " + std::to_string(capacity) +
                         ")");

    NameBook book;
    const std::size_t bankCount = (chars.size() + capacity - 1) / capacity;
    const std::string base = BankBaseName(chars, prefix);
    std::vector<Bank> banks(bankCount);
    for (std::size_t b = 0; b < bankCount; ++b) {
        banks[b].mode = mode;
        banks[b].name = book.TakeBank(bankCount == 1 ? base : base + "_" + std::to_string(b));
    }
    for (std::size_t i = 0; i < chars.size(); ++i) {
        LcdChar& c = chars[i];
        c.name = book.Take(prefix.empty() ? c.name : prefix + "_" + c.name);
        banks[i / capacity].chars.push_back(std::move(c));
    }
    return banks;
}

}  // namespace core

#include "Bank.h"

#include <unordered_map>
#include <unordered_set>

#include "Identifiers.h"
#include "ReservedNames.h"
#include "UsageError.h"

namespace core {

namespace {

// Hands out identifiers once each, none of them reserved; a taken one gets "_2", "_3", ...
// Each wanted name remembers the number it got to: names are never given back, so the
// numbers below it are all taken, and many characters of one name cost no more than as
// many of different names.
class NameBook {
public:
    std::string Take(const std::string& wanted) {
        const std::string name = FirstFree(UnreservedName(wanted), nextChar_,
                                           [this](const std::string& n) { return IsTaken(n); });
        taken_.insert(name);
        return name;
    }
    // A bank's table also names its count, rows and load routine.
    std::string TakeBank(const std::string& wanted) {
        const std::string name = FirstFree(UnreservedName(wanted), nextBank_,
                                           [this](const std::string& n) { return IsTakenBank(n); });
        for (const char* suffix : kBankSuffixes) taken_.insert(name + suffix);
        return name;
    }

private:
    static constexpr const char* kBankSuffixes[] = {"", "_count", "_rows", "_load"};

    template <typename Taken>
    static std::string FirstFree(const std::string& base,
                                 std::unordered_map<std::string, int>& next, Taken taken) {
        if (!taken(base)) return base;
        int& n = next.try_emplace(base, 2).first->second;
        std::string name;
        do {
            name = base + "_" + std::to_string(n++);
        } while (taken(name));
        return name;
    }
    bool IsTaken(const std::string& name) const {
        return taken_.count(name) || ReservedAs(name) != Reserved::No;
    }
    bool IsTakenBank(const std::string& name) const {
        for (const char* suffix : kBankSuffixes)
            if (IsTaken(name + suffix)) return true;
        return false;
    }

    std::unordered_set<std::string> taken_;
    std::unordered_map<std::string, int> nextChar_, nextBank_;
};

void CheckOneMode(const std::vector<LcdChar>& chars) {
    for (const LcdChar& c : chars) {
        if (c.mode != chars.front().mode)
            throw UsageError(c.source + " is in " + ModeText(c.mode) + " mode but " +
                             chars.front().source + " in " + ModeText(chars.front().mode) +
                             " mode; a bank holds characters of one font mode");
    }
}

std::string BankBaseName(const std::vector<LcdChar>& chars, const std::string& prefix,
                         const std::string& bankName) {
    if (!bankName.empty()) return bankName;
    if (!prefix.empty()) return prefix;
    return chars.size() == 1 ? chars.front().name + "_bank" : "custom_chars";
}

}  // namespace

std::vector<Bank> MakeBanks(std::vector<LcdChar> chars, const std::string& prefix, bool split,
                            const std::string& bankName) {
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
    const std::string base = BankBaseName(chars, prefix, bankName);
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

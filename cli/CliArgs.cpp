#include "CliArgs.h"

#include <algorithm>
#include <cstdio>

#include "CodeText.h"
#include "LcdChar.h"
#include "RomUnicode.h"
#include "TypedText.h"
#include "UsageError.h"

namespace cli {

std::optional<std::string> Args::Value(const std::string& name) const {
    const auto it = options_.find(name);
    if (it == options_.end()) return std::nullopt;
    return it->second;
}

Args ParseArgs(const std::vector<std::string>& words, const std::vector<OptionSpec>& specs) {
    Args args;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || word == "-" || word.empty() || word[0] != '-') {
            args.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = word;
        std::optional<std::string> inlineValue;
        const OptionSpec* option = nullptr;
        if (word.rfind("--", 0) == 0) {
            name = word.substr(2);
            if (const auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.erase(eq);
            }
            for (const OptionSpec& s : specs)
                if (s.name == name) option = &s;
        } else if (word.size() == 2) {
            for (const OptionSpec& s : specs)
                if (s.shortName == word[1]) option = &s;
        }
        if (!option) throw core::UsageError("unknown option '" + word + "'");
        if (!option->takesValue) {
            if (inlineValue)
                throw core::UsageError("option '--" + option->name + "' takes no value");
            args.Set(option->name, "");
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= words.size())
                throw core::UsageError("option '" + word + "' needs a value");
            inlineValue = words[++i];
        }
        args.Set(option->name, *inlineValue);
    }
    return args;
}

int ParseIntIn(const std::string& text, int low, int high, const std::string& what) {
    const bool digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int value = digits ? std::stoi(text) : low - 1;
    if (value < low || value > high)
        throw core::UsageError(what + " must be a whole number from " + std::to_string(low) +
                               " to " + std::to_string(high) + ", not '" + text + "'");
    return value;
}

std::optional<char32_t> SingleCharacter(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const core::Utf8Char c = core::DecodeUtf8At(text, 0);
    if (c.point < 0 || c.length != text.size()) return std::nullopt;
    return static_cast<char32_t>(c.point);
}

int ParseCharCodeIn(const std::string& text, const std::string& what, RomCode rom) {
    const RomRange codes = RomDefinedRange(rom);
    char bounds[48];
    std::snprintf(bounds, sizeof bounds, "from %d to %d ($%02X to $%02X)", codes.first, codes.last,
                  codes.first, codes.last);
    const std::string range = what + " must be a character code " + bounds;
    int value = -1;
    if (const auto number = core::ParseCodeNumber(text)) {
        value = *number;
    } else if (const auto ch = SingleCharacter(text); ch && *ch >= 0x20 && *ch != 0x7F) {
        // The character itself: the code whose glyph shows it in this ROM.
        const auto code = RomCodeForCharacter(rom, *ch);
        if (!code || !codes.Contains(*code))
            throw core::UsageError(what + " " + core::CharacterName(text, 0, text.size(), *ch) +
                                   ": no code of " + RomCodeText(rom) + " shows it");
        return *code;
    }
    if (!codes.Contains(value))
        throw core::UsageError(range + " or a printable character, not '" + text + "'");
    return value;
}

std::optional<FontMode> ModeOption(const Args& args) {
    const auto tag = args.Value("mode");
    if (!tag) return std::nullopt;
    FontMode mode;
    if (!core::ParseModeTag(*tag, mode))
        throw core::UsageError("--mode must be 5x7 or 5x10, not '" + *tag + "'");
    return mode;
}

}  // namespace cli

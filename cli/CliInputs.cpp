#include "CliInputs.h"

#include "Bank.h"
#include "CliOutput.h"
#include "SetFile.h"
#include "UsageError.h"

namespace cli {

std::vector<core::LcdChar> ReadCharacters(const std::string& path) {
    if (!core::IsSetFileName(path)) return {ReadCharFile(path)};
    return core::SetCharacters(ReadSetArg(path), path);
}

TCharacterSet ReadSetArg(const std::string& path) {
    try {
        return core::ReadSetFile(path);
    } catch (const core::SetFileError& e) {
        throw core::UsageError(path + ": " + e.what());
    } catch (const platform::EInOutError& e) {
        throw FileError(path, e);
    }
}

std::vector<core::LcdChar> ReadAllCharacters(const std::vector<std::string>& paths) {
    std::vector<core::LcdChar> chars;
    for (const std::string& path : paths) {
        std::vector<core::LcdChar> more = ReadCharacters(path);
        chars.insert(chars.end(), std::make_move_iterator(more.begin()),
                     std::make_move_iterator(more.end()));
    }
    return chars;
}

TCharacterSet SetOf(const std::vector<core::LcdChar>& chars) {
    core::MakeBanks(chars, "", false);  // the checks of a bank: one mode, not too many
    TCharacterSet set;
    set.mode = chars.front().mode;
    for (std::size_t slot = 0; slot < chars.size(); ++slot)
        set.patterns[slot] = chars[slot].pattern;
    return set;
}

RomCode RomOption(const Args& args) {
    const auto text = args.Value("rom");
    if (!text) return RomCode::A00;
    const auto rom = RomCodeFromText(*text);
    if (!rom)
        throw core::UsageError(std::string("--rom must be ") + RomCodeList() + ", not '" + *text +
                               "'");
    return *rom;
}

core::DisplaySize DisplayOption(const Args& args) {
    const auto text = args.Value("display");
    if (!text) return core::kDefaultDisplaySize;
    const auto size = core::ParseDisplaySize(*text);
    if (!size)
        throw core::UsageError("--display must be one of " + core::DisplaySizeList() + ", not '" +
                               *text + "'");
    return *size;
}

std::vector<core::DisplayLine> DisplayTextOption(const Args& args, core::DisplaySize size,
                                                 FontMode mode, RomCode rom) {
    std::string text;
    if (const auto given = args.Value("text")) {
        text = *given;
    } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (int slot = 0; slot < SlotsInUse(mode); ++slot)
            text += std::string("\\x0") + kHex[CodesShowingSlot(mode, slot).front()];
    }
    const core::DisplayText parsed = core::ParseDisplayText(text, size, rom);
    if (!parsed.problems.empty()) {
        const core::DisplayTextProblem& p = parsed.problems.front();
        throw core::UsageError("--text, line " + std::to_string(p.line) + ", column " +
                               std::to_string(p.column) + ": " + p.what);
    }
    return parsed.lines;
}

}  // namespace cli

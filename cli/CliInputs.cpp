#include "CliInputs.h"

#include "Bank.h"
#include "CliOutput.h"
#include "SetFile.h"
#include "UsageError.h"

namespace cli {

namespace {

// Characters as the display text counts them: a byte that continues none starts one.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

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

std::vector<std::string> InputFiles(const Args& args) {
    std::vector<std::string> inputs = args.positional;
    if (const auto file = args.Value("text-file")) inputs.push_back(*file);
    return inputs;
}

std::vector<core::DisplayLine> DisplayTextOption(const Args& args, core::DisplaySize size,
                                                 FontMode mode, RomCode rom) {
    std::string text;
    const auto given = args.Value("text");
    const auto file = args.Value("text-file");
    if (given && file) throw core::UsageError("give --text or --text-file, not both");
    if (given) {
        text = *given;
        if (CharacterCount(text) > core::kDisplayTextLimit)
            throw core::UsageError("--text is longer than " +
                                   std::to_string(core::kDisplayTextLimit) + " characters");
    } else if (file) {
        const std::string name = *file == "-" ? "standard input" : *file;
        const std::string tooLong = name + ": the display text is longer than " +
                                    std::to_string(core::kDisplayTextLimit) + " characters";
        try {  // no character takes more than four bytes
            text = ReadInput(*file, 4 * core::kDisplayTextLimit, "the display text");
        } catch (const core::UsageError&) {
            throw core::UsageError(tooLong);
        }
        if (CharacterCount(text) > core::kDisplayTextLimit) throw core::UsageError(tooLong);
    } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (int slot = 0; slot < SlotsInUse(mode); ++slot)
            text += std::string("\\x0") + kHex[CodesShowingSlot(mode, slot).front()];
    }
    const core::DisplayText parsed = core::ParseDisplayText(text, size, rom);
    if (!parsed.problems.empty()) {
        const core::DisplayTextProblem& p = parsed.problems.front();
        throw core::UsageError(std::string(file ? "--text-file" : "--text") + ", line " +
                               std::to_string(p.line) + ", column " + std::to_string(p.column) +
                               ": " + p.what);
    }
    return parsed.lines;
}

}  // namespace cli

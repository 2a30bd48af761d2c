#pragma once
// The command line of one command: options (--name VALUE, --name=VALUE, -n VALUE, flags)
// and positional arguments. "--" ends the options; "-" alone is positional.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CharPattern.h"
#include "CharacterRom.h"

namespace cli {

struct OptionSpec {
    std::string name;    // long name without dashes: "format"
    char shortName = 0;  // 'f', or 0 for none
    bool takesValue = false;
};

class Args {
public:
    std::vector<std::string> positional;
    bool Has(const std::string& name) const { return options_.count(name) != 0; }
    std::optional<std::string> Value(const std::string& name) const;
    void Set(const std::string& name, const std::string& value) { options_[name] = value; }

private:
    std::map<std::string, std::string> options_;
};

// Throws UsageError for an unknown option or a missing value. A repeated option keeps its
// last value.
Args ParseArgs(const std::vector<std::string>& words, const std::vector<OptionSpec>& specs);

// The one character of UTF-8 text; nothing for empty text, several characters or bytes
// that are not UTF-8.
std::optional<char32_t> SingleCharacter(const std::string& text);
// A character code that rom defines (RomDefinedRange): decimal, $41 or 0x41, or a character
// the ROM shows ("A", "Ж": the code RomCodeForCharacter finds). Throws UsageError naming the
// option.
int ParseCharCodeIn(const std::string& text, const std::string& what, RomCode rom);
// The value of --mode: 5x7 or 5x10; nothing when the option is not given.
std::optional<FontMode> ModeOption(const Args& args);
// A whole number from low to high; throws UsageError naming the option.
int ParseIntIn(const std::string& text, int low, int high, const std::string& what);

}  // namespace cli

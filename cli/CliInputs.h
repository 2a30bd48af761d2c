#pragma once
// What the commands read besides their options' plain values: character sets beside .LCD
// files, the ROM to take glyphs from, and a display with its text.
#include <string>
#include <vector>

#include "CharacterRom.h"
#include "CharacterSet.h"
#include "CliArgs.h"
#include "DisplayText.h"
#include "LcdChar.h"

namespace cli {

// The characters a file holds: the one of a .LCD file, or the slots in use of a character
// set (a name ending in .lcdset), in slot order. A file that is no set is a UsageError
// naming it; a failed read is a FileError.
std::vector<core::LcdChar> ReadCharacters(const std::string& path);
// A character set file, with the same errors.
TCharacterSet ReadSetArg(const std::string& path);
// The characters of every file, in the order given.
std::vector<core::LcdChar> ReadAllCharacters(const std::vector<std::string>& paths);

// The characters as the slots of one set, from slot 0: they must be of one font mode and
// fit the slots in use (UsageError otherwise, as for a bank).
TCharacterSet SetOf(const std::vector<core::LcdChar>& chars);

// --rom A00|A02|FT00|FT01|FT10|FT11; A00 when it is not given.
RomCode RomOption(const Args& args);

// The files a command reads: its positional arguments and --text-file.
std::vector<std::string> InputFiles(const Args& args);

// --display WxH (16x2 when it is not given).
core::DisplaySize DisplayOption(const Args& args);
// The codes of --text, or of the file --text-file names ("-": standard input), on a display
// of size showing rom; without either, the codes of the set's slots in use on the first line
// ("\0\1..."). A character the display has no code for is a UsageError naming its line and
// column, and so is a text longer than core::kDisplayTextLimit characters.
std::vector<core::DisplayLine> DisplayTextOption(const Args& args, core::DisplaySize size,
                                                 FontMode mode, RomCode rom);

}  // namespace cli

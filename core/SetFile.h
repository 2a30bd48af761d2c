#pragma once
// The character set file (".lcdset"): UTF-8 JSON, the document `celvora export --format
// json` writes for one bank, so the tool and the editor read each other's files:
//
//   {
//     "mode": "5x7",
//     "characters": [
//       {"name": "battery_0", "bank": "custom_chars", "slot": 0, "rows": [14, 27, ...]},
//       ...
//     ],
//     "hidden": [
//       {"slot": 2, "rows": [4, 4, 0]}
//     ]
//   }
//
// "characters" holds the slots in use up to the last one drawn (8 rows each in 5 x 7 mode,
// 11 in 5 x 10 mode), row
// values 0 to 255 so bits 5 to 7 are kept. A slot a file leaves out is empty; "slot" may
// be left out too (the character's place in the list is its slot). "name" and "bank" are
// written for the code generators' sake and ignored when reading.
// "hidden" is optional and only written when there is something in it: per slot, the rows
// "characters" cannot hold because the mode hides them, so a save and reopen keeps them:
// rows 8 to 10 (3 values) of a slot in 5 x 7 mode, all 11 rows of slot 4 to 7 in 5 x 10
// mode. Readers that do not know it (`celvora import`, other tools) skip it.
// "display" is optional too: how the Character Set window shows the set (DisplayOptions.h).
// Other members are ignored.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Bank.h"
#include "CharacterSet.h"
#include "DisplayOptions.h"
#include "LcdChar.h"
#include "UsageError.h"

namespace core {

constexpr char kSetFileExtension[] = ".lcdset";
constexpr char kSetFileFilter[] = "LCD Character Set (*.lcdset)";
// Far beyond any set file (about 1 KiB); anything larger is refused unread.
constexpr std::size_t kSetFileMaxSize = 1024 * 1024;

// A file that is not a character set; the message names the problem, such as
// "character 3, row 2 is 300; a row value is a whole number from 0 to 255".
class SetFileError : public UsageError {
public:
    using UsageError::UsageError;
};

// Whether path ends in ".lcdset", in any case.
bool IsSetFileName(std::string_view path);

// The slots in use as characters for the code generators, in slot order: named from the
// file's base name and the slot ("battery_3", sanitised to an identifier), their source
// "battery.lcdset [3]" (the file name as given, then the slot).
std::vector<LcdChar> SetCharacters(const TCharacterSet& set, const std::string& fileName);

// A set as code exports it under name (an identifier, ExportNameProblem): one bank named
// name, its characters name_0, name_1, ... for the slots up to the last one drawn (an
// empty slot before it stays, as its code does; at least slot 0), the rest of the set in
// the bank's hidden rows (which only JSON keeps).
std::vector<Bank> SetExportBanks(const TCharacterSet& set, const std::string& name);

// The file's text: exactly what `celvora export FILE --format json` prints for the set
// saved as fileName ("hidden" in it when HasHiddenData(set)), with "display" added when
// display is given and not the default. Callers save it through platform::WriteFileSafely,
// so a failed save leaves the old file whole.
std::string EncodeSetFile(const TCharacterSet& set, const std::string& fileName,
                          const DisplayOptions* display = nullptr);
// The set a file's bytes hold; throws SetFileError for anything else (not JSON, a member
// missing or of the wrong kind, an unknown mode, more characters than the mode has slots
// in use, a wrong row count, a row outside 0..255, more than kSetFileMaxSize bytes).
// display, when given, takes the file's display options (the defaults when it has none).
TCharacterSet DecodeSetFile(std::string_view bytes, DisplayOptions* display = nullptr);

// Reads and decodes the file at path (UTF-8, used unchanged). Throws platform::EInOutError
// when it cannot be read, SetFileError when it is no set (a file over kSetFileMaxSize is
// refused before it is read whole). A pipe that gives nothing more for waitMs milliseconds
// counts as ended there (waitMs < 0: wait as long as it takes).
TCharacterSet ReadSetFile(const std::string& path, int waitMs = -1,
                          DisplayOptions* display = nullptr);

}  // namespace core

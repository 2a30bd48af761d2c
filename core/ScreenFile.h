#pragma once
// The screens file (".lcdscreens"): a screens project as UTF-8 JSON.
//
//   {
//     "display": {"columns": 16, "rows": 2, "rom": "A00", "mode": "5x7", "backlight": "green"},
//     "glyphs": [
//       {"name": "battery_3", "rows": [14, 27, 17, 17, 31, 31, 31, 0]},
//       {"name": "a_ogonek", "char": "ą", "rows": [0, 0, 14, 1, 15, 17, 15, 2]}
//     ],
//     "screens": [
//       {"name": "status", "lines": ["Batt:{battery_3} 73%", "Zażółć gęślą"]}
//     ]
//   }
//
// "display": one of the nine sizes, a ROM the program knows, "5x7" or "5x10" (one display line
// only), and the backlight it is drawn with ("green" when left out). "glyphs" (may be left
// out) have 8 or 11 rows of 0 to 255 in either mode, as .lcdset files keep them: 8 are written
// in 5 x 7 mode unless rows 8 to 10 hold something. "screens" have a name and their lines.
// "big_fonts" (may be left out) are big fonts as BigFontJson.h reads them.
//
// Animation: a screen may have "frames" in place of "lines", each {"duration": 250, "lines":
// [...]} (milliseconds, 1 to 60000; frames count from 0 and loop); a glyph may have "frames",
// a list of row lists, frame 0 first, which its "rows" repeat (so a reader that knows no
// frames shows frame 0); "rows" may be left out then.
//
// Members of the file or of a screen that the program does not know are kept as they are
// and written back after the known ones; those of the display, of a glyph and of a frame are
// ignored.
//
// Decoding checks the file's structure; what the lines say (names used, characters, the
// controller's budget) is checked by PlanScreens, which the tool runs before it uses a file.
#include <cstddef>
#include <string>
#include <string_view>

#include "ScreenProject.h"
#include "UsageError.h"

namespace core {

constexpr char kScreenFileExtension[] = ".lcdscreens";
constexpr char kScreenFileFilter[] = "LCD Screens (*.lcdscreens)";
constexpr std::size_t kScreenFileMaxSize = 1024 * 1024;

// A file that is no screens project; the message says what is wrong and where: "line 3,
// column 7: the file is not JSON (missing comma)", "glyph \"flag\": it has 7 rows; ...".
class ScreenFileError : public UsageError {
public:
    using UsageError::UsageError;
};

// Whether path ends in ".lcdscreens", in any case.
bool IsScreenFileName(std::string_view path);

std::string EncodeScreenFile(const ScreenProject& project);
// Throws ScreenFileError for anything but a screens project of at most kScreenFileMaxSize.
ScreenProject DecodeScreenFile(std::string_view bytes);
// Throws platform::EInOutError when the file cannot be read, ScreenFileError as above (a file
// over the size is refused before it is read whole).
ScreenProject ReadScreenFile(const std::string& path, int waitMs = -1);

}  // namespace core

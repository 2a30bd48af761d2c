#pragma once
// How the Character Set window shows a set on a whole display: the text, the display's size
// and its backlight. A set file keeps them in an optional "display" member (SetFile.h):
//
//   "display": {"columns": 20, "rows": 4, "backlight": "blue", "text": "Batt \\0\\1\n73%"}
//
// "text" is the display text as typed (DisplayText.h), its lines joined by "\n". Readers that
// do not know the member skip it; a set whose options are the defaults is written without it.
#include <QJsonObject>
#include <string>

#include "DisplayPicture.h"
#include "DisplayText.h"

namespace core {

struct DisplayOptions {
    // Each slot in use once, in its first code.
    std::string text = "\\0\\1\\2\\3\\4\\5\\6\\7";
    DisplaySize size = kDefaultDisplaySize;
    Backlight backlight = Backlight::Green;
    bool operator==(const DisplayOptions&) const = default;
};

// The member's value as the file writes it: one line, members in the order above.
std::string EncodeDisplayMember(const DisplayOptions& options);
// The options a set file's "display" value gives; throws SetFileError, naming the member,
// for anything else (a size the program does not offer, an unknown backlight, a text that
// is no string). Members left out keep their defaults.
DisplayOptions DecodeDisplayMember(const QJsonValue& value);

}  // namespace core

/*
 * Turns a screens project into JSON text and back. Writing joins strings by hand, which fixes the
 * order of the members and the line breaks; reading parses with Qt and then walks the objects,
 * from the display to the glyphs, screens and big fonts. Each reader is given the name of the
 * place it reads, so the first thing wrong ends the decoding with an exception that says where it
 * is. Members unknown at the top level or in a screen are carried as ready JSON text from the
 * reader to the writer. Both directions must be changed together, or a saved file will not read
 * back as the same project.
 */
#include "ScreenFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <cmath>

#include "BigFontJson.h"
#include "LcdChar.h"
#include "SafeWrite.h"
#include "ScreenPlan.h"
#include "TypedText.h"

namespace core {

namespace {

constexpr int kEfbig = 27;  // the I/O error of a read past its bound
constexpr char kTooLarge[] = "the file is larger than a screens file can be (over 1 MiB)";

// Being noreturn, it lets the readers use an optional right after its check and end a function
// without a return value.
[[noreturn]] void Fail(const std::string& what) {
    throw ScreenFileError(what);
}

// ---- writing

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            // A quote or backslash keeps its own character behind a backslash.
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable in the file.
            out += c;
        }
    }
    return out + "\"";
}

// The values are JSON text already, as CompactJson made them, so only the names are quoted here.
// The separator stands before each member, which means a known member must have been written
// first.
std::string ExtraMembers(const JsonMembers& extra, const std::string& separator) {
    std::string out;
    for (const auto& [name, value] : extra) out += separator + JsonString(name) + ": " + value;
    return out;
}

std::string RowsText(const TCharPattern& pattern, FontMode mode) {
    int rows = RowsInUse(mode);
    // One row with dots beyond those in use makes the text hold the full pattern. It never stops
    // at a length in between, since ReadRows takes only 8 rows or kPatternRows.
    for (int row = rows; row < kPatternRows; ++row)
        if (pattern[row]) rows = kPatternRows;
    std::string out = "[";
    for (int row = 0; row < rows; ++row) out += (row ? ", " : "") + std::to_string(pattern[row]);
    return out + "]";
}

std::string GlyphText(const ScreenGlyph& glyph, FontMode mode) {
    std::string out = "{\"name\": " + JsonString(glyph.name);
    if (glyph.character) out += ", \"char\": " + JsonString(Utf8Of(*glyph.character));
    out += ", \"rows\": " + RowsText(glyph.rows, mode);
    if (!glyph.moreFrames.empty()) {
        // Frame 0 is written a second time, with the same mode as "rows", so the two agree when
        // ReadGlyphFrames compares them.
        out += ", \"frames\": [" + RowsText(glyph.rows, mode);
        for (const TCharPattern& frame : glyph.moreFrames) out += ", " + RowsText(frame, mode);
        out += "]";
    }
    return out + "}";
}

std::string LinesText(const std::vector<std::string>& lines) {
    std::string out = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? ", " : "") + JsonString(lines[i]);
    return out + "]";
}

std::string FrameText(int duration, const std::vector<std::string>& lines) {
    return "{\"duration\": " + std::to_string(duration) + ", \"lines\": " + LinesText(lines) + "}";
}

std::string ScreenText(const Screen& screen) {
    std::string out = "{\"name\": " + JsonString(screen.name);
    if (IsAnimated(screen)) {
        // Frame 0 lives in the screen's own lines and duration, the later ones in moreFrames. A
        // screen without a duration of its own gets the default, because ReadFrame refuses a frame
        // that has none.
        out += ", \"frames\": [\n      " +
               FrameText(screen.duration.value_or(kDefaultFrameDuration), screen.lines);
        for (const ScreenFrame& frame : screen.moreFrames)
            out += ",\n      " + FrameText(frame.duration, frame.lines);
        out += "\n    ]";
    } else {
        out += ", \"lines\": " + LinesText(screen.lines);
    }
    // The extra members follow "name" and the lines or frames, so each can start with a comma.
    return out + ExtraMembers(screen.extra, ", ") + "}";
}

// One row of dots a line, so the file shows the drawing.
std::string BigFontText(const TBigFont& font) {
    std::string out = "{\"name\": " + JsonString(font.name) +
                      ", \"size\": " + JsonString(BigCellSizeTag(font.size)) + ", \"glyphs\": [";
    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        out += std::string(g ? "," : "") +
               "\n      {\"char\": " + JsonString(font.glyphs[g].character) + ", \"rows\": [";
        for (int y = 0; y < font.size.DotRows(); ++y)
            out += std::string(y ? "," : "") + "\n        " +
                   JsonString(BigDotRowText(font.glyphs[g].dots, font.size, y));
        out += "\n      ]}";
    }
    return out + (font.glyphs.empty() ? "]}" : "\n    ]}");
}

// Lays out a top-level list with one element a line; write gives the JSON text of one element. An
// empty list stays on the line as [].
template <typename List, typename Write>
std::string ListText(const List& list, Write write) {
    if (list.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i)
        out += (i ? ",\n    " : "\n    ") + write(list[i]);
    return out + "\n  ]";
}

// ---- reading

// A value as it stands in the file: the text of a string, a number, true; cut when long.
std::string ValueText(const QJsonValue& value) {
    // QJsonDocument takes only an array or an object at its top, so the value is wrapped in an
    // array and the two brackets are cut off again.
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    std::string text = list.mid(1, list.size() - 2).toStdString();
    // 24 bytes stay whole; 25 become the first 20 and three dots. This text is for messages only
    // and must not be written to a file.
    if (text.size() > 24) text = text.substr(0, 20) + "...";
    return text.empty() ? "nothing" : text;
}

// The same wrapping as in ValueText but never cut, because the text goes back into the file as an
// unknown member.
std::string CompactJson(const QJsonValue& value) {
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2).toStdString();
}

std::optional<int> WholeNumber(const QJsonValue& value, int low, int high) {
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    // JSON has one kind of number, so 3.0 passes as 3 while 3.5 gives nothing. The range is
    // checked before the cast, as casting a double that does not fit an int is undefined.
    if (d != std::floor(d) || d < low || d > high) return std::nullopt;
    return static_cast<int>(d);
}

// Collects the members whose names are not in known. Qt keeps an object's members sorted by name,
// so they are written back in that order, not in the order of the file. A member that gets a
// reader of its own must be added to known, or it would be written twice.
JsonMembers Unknown(const QJsonObject& object, std::initializer_list<const char*> known) {
    JsonMembers extra;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string name = it.key().toStdString();
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return name == k; }) ==
            known.end())
            extra.emplace_back(name, CompactJson(it.value()));
    }
    return extra;
}

// "line 3, column 7" of the byte at offset (columns count characters).
std::string PlaceOf(std::string_view bytes, std::size_t offset) {
    // An offset past the end counts as the end, so the loop never reads beyond the bytes.
    offset = std::min(offset, bytes.size());
    int line = 1, column = 1;
    for (std::size_t at = 0; at < offset;) {
        if (bytes[at] == '\n') {
            ++line, column = 1, ++at;
            continue;
        }
        at += DecodeUtf8At(bytes, at).length;
        ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Names an entry in messages by its "name" when that is a text that is not empty, otherwise by its
// place counted from 1: index 0 gives "glyph 1".
std::string Named(const char* kind, const QJsonObject& entry, int index) {
    if (entry["name"].isString() && !entry["name"].toString().isEmpty())
        return std::string(kind) + " \"" + entry["name"].toString().toStdString() + "\"";
    return std::string(kind) + " " + std::to_string(index + 1);
}

ScreenDisplay ReadDisplay(const QJsonObject& root) {
    if (!root["display"].isObject())
        Fail(root.contains("display") ? "\"display\" is not an object"
                                      : "the file has no \"display\"; it is no screens file");
    const QJsonObject d = root["display"].toObject();
    ScreenDisplay display;
    const auto columns = WholeNumber(d["columns"], 1, 255), rows = WholeNumber(d["rows"], 1, 255);
    // Both numbers go through the text form, such as "16x2", so ParseDisplaySize decides which
    // sizes exist. If either is not a whole number from 1 to 255, there is no size and the same
    // message follows.
    const auto size = columns && rows
                          ? ParseDisplaySize(std::to_string(*columns) + "x" + std::to_string(*rows))
                          : std::nullopt;
    if (!size)
        Fail("the display is " + ValueText(d["columns"]) + " x " + ValueText(d["rows"]) +
             "; a display is " + DisplaySizeList() + " (columns x rows)");
    display.size = *size;
    const auto rom = RomCodeFromText(d["rom"].toString().toStdString());
    // toString gives an empty text for a value that is no string, so the kind is tested as well
    // and the message can show the value as it stands.
    if (!d["rom"].isString() || !rom)
        Fail("the display's ROM is " + ValueText(d["rom"]) + ", which the program does not know");
    display.rom = *rom;
    // The kind is tested first, so ParseModeTag, which fills display.mode, runs only on a text.
    if (!d["mode"].isString() || !ParseModeTag(d["mode"].toString().toStdString(), display.mode))
        Fail("the display's mode is " + ValueText(d["mode"]) + "; a mode is \"5x7\" or \"5x10\"");
    // Without the member the backlight keeps the value a new ScreenDisplay has.
    if (d.contains("backlight")) {
        const auto backlight = ParseBacklight(d["backlight"].toString().toStdString());
        if (!d["backlight"].isString() || !backlight)
            Fail("the display's backlight is " + ValueText(d["backlight"]) +
                 "; a backlight is \"green\", \"blue\" or \"amber\"");
        display.backlight = *backlight;
    }
    // Checked last, because it judges the size, ROM and mode together and needs all of them filled
    // in.
    if (const std::string why = DisplayProblem(display); !why.empty()) Fail(why);
    return display;
}

TCharPattern ReadRows(const QJsonValue& value, const std::string& where) {
    // A value that is no list turns into an empty array and is refused below as having 0 rows.
    const QJsonArray rows = value.toArray();
    if (rows.size() != 8 && rows.size() != kPatternRows)
        Fail(where + ": it has " + std::to_string(rows.size()) + " rows; a glyph has 8 or 11");
    // Starts with zeros, so a list of 8 rows leaves the remaining rows without dots.
    TCharPattern pattern{};
    for (int row = 0; row < rows.size(); ++row) {
        const auto v = WholeNumber(rows[row], 0, 255);
        if (!v)
            Fail(where + ": row " + std::to_string(row) + " is " + ValueText(rows[row]) +
                 "; a row value is a whole number from 0 to 255");
        pattern[row] = static_cast<std::uint8_t>(*v);
    }
    return pattern;
}

// An animated glyph's "frames": every frame's rows, frame 0 first; its "rows", when given,
// are frame 0.
void ReadGlyphFrames(const QJsonValue& value, const std::string& where, ScreenGlyph& glyph,
                     bool hasRows) {
    if (!value.isArray() || value.toArray().isEmpty())
        Fail(where + ": its \"frames\" is " + ValueText(value) +
             "; a glyph's frames are a list of row lists");
    const QJsonArray frames = value.toArray();
    for (int k = 0; k < frames.size(); ++k) {
        const std::string at = where + ", frame " + std::to_string(k);
        if (!frames[k].isArray()) Fail(at + ": it is " + ValueText(frames[k]) + ", not a row list");
        const TCharPattern rows = ReadRows(frames[k], at);
        // The glyph's "rows" must have been read before this, which is why ReadGlyph reads them
        // first. Without "rows" there is nothing to compare, and frame 0 supplies them.
        if (k == 0 && hasRows && rows != glyph.rows)
            Fail(at + ": it differs from the glyph's \"rows\", which are its frame 0");
        if (k == 0)
            glyph.rows = rows;
        else
            glyph.moreFrames.push_back(rows);
    }
}

ScreenGlyph ReadGlyph(const QJsonValue& value, int index) {
    if (!value.isObject()) Fail("glyph " + std::to_string(index + 1) + " is not an object");
    const QJsonObject entry = value.toObject();
    const std::string where = Named("glyph", entry, index);
    ScreenGlyph glyph;
    if (!entry["name"].isString()) Fail(where + ": it has no \"name\"");
    glyph.name = entry["name"].toString().toStdString();
    if (entry.contains("char")) {
        // Counted in code points, not UTF-16 units, so a character that takes two units still
        // counts as one. A letter followed by a separate combining mark counts as two and is
        // refused.
        const QList<uint> points = entry["char"].toString().toUcs4();
        if (!entry["char"].isString() || points.size() != 1)
            Fail(where + ": its \"char\" is " + ValueText(entry["char"]) +
                 "; a glyph stands for one character");
        glyph.character = static_cast<char32_t>(points.front());
    }
    const bool hasRows = entry["rows"].isArray();
    // One of the two is enough: "frames" alone brings the rows along as its frame 0.
    if (!hasRows && !entry.contains("frames")) Fail(where + ": it has no \"rows\" list");
    if (hasRows) glyph.rows = ReadRows(entry["rows"], where);
    if (entry.contains("frames")) ReadGlyphFrames(entry["frames"], where, glyph, hasRows);
    return glyph;
}

std::vector<std::string> ReadLines(const QJsonValue& value, const std::string& where) {
    // A missing member is an undefined value, which is no array, so it ends here too. How many
    // lines there are and how long they are is not checked in this function.
    if (!value.isArray()) Fail(where + ": it has no \"lines\" list");
    const QJsonArray lines = value.toArray();
    std::vector<std::string> out;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].isString())
            Fail(where + ", line " + std::to_string(i + 1) + ": it is " + ValueText(lines[i]) +
                 ", not a text");
        out.push_back(lines[i].toString().toStdString());
    }
    return out;
}

ScreenFrame ReadFrame(const QJsonValue& value, const std::string& where) {
    if (!value.isObject()) Fail(where + ": it is " + ValueText(value) + ", not an object");
    const QJsonObject entry = value.toObject();
    // Tested apart from the range, so that a missing duration gets its own message.
    if (!entry.contains("duration")) Fail(where + ": it has no \"duration\"");
    const auto duration = WholeNumber(entry["duration"], 1, kMaxFrameDuration);
    if (!duration)
        Fail(where + ": its \"duration\" is " + ValueText(entry["duration"]) +
             "; a duration is a whole number of milliseconds from 1 to " +
             std::to_string(kMaxFrameDuration));
    return {*duration, ReadLines(entry["lines"], where)};
}

TBigFont ReadBigFont(const QJsonValue& value, int index) {
    if (!value.isObject()) Fail("big font " + std::to_string(index + 1) + " is not an object");
    try {
        return DecodeBigFont(value.toObject());
    } catch (const BigFontError& e) {
        // Gives the error the type the other readers throw, with its message unchanged, so a
        // caller of DecodeScreenFile has one kind to catch.
        Fail(e.what());
    }
}

// Fills a screen from either form. A still one gets its lines and no duration; one with "frames"
// spreads frame 0 over duration and lines and puts the others in moreFrames. A list of one frame
// therefore sets a duration and leaves moreFrames empty.
Screen ReadScreen(const QJsonValue& value, int index) {
    if (!value.isObject()) Fail("screen " + std::to_string(index + 1) + " is not an object");
    const QJsonObject entry = value.toObject();
    const std::string where = Named("screen", entry, index);
    Screen screen;
    if (!entry["name"].isString()) Fail(where + ": it has no \"name\"");
    screen.name = entry["name"].toString().toStdString();
    if (entry.contains("frames")) {
        // Refused, because both would fill screen.lines and one of the two texts would be lost.
        if (entry.contains("lines"))
            Fail(where + ": it has both \"lines\" and \"frames\"; a screen has one of them");
        if (!entry["frames"].isArray() || entry["frames"].toArray().isEmpty())
            Fail(where + ": its \"frames\" is " + ValueText(entry["frames"]) +
                 "; a screen's frames are a list of at least one frame");
        const QJsonArray frames = entry["frames"].toArray();
        for (int k = 0; k < frames.size(); ++k) {
            ScreenFrame frame = ReadFrame(frames[k], where + ", frame " + std::to_string(k));
            if (k == 0) {
                screen.duration = frame.duration;
                screen.lines = std::move(frame.lines);
            } else {
                screen.moreFrames.push_back(std::move(frame));
            }
        }
    } else {
        screen.lines = ReadLines(entry["lines"], where);
    }
    // "lines" and "frames" are both listed, as either may be present; what remains goes back
    // through ExtraMembers.
    screen.extra = Unknown(entry, {"name", "lines", "frames"});
    return screen;
}

}  // namespace

bool IsScreenFileName(std::string_view path) {
    const std::string_view ext = kScreenFileExtension;
    if (path.size() < ext.size()) return false;
    const std::string_view tail = path.substr(path.size() - ext.size());
    // Only the path's side is lowered, so kScreenFileExtension must itself stay in lower case. The
    // cast is needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ext[i]) return false;
    return true;
}

// Writes the known members in a fixed order, then the extra ones. "glyphs" is written even when
// empty, "big_fonts" only when there are some.
std::string EncodeScreenFile(const ScreenProject& project) {
    const ScreenDisplay& d = project.display;
    std::string out = "{\n  \"display\": {\"columns\": " + std::to_string(d.size.columns) +
                      ", \"rows\": " + std::to_string(d.size.rows) +
                      ", \"rom\": " + JsonString(RomCodeText(d.rom)) +
                      ", \"mode\": " + JsonString(ModeTag(d.mode)) +
                      ", \"backlight\": " + JsonString(BacklightTag(d.backlight)) + "},\n";
    // Glyphs need the display's mode, which decides how many rows RowsText writes.
    out += "  \"glyphs\": " +
           ListText(project.glyphs, [&](const ScreenGlyph& g) { return GlyphText(g, d.mode); }) +
           ",\n";
    out += "  \"screens\": " + ListText(project.screens, ScreenText);
    if (!project.bigFonts.empty())
        out += ",\n  \"big_fonts\": " + ListText(project.bigFonts, BigFontText);
    return out + ExtraMembers(project.extra, ",\n  ") + "\n}\n";
}

ScreenProject DecodeScreenFile(std::string_view bytes) {
    // Comes before the parse, so text over the limit is never handed to Qt.
    if (bytes.size() > kScreenFileMaxSize) Fail(kTooLarge);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    // Qt gives the error as a byte offset; max keeps a negative one from turning into a huge
    // unsigned number before PlaceOf makes a line and column of it.
    if (error.error != QJsonParseError::NoError)
        Fail(PlaceOf(bytes, static_cast<std::size_t>(std::max(0, error.offset))) +
             ": the file is not JSON (" + error.errorString().toStdString() + ")");
    if (!doc.isObject()) Fail("the file holds no JSON object; it is no screens file");
    const QJsonObject root = doc.object();
    ScreenProject project;
    // The display is read first, so a JSON file of another kind is refused for its missing
    // "display" before anything else.
    project.display = ReadDisplay(root);
    if (root.contains("glyphs")) {
        if (!root["glyphs"].isArray()) Fail("\"glyphs\" is not a list");
        const QJsonArray glyphs = root["glyphs"].toArray();
        for (int i = 0; i < glyphs.size(); ++i) project.glyphs.push_back(ReadGlyph(glyphs[i], i));
    }
    // Unlike "glyphs" and "big_fonts", this list must be there, though it may be empty.
    if (!root["screens"].isArray())
        Fail(root.contains("screens") ? "\"screens\" is not a list"
                                      : "the file has no \"screens\"");
    const QJsonArray screens = root["screens"].toArray();
    for (int i = 0; i < screens.size(); ++i) project.screens.push_back(ReadScreen(screens[i], i));
    if (root.contains("big_fonts")) {
        if (!root["big_fonts"].isArray()) Fail("\"big_fonts\" is not a list");
        const QJsonArray fonts = root["big_fonts"].toArray();
        for (int i = 0; i < fonts.size(); ++i) project.bigFonts.push_back(ReadBigFont(fonts[i], i));
    }
    // The names here must match the ones EncodeScreenFile writes itself, otherwise a member would
    // appear twice in the saved file.
    project.extra = Unknown(root, {"display", "glyphs", "screens", "big_fonts"});
    return project;
}

ScreenProject ReadScreenFile(const std::string& path, int waitMs) {
    std::string bytes;
    try {
        bytes = platform::ReadFileWhole(path, kScreenFileMaxSize, waitMs);
    } catch (const platform::EInOutError& e) {
        // Only the error for passing the size bound becomes a ScreenFileError, with the same
        // message as in DecodeScreenFile. Other I/O errors go on to the caller as they are.
        if (e.ErrorCode() != kEfbig) throw;
        Fail(kTooLarge);
    }
    return DecodeScreenFile(bytes);
}

}  // namespace core

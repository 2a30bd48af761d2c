#include "SetFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

#include "Bank.h"
#include "ExportFormats.h"
#include "Identifiers.h"
#include "SafeWrite.h"

namespace core {

namespace {

constexpr int kEfbig = 27;  // the I/O error of a read past its bound
// Every message ends in a letter or a digit, so that each is closed alike where a full stop
// is added (the error box) and where none is (the tool's standard error).
constexpr char kTooLarge[] = "the file is larger than a character set file can be: over 1 MiB";

[[noreturn]] void Fail(const std::string& what) {
    throw SetFileError(what);
}

// The first row a file's "characters" leaves out of the slot, and so "hidden" holds.
int FirstHiddenRow(FontMode mode, int slot) {
    return slot < SlotsInUse(mode) ? RowsInUse(mode) : 0;
}

// A value as it stands in the file, cut short when long: "abc" in quotes, 1.5, true.
// Cut between two characters, never inside one.
std::string JsonText(const QJsonValue& value) {
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    std::string text = list.mid(1, list.size() - 2).toStdString();
    if (text.size() > 24) {
        std::size_t cut = 20;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
    }
    return text.empty() ? "nothing" : text;
}

// Where bytes stop being UTF-8: the offset of the first byte that starts no character
// (or a character cut short, or one written longer than it need be); nothing when all is.
std::optional<std::size_t> FirstNonUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const unsigned char lead = byte(at);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC2 ? 2
                                                  : 0;
        if (length == 0 || lead > 0xF4 || at + length > bytes.size()) return at;
        long point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(at + i) & 0xC0) != 0x80) return at;
            point = (point << 6) | (byte(at + i) & 0x3F);
        }
        const long least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return at;
        at += length;
    }
    return std::nullopt;
}

// UTF-16, with its byte-order mark or without (then text that starts in ASCII has a zero
// byte beside each of its first two characters).
bool LooksLikeUtf16(std::string_view bytes) {
    const auto zero = [&](std::size_t i) { return bytes[i] == '\0'; };
    if (bytes.size() >= 2 &&
        ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return true;
    if (bytes.size() < 4) return false;
    return (!zero(0) && zero(1) && !zero(2) && zero(3)) ||
           (zero(0) && !zero(1) && zero(2) && !zero(3));
}

std::optional<int> WholeNumber(const QJsonValue& value, int low, int high) {
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    if (d != std::floor(d) || d < low || d > high) return std::nullopt;
    return static_cast<int>(d);
}

// What the slots from `first` on hold that no character of the bank will: rows 8 to 10 of
// a 5 x 7 slot, every row of a slot the mode leaves unused.
std::vector<HiddenRows> HiddenFrom(const TCharacterSet& set, int first) {
    std::vector<HiddenRows> hidden;
    for (int slot = first; slot < kSetSlots; ++slot) {
        HiddenRows rows{slot, {}};
        for (int row = FirstHiddenRow(set.mode, slot); row < kPatternRows; ++row)
            rows.rows.push_back(set.patterns[slot][row]);
        hidden.push_back(std::move(rows));
    }
    return hidden;
}

FontMode ReadMode(const QJsonObject& root) {
    if (!root.contains("mode")) Fail("the file has no \"mode\" member");
    FontMode mode;
    if (!root["mode"].isString() || !ParseModeTag(root["mode"].toString().toStdString(), mode))
        Fail("the mode is " + JsonText(root["mode"]) + "; \"5x7\" and \"5x10\" are a set's modes");
    return mode;
}

// Rows first to first + wanted - 1 of pattern from list, which must hold exactly that many.
void ReadRows(const QJsonValue& list, int first, int wanted, TCharPattern& pattern,
              const std::string& where, const std::string& kind) {
    if (!list.isArray()) Fail(where + ": it has no \"rows\" list");
    const QJsonArray rows = list.toArray();
    if (rows.size() != wanted)
        Fail(where + ": it has " + std::to_string(rows.size()) + " rows; " + kind + " has " +
             std::to_string(wanted));
    for (int i = 0; i < wanted; ++i) {
        const auto value = WholeNumber(rows[i], 0, 255);
        if (!value)
            Fail(where + ": row " + std::to_string(first + i) + " is " + JsonText(rows[i]) +
                 "; a row value is a whole number from 0 to 255");
        pattern[first + i] = static_cast<std::uint8_t>(*value);
    }
}

// The slot an entry fills: its "slot" member, else fallback; low..high, not taken before.
int ReadSlot(const QJsonObject& entry, int fallback, int low, int high, std::array<bool, 8>& taken,
             const std::string& where, const std::string& range) {
    int slot = fallback;
    if (entry.contains("slot")) {
        const auto value = WholeNumber(entry["slot"], low, high);
        if (!value) Fail(where + ": its slot is " + JsonText(entry["slot"]) + "; " + range);
        slot = *value;
    }
    if (taken[slot]) Fail(where + ": slot " + std::to_string(slot) + " is given twice");
    taken[slot] = true;
    return slot;
}

void ReadCharacters(const QJsonObject& root, TCharacterSet& set) {
    if (!root["characters"].isArray()) Fail("the file has no \"characters\" list");
    const QJsonArray list = root["characters"].toArray();
    const int inUse = SlotsInUse(set.mode);
    if (list.size() > inUse)
        Fail("the file holds " + std::to_string(list.size()) + " characters; a " +
             ModeText(set.mode) + " set has " + std::to_string(inUse) + " slots");
    const std::string range = "the slots of a " + std::string(ModeText(set.mode)) +
                              " set are 0 to " + std::to_string(inUse - 1);
    const std::string kind = "a " + std::string(ModeText(set.mode)) + " character";
    std::array<bool, 8> taken{};
    for (int i = 0; i < list.size(); ++i) {
        const std::string where = "characters[" + std::to_string(i) + "]";
        if (!list[i].isObject()) Fail(where + " is not an object");
        const QJsonObject entry = list[i].toObject();
        const int slot = ReadSlot(entry, i, 0, inUse - 1, taken, where, range);
        ReadRows(entry["rows"], 0, RowsInUse(set.mode), set.patterns[slot], where, kind);
    }
}

void ReadHidden(const QJsonObject& root, TCharacterSet& set) {
    if (!root.contains("hidden")) return;
    if (!root["hidden"].isArray()) Fail("the \"hidden\" member is not a list");
    const QJsonArray list = root["hidden"].toArray();
    const bool tall = set.mode == FontMode::Font5x10;
    const int low = tall ? SlotsInUse(set.mode) : 0;
    const std::string range =
        tall ? "a 5 x 10 set hides slots 4 to 7" : "a 5 x 7 set hides rows 8 to 10 of slots 0 to 7";
    const std::string kind = tall ? "a hidden slot" : "the hidden part of a slot";
    std::array<bool, 8> taken{};
    for (int i = 0; i < list.size(); ++i) {
        const std::string where = "hidden[" + std::to_string(i) + "]";
        if (!list[i].isObject()) Fail(where + " is not an object");
        const QJsonObject entry = list[i].toObject();
        if (!entry.contains("slot")) Fail(where + ": it has no \"slot\" member");
        const int slot = ReadSlot(entry, 0, low, kSetSlots - 1, taken, where, range);
        const int first = FirstHiddenRow(set.mode, slot);
        ReadRows(entry["rows"], first, kPatternRows - first, set.patterns[slot], where, kind);
    }
}

}  // namespace

bool IsSetFileName(std::string_view path) {
    const std::string_view ext = kSetFileExtension;
    if (path.size() < ext.size()) return false;
    const std::string_view tail = path.substr(path.size() - ext.size());
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ext[i]) return false;
    return true;
}

std::vector<LcdChar> SetCharacters(const TCharacterSet& set, const std::string& fileName) {
    const std::string base = std::filesystem::path(fileName).stem().string();
    std::vector<LcdChar> chars;
    for (int slot = 0; slot < SlotsInUse(set.mode); ++slot) {
        LcdChar c;
        c.source = fileName + " [" + std::to_string(slot) + "]";
        c.name = SanitiseIdentifier(base + "_" + std::to_string(slot));
        c.pattern = set.patterns[slot];
        c.mode = set.mode;
        chars.push_back(std::move(c));
    }
    return chars;
}

std::string EncodeSetFile(const TCharacterSet& set, const std::string& fileName,
                          const DisplayOptions* display) {
    const std::string base = std::filesystem::path(fileName).stem().string();
    std::string text = RenderJson(SetExportBanks(set, SanitiseIdentifier(base)));
    if (!display || *display == DisplayOptions{}) return text;
    // The display goes after the last member the export wrote, before the closing brace.
    std::size_t at = text.rfind('}');
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1]))) --at;
    return text.insert(at, ",\n  \"display\": " + EncodeDisplayMember(*display));
}

std::vector<Bank> SetExportBanks(const TCharacterSet& set, const std::string& name) {
    int used = 1;  // an empty set still shows as one (empty) character
    for (int slot = 0; slot < SlotsInUse(set.mode); ++slot)
        for (int row = 0; row < RowsInUse(set.mode); ++row)
            if (set.patterns[slot][row]) used = slot + 1;
    std::vector<LcdChar> chars;
    for (int slot = 0; slot < used; ++slot) {
        LcdChar c;
        c.source = name + " [" + std::to_string(slot) + "]";
        c.name = name + "_" + std::to_string(slot);
        c.pattern = set.patterns[slot];
        c.mode = set.mode;
        chars.push_back(std::move(c));
    }
    std::vector<Bank> banks = MakeBanks(std::move(chars), "", false, name);
    banks.front().hidden = HiddenFrom(set, used);
    return banks;
}

TCharacterSet DecodeSetFile(std::string_view bytes, DisplayOptions* display) {
    if (bytes.size() > kSetFileMaxSize) Fail(kTooLarge);
    if (bytes.empty()) Fail("the file is empty");
    if (LooksLikeUtf16(bytes)) Fail("the file is not UTF-8 but UTF-16 text");
    if (const auto at = FirstNonUtf8(bytes))
        Fail("the file is not UTF-8 text: byte " + std::to_string(*at) + " starts no character");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError)
        Fail("the file is not JSON: " + error.errorString().toStdString() + " at byte " +
             std::to_string(error.offset));
    if (!doc.isObject()) Fail("the file holds no JSON object");
    const QJsonObject root = doc.object();
    TCharacterSet set;
    set.mode = ReadMode(root);
    ReadCharacters(root, set);
    ReadHidden(root, set);
    if (display)
        *display =
            root.contains("display") ? DecodeDisplayMember(root["display"]) : DisplayOptions{};
    return set;
}

TCharacterSet ReadSetFile(const std::string& path, int waitMs, DisplayOptions* display) {
    std::string bytes;
    try {
        bytes = platform::ReadFileWhole(path, kSetFileMaxSize, waitMs);
    } catch (const platform::EInOutError& e) {
        if (e.ErrorCode() != kEfbig) throw;
        Fail(kTooLarge);
    }
    std::error_code error;
    if (bytes.empty() && !std::filesystem::is_regular_file(path, error)) {
        Fail(waitMs >= 0 ? "nothing arrived in time from this pipe or device"
                         : "nothing arrived from this pipe or device");
    }
    return DecodeSetFile(bytes, display);
}

}  // namespace core

// The JSON notation: {"mode": "5x7", "characters": [{"name": ..., "rows": [...]}]}, or a
// single character object {"mode": ..., "rows": [...]}.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "ImportScan.h"
#include "LcdChar.h"

namespace core::import {

namespace {

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Where the value of "key" starts in the text, searching from `from`; npos if absent.
// Searched by hand: std::regex recurses once per character of a long run of spaces.
std::size_t FindValue(const std::string& text, const std::string& key, std::size_t from = 0) {
    const std::string quoted = '"' + key + '"';
    for (std::size_t at = text.find(quoted, from); at != std::string::npos;
         at = text.find(quoted, at + 1)) {
        std::size_t p = at + quoted.size();
        while (p < text.size() && IsJsonSpace(text[p])) ++p;
        if (p == text.size() || text[p] != ':') continue;
        ++p;
        while (p < text.size() && IsJsonSpace(text[p])) ++p;
        return p;
    }
    return std::string::npos;
}

std::optional<FontMode> JsonMode(const std::string& text, const QJsonObject& root,
                                 const QJsonObject& character) {
    const QJsonValue value = character.contains("mode") ? character["mode"] : root["mode"];
    if (value.isUndefined()) return std::nullopt;
    FontMode mode;
    if (!value.isString() || !ParseModeTag(value.toString().toStdString(), mode)) {
        const std::size_t at = FindValue(text, "mode");
        Fail(text, at == std::string::npos ? 0 : at, "the mode is not \"5x7\" or \"5x10\"");
    }
    return mode;
}

// Rows 8 to 10 of a 5 x 7 character, which the export keeps in "hidden" (as a set file
// does); nothing when it holds none for the character's slot, or not as three bytes.
void AddHiddenRows(const QJsonObject& root, const QJsonObject& character, TCharPattern& pattern) {
    const int slot = character["slot"].toInt(0);
    for (const QJsonValue& entry : root["hidden"].toArray()) {
        const QJsonObject hidden = entry.toObject();
        const QJsonArray rows = hidden["rows"].toArray();
        if (!hidden["slot"].isDouble() || hidden["slot"].toInt(-1) != slot || rows.size() != 3)
            continue;
        for (int i = 0; i < 3; ++i) {
            const int value = rows[i].toInt(-1);
            if (value < 0 || value > 0xFF || rows[i].toDouble() != value) return;
        }
        for (int i = 0; i < 3; ++i) pattern[8 + i] = static_cast<std::uint8_t>(rows[i].toInt());
        return;
    }
}

}  // namespace

ImportResult ParseJson(const std::string& text, std::optional<FontMode> mode) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError)
        Fail(text, static_cast<std::size_t>(error.offset),
             "this is not valid JSON (" + error.errorString().toStdString() + ")");
    const QJsonObject root = doc.object();
    QJsonObject character = root;
    std::size_t from = 0;
    if (root.contains("characters")) {
        const QJsonArray list = root["characters"].toArray();
        if (list.size() != 1)
            throw ImportError("the JSON holds " + std::to_string(list.size()) +
                              " characters; import reads one (export them one at a time)");
        character = list.first().toObject();
        // The key may be spelled with escapes that the plain search below cannot find.
        from = FindValue(text, "characters");
        if (from == std::string::npos) from = 0;
    }
    const std::size_t rowsAt = FindValue(text, "rows", from);
    if (!character["rows"].isArray() || rowsAt == std::string::npos || text[rowsAt] != '[')
        Fail(text, rowsAt == std::string::npos ? 0 : rowsAt, "the JSON has no \"rows\" list");
    const std::size_t close = std::min(text.find(']', rowsAt), text.size());
    // Whole bytes, as the export writes them; bit 7 of row 0 is where the definition file
    // keeps the mode, so it cannot be a row's bit there.
    const std::vector<Value> values = ScanValueList(text, rowsAt + 1, close, 0xFF);
    ImportResult result = MakeResult(text, values, mode ? mode : JsonMode(text, root, character));
    result.pattern[0] &= 0x7F;
    if (values.size() == 8) AddHiddenRows(root, character, result.pattern);
    return result;
}

}  // namespace core::import

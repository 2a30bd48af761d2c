/*
 * Turns a big font into a JSON object and back. Encoding writes the font as it stands, with no
 * checks. Decoding reads the name first, then the size, then the glyphs, because each step uses
 * what came before: the messages quote the name, and the rows are measured against the size. The
 * first thing that does not fit ends the decoding with a BigFontError, so a caller gets a whole
 * font or none.
 */
#include "BigFontJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <map>

#include "Identifiers.h"

namespace core {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw BigFontError(what);
}

// A value as it stands in the file, cut short when long: "abc" in quotes, 1.5, true.
std::string JsonText(const QJsonValue& value) {
    // An absent key reads as undefined, which JSON has no text for, so it gets a word of its own.
    if (value.isUndefined()) return "missing";
    // QJsonDocument takes only an array or an object at the top, so the value goes into a list of
    // one and the brackets are cut off again: [1.5] gives 1.5.
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    std::string text = list.mid(1, list.size() - 2).toStdString();
    // 24 bytes pass whole; 25 become the first 20 and three dots.
    return text.size() > 24 ? text.substr(0, 20) + "..." : text;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string ReadName(const QJsonObject& entry) {
    if (!entry["name"].isString())
        Fail("a big font's name is " + JsonText(entry["name"]) + "; it needs a \"name\"");
    const std::string name = entry["name"].toString().toStdString();
    // IdentifierProblem's text is empty for a good name, and otherwise continues the sentence
    // begun here.
    if (const std::string problem = IdentifierProblem(name); !problem.empty())
        Fail("the big font name " + Quoted(name) + " " + problem);
    return name;
}

// Checks the shape before any dot is set: a 2x2 glyph must have 16 rows of 10 dots. where opens
// each message and names the font and the glyph.
BigDots ReadRows(const QJsonValue& value, BigCellSize size, const std::string& where) {
    const std::string shape = "a " + BigCellSizeTag(size) + " glyph";
    if (!value.isArray()) Fail(where + ": it has no \"rows\" list");
    const QJsonArray rows = value.toArray();
    if (rows.size() != size.DotRows())
        Fail(where + ": it has " + std::to_string(rows.size()) + " rows; " + shape + " has " +
             std::to_string(size.DotRows()));
    // Starts with the blank dots of this size; the loop then sets each dot, lit or unlit.
    BigDots dots = BlankBigDots(size);
    for (int y = 0; y < size.DotRows(); ++y) {
        const std::string row = "row " + std::to_string(y);
        if (!rows[y].isString())
            Fail(where + ": " + row + " is " + JsonText(rows[y]) + ", not a string of dots");
        const QString text = rows[y].toString();
        if (text.size() != size.DotColumns())
            Fail(where + ": " + row + " has " + std::to_string(text.size()) + " dots; " + shape +
                 "'s rows have " + std::to_string(size.DotColumns()));
        for (int x = 0; x < size.DotColumns(); ++x) {
            if (text[x] != u'#' && text[x] != u'.')
                Fail(where + ": " + row + ", dot " + std::to_string(x) + " is " +
                     Quoted(QString(text[x]).toStdString()) +
                     "; a dot is \"#\" (lit) or \".\" (unlit)");
            SetBigDot(dots, size, x, y, text[x] == u'#');
        }
    }
    return dots;
}

}  // namespace

std::string BigDotRowText(const BigDots& dots, BigCellSize size, int y) {
    std::string text;
    for (int x = 0; x < size.DotColumns(); ++x) text += BigDot(dots, size, x, y) ? '#' : '.';
    return text;
}

// QJsonObject keeps its members sorted by key, so the order they are listed in here does not reach
// the file. The glyphs are in an array and keep theirs.
QJsonObject EncodeBigFont(const TBigFont& font) {
    QJsonArray glyphs;
    for (const BigGlyph& glyph : font.glyphs) {
        QJsonArray rows;
        for (int y = 0; y < font.size.DotRows(); ++y)
            rows.append(QString::fromStdString(BigDotRowText(glyph.dots, font.size, y)));
        glyphs.append(
            QJsonObject{{"char", QString::fromStdString(glyph.character)}, {"rows", rows}});
    }
    return {{"name", QString::fromStdString(font.name)},
            {"size", QString::fromStdString(BigCellSizeTag(font.size))},
            {"glyphs", glyphs}};
}

TBigFont DecodeBigFont(const QJsonObject& entry) {
    TBigFont font;
    font.name = ReadName(entry);
    const std::string where = "big font " + Quoted(font.name);
    // A size that is no string and a string that names no size both end as nullopt, so one message
    // serves for both.
    const auto size = entry["size"].isString()
                          ? ParseBigCellSize(entry["size"].toString().toStdString())
                          : std::nullopt;
    if (!size)
        Fail(where + ": the size is " + JsonText(entry["size"]) + "; a big font's size is one of " +
             BigCellSizeList());
    font.size = *size;
    if (!entry["glyphs"].isArray()) Fail(where + ": it has no \"glyphs\" list");
    const QJsonArray glyphs = entry["glyphs"].toArray();
    // The index at which each character was first seen, kept to find duplicates and to name the
    // earlier glyph.
    std::map<std::string, int> first;
    for (int i = 0; i < glyphs.size(); ++i) {
        // Until its character is known, a glyph can only be named by its index; ReadRows below
        // gets the character instead.
        std::string at = where + ", glyphs[" + std::to_string(i) + "]";
        if (!glyphs[i].isObject()) Fail(at + " is not an object");
        const QJsonObject glyph = glyphs[i].toObject();
        const QJsonValue character = glyph["char"];
        // Counted in code points, not in QString's UTF-16 units, so a character beyond the 16-bit
        // range still counts as one. An empty string (0) and a letter with a separate combining
        // mark (2) are refused.
        if (!character.isString() || character.toString().toUcs4().size() != 1)
            Fail(at + ": its \"char\" is " + JsonText(character) +
                 "; a glyph stands for one character");
        const std::string text = character.toString().toStdString();
        if (const auto twin = first.find(text); twin != first.end())
            Fail(at + " stands for " + Quoted(text) + ", as glyphs[" +
                 std::to_string(twin->second) + "] does");
        first.emplace(text, i);
        font.glyphs.push_back(
            {text, ReadRows(glyph["rows"], font.size, where + ", glyph " + Quoted(text))});
    }
    return font;
}

}  // namespace core

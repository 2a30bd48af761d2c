/*
 * Turns display options into the one-line JSON object a set file keeps, and back. Encoding builds
 * the object by hand, as QJsonObject would sort the members by key, and leaves only the free text
 * to Qt's JSON writer. Decoding starts from the default options and replaces each member that is
 * present once it has passed its checks; the first bad one ends it with a SetFileError.
 */
#include "DisplayOptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <iterator>

#include "SetFile.h"

namespace core {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw SetFileError("\"display\": " + what);
}

// A JSON string literal, as QJsonDocument writes one (quotes, escapes, UTF-8 kept).
std::string StringLiteral(const std::string& text) {
    // A QJsonDocument holds an array or an object, not a bare string, so the text goes into a
    // one-element array whose brackets are cut off again: ["a\"b"] becomes "a\"b".
    const QByteArray list =
        QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2).toStdString();
}

}  // namespace

std::string EncodeDisplayMember(const DisplayOptions& options) {
    return "{\"columns\": " + std::to_string(options.size.columns) +
           ", \"rows\": " + std::to_string(options.size.rows) + ", \"backlight\": \"" +
           BacklightTag(options.backlight) + "\", \"text\": " + StringLiteral(options.text) + "}";
}

DisplayOptions DecodeDisplayMember(const QJsonValue& value) {
    if (!value.isObject()) Fail("it is not an object");
    const QJsonObject object = value.toObject();
    DisplayOptions options;
    if (object.contains("columns") || object.contains("rows")) {
        const QJsonValue columns = object["columns"], rows = object["rows"];
        const DisplaySize size{columns.toInt(-1), rows.toInt(-1)};
        bool offered = columns.isDouble() && rows.isDouble() &&
                       columns.toDouble() == size.columns && rows.toDouble() == size.rows;
        offered = offered && std::find(std::begin(kDisplaySizes), std::end(kDisplaySizes), size) !=
                                 std::end(kDisplaySizes);
        if (!offered) Fail("the size is none of " + DisplaySizeList());
        options.size = size;
    }
    if (object.contains("backlight")) {
        const auto backlight = ParseBacklight(object["backlight"].toString().toStdString());
        if (!object["backlight"].isString() || !backlight)
            Fail("the backlight is not \"green\", \"blue\" or \"amber\"");
        options.backlight = *backlight;
    }
    if (object.contains("text")) {
        if (!object["text"].isString()) Fail("the text is not a string");
        options.text = object["text"].toString().toStdString();
    }
    return options;
}

}  // namespace core

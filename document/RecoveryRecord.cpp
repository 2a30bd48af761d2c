#include "RecoveryRecord.h"

#include <QJsonDocument>
#include <memory>

#include "Document.h"
#include "DocumentKind.h"

namespace {

const QString kFormat = QStringLiteral("format");
const QString kFormat1 = QStringLiteral("celvora-recovery-1");
const QString kFormat2 = QStringLiteral("celvora-recovery-2");
const QString kTime = QStringLiteral("time");
const QString kDocuments = QStringLiteral("documents");
const QString kKind = QStringLiteral("kind");
const QString kPath = QStringLiteral("path");

// A document's entry: its kind and path, then its content's members.
std::optional<RecoveredDocument> DocumentOf(const QJsonObject& entry, const QString& kindId) {
    RecoveredDocument document;
    document.kind = KindOfId(kindId);
    const QJsonValue path = entry.value(kPath);
    if (!document.kind || !path.isString()) return std::nullopt;
    document.path = path.toString();
    document.content = entry;
    for (const QString& key : {kFormat, kTime, kKind, kPath}) document.content.remove(key);
    // Whole only when its kind can make a document of it.
    const std::unique_ptr<Document> probe(document.kind->create(nullptr));
    if (!probe->Restore(document.content, document.path)) return std::nullopt;
    return document;
}

}  // namespace

QByteArray EncodeRecovery(const RecoveryRecord& record) {
    QJsonArray documents;
    for (const RecoveredDocument& document : record.documents) {
        QJsonObject entry = document.content;
        entry.insert(kKind, document.kind->id);
        entry.insert(kPath, document.path);
        documents.append(entry);
    }
    const QJsonObject object{
        {kFormat, kFormat2},
        {kTime, record.time.toUTC().toString(Qt::ISODateWithMs)},
        {kDocuments, documents},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<RecoveryRecord> DecodeRecovery(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) return std::nullopt;
    const QJsonObject object = json.object();
    RecoveryRecord record;
    record.time = QDateTime::fromString(object.value(kTime).toString(), Qt::ISODateWithMs);
    if (!record.time.isValid()) return std::nullopt;
    record.time = record.time.toUTC();

    const QString format = object.value(kFormat).toString();
    if (format == kFormat1) {
        const bool set = object.contains(QStringLiteral("slots"));
        const std::optional<RecoveredDocument> document =
            DocumentOf(object, set ? QStringLiteral("set") : QStringLiteral("character"));
        if (!document) return std::nullopt;
        record.documents.push_back(*document);
        return record;
    }
    if (format != kFormat2 || !object.value(kDocuments).isArray()) return std::nullopt;
    for (const QJsonValue& entry : object.value(kDocuments).toArray()) {
        if (!entry.isObject()) return std::nullopt;
        const std::optional<RecoveredDocument> document =
            DocumentOf(entry.toObject(), entry.toObject().value(kKind).toString());
        if (!document) return std::nullopt;
        record.documents.push_back(*document);
    }
    if (record.documents.empty()) return std::nullopt;
    return record;
}

namespace recovery {

QJsonValue ModeValue(FontMode mode) {
    return mode == FontMode::Font5x10 ? QStringLiteral("5x10") : QStringLiteral("5x7");
}

std::optional<FontMode> ModeOf(const QJsonValue& value) {
    if (value == QJsonValue(QStringLiteral("5x7"))) return FontMode::Font5x7;
    if (value == QJsonValue(QStringLiteral("5x10"))) return FontMode::Font5x10;
    return std::nullopt;
}

QJsonArray RowsValue(const TCharPattern& pattern) {
    QJsonArray rows;
    for (std::uint8_t row : pattern) rows.append(int{row});
    return rows;
}

std::optional<TCharPattern> PatternOf(const QJsonValue& rows, bool flagIsNoDot) {
    if (!rows.isArray() || rows.toArray().size() != kPatternRows) return std::nullopt;
    TCharPattern pattern{};
    for (int i = 0; i < kPatternRows; ++i) {
        const QJsonValue row = rows.toArray().at(i);
        const double value = row.toDouble(-1);
        if (!row.isDouble() || value < 0 || value > 255 || value != int(value)) return std::nullopt;
        pattern[i] = static_cast<std::uint8_t>(value);
    }
    if (flagIsNoDot && (pattern[0] & 0x80)) return std::nullopt;
    return pattern;
}

}  // namespace recovery

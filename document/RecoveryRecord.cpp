#include "RecoveryRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kFormat = QStringLiteral("format");
const QString kFormatName = QStringLiteral("celvora-recovery-1");
const QString kMode = QStringLiteral("mode");
const QString kRows = QStringLiteral("rows");
const QString kPath = QStringLiteral("path");
const QString kTime = QStringLiteral("time");
const QString k5x7 = QStringLiteral("5x7");
const QString k5x10 = QStringLiteral("5x10");

}  // namespace

QByteArray EncodeRecovery(const RecoveryRecord& record) {
    QJsonArray rows;
    for (std::uint8_t row : record.pattern) rows.append(int{row});
    QJsonObject object{
        {kFormat, kFormatName},
        {kMode, record.mode == FontMode::Font5x10 ? k5x10 : k5x7},
        {kRows, rows},
        {kPath, record.path},
        {kTime, record.time.toUTC().toString(Qt::ISODateWithMs)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<RecoveryRecord> DecodeRecovery(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(kFormat).toString() != kFormatName) return std::nullopt;

    RecoveryRecord record;
    const QString mode = object.value(kMode).toString();
    if (mode == k5x10)
        record.mode = FontMode::Font5x10;
    else if (mode != k5x7)
        return std::nullopt;

    const QJsonValue rows = object.value(kRows);
    if (!rows.isArray() || rows.toArray().size() != kPatternRows) return std::nullopt;
    for (int i = 0; i < kPatternRows; ++i) {
        const QJsonValue row = rows.toArray().at(i);
        const double value = row.toDouble(-1);
        if (!row.isDouble() || value < 0 || value > 255 || value != int(value)) return std::nullopt;
        record.pattern[i] = static_cast<std::uint8_t>(value);
    }
    if (record.pattern[0] & 0x80) return std::nullopt;  // the 5 x 10 flag is never a dot

    const QJsonValue path = object.value(kPath);
    if (!path.isString()) return std::nullopt;
    record.path = path.toString();
    record.time = QDateTime::fromString(object.value(kTime).toString(), Qt::ISODateWithMs);
    if (!record.time.isValid()) return std::nullopt;
    record.time = record.time.toUTC();
    return record;
}

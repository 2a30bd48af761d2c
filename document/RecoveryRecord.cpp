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
const QString kSlots = QStringLiteral("slots");
const QString kSelected = QStringLiteral("selected");

QJsonArray RowsOf(const TCharPattern& pattern) {
    QJsonArray rows;
    for (std::uint8_t row : pattern) rows.append(int{row});
    return rows;
}

// Eleven whole numbers from 0 to 255. The 5 x 10 flag of a character is never a dot; a set
// file may bring bit 7 of row 0 into a slot, as any other bit 5 to 7.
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

// A set's slots and its selected slot, as far as they are there and whole.
bool ReadSet(const QJsonObject& object, RecoveryRecord& record) {
    const QJsonValue stored = object.value(kSlots);
    if (stored.isUndefined()) return true;  // a single character
    if (!stored.isArray() || stored.toArray().size() != kSetSlots) return false;
    TCharacterSet set;
    set.mode = record.mode;
    for (int slot = 0; slot < kSetSlots; ++slot) {
        const std::optional<TCharPattern> pattern = PatternOf(stored.toArray().at(slot), false);
        if (!pattern) return false;
        set.patterns[slot] = *pattern;
    }
    const QJsonValue selected = object.value(kSelected);
    const int slot = selected.toInt(-1);
    if (!selected.isDouble() || slot < 0 || slot >= SlotsInUse(set.mode)) return false;
    record.set = set;
    record.selectedSlot = slot;
    return true;
}

}  // namespace

QByteArray EncodeRecovery(const RecoveryRecord& record) {
    QJsonObject object{
        {kFormat, kFormatName},
        {kMode, record.mode == FontMode::Font5x10 ? k5x10 : k5x7},
        {kRows, RowsOf(record.pattern)},
        {kPath, record.path},
        {kTime, record.time.toUTC().toString(Qt::ISODateWithMs)},
    };
    if (record.set) {
        QJsonArray stored;
        for (const TCharPattern& pattern : record.set->patterns) stored.append(RowsOf(pattern));
        object.insert(kSlots, stored);
        object.insert(kSelected, record.selectedSlot);
    }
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

    const std::optional<TCharPattern> pattern =
        PatternOf(object.value(kRows), !object.contains(kSlots));
    if (!pattern) return std::nullopt;
    record.pattern = *pattern;
    if (!ReadSet(object, record)) return std::nullopt;

    const QJsonValue path = object.value(kPath);
    if (!path.isString()) return std::nullopt;
    record.path = path.toString();
    record.time = QDateTime::fromString(object.value(kTime).toString(), Qt::ISODateWithMs);
    if (!record.time.isValid()) return std::nullopt;
    record.time = record.time.toUTC();
    return record;
}

#pragma once
// What a recovery file holds: every document of one run that had unsaved changes (its kind,
// its path, empty while untitled, and its own state, Document::RecoveryContent()) and when
// it was written. A small JSON object:
//
//   {"format": "celvora-recovery-2", "time": "2024-05-01T12:03:00.000Z",
//    "documents": [{"kind": "set", "path": "/home/me/battery.lcdset", "mode": "5x7",
//                   "slots": [[14, 27, ...], ...], "selected": 3}]}
//
// Files of the earlier layout ("celvora-recovery-1": one character, or one set with
// "slots", its members at the top) read as one document.
#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

#include "CharPattern.h"

struct DocumentKind;

struct RecoveredDocument {
    const DocumentKind* kind = nullptr;
    QString path;
    QJsonObject content;
};

struct RecoveryRecord {
    QDateTime time;  // UTC
    std::vector<RecoveredDocument> documents;
};

QByteArray EncodeRecovery(const RecoveryRecord& record);
// Nothing for anything but a whole, well-formed record of this program: each document of a
// kind the program knows, with content that kind can restore.
std::optional<RecoveryRecord> DecodeRecovery(const QByteArray& bytes);

// The pieces the kinds' contents share.
namespace recovery {
inline const QString kMode = QStringLiteral("mode");
inline const QString kRows = QStringLiteral("rows");
QJsonValue ModeValue(FontMode mode);  // "5x7", "5x10"
std::optional<FontMode> ModeOf(const QJsonValue& value);
QJsonArray RowsValue(const TCharPattern& pattern);
// Eleven whole numbers from 0 to 255; with flagIsNoDot, bit 7 of row 0 must be clear.
std::optional<TCharPattern> PatternOf(const QJsonValue& rows, bool flagIsNoDot);
}  // namespace recovery

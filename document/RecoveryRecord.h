#pragma once
// What a recovery file holds: the unsaved character, its font mode, the document's path
// (empty while untitled) and when it was written; for a character set, all eight slots
// and the selected one too (pattern is then the selected slot's). Kept as a small JSON
// object.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "CharPattern.h"
#include "CharacterSet.h"

struct RecoveryRecord {
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    QString path;
    QDateTime time;                      // UTC
    std::optional<TCharacterSet> set{};  // its mode is mode
    int selectedSlot = 0;
};

QByteArray EncodeRecovery(const RecoveryRecord& record);
// Nothing for anything but a whole, well-formed record of this program.
std::optional<RecoveryRecord> DecodeRecovery(const QByteArray& bytes);

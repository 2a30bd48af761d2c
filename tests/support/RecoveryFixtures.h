#pragma once
// Recovery records as a copy of the program with unsaved work writes them, and what their
// documents hold, made documents again.
#include <memory>

#include "CharDocument.h"
#include "RecoveryRecord.h"
#include "SetDocument.h"

inline RecoveryRecord CharRecord(const TCharPattern& pattern, FontMode mode, const QString& path,
                                 const QDateTime& time) {
    CharDocument doc;
    doc.Load(pattern, mode, QString());
    return {time, {{&CharDocument::kKind, path, doc.RecoveryContent()}}};
}

inline RecoveryRecord SetRecord(const TCharacterSet& set, int selected, const QString& path,
                                const QDateTime& time) {
    SetDocument doc;
    doc.Load(set, QString());
    doc.Select(selected);
    return {time, {{&SetDocument::kKind, path, doc.RecoveryContent()}}};
}

inline const RecoveredDocument& Only(const RecoveryRecord& record) {
    if (record.documents.size() != 1)
        qFatal("%zu documents in the record", record.documents.size());
    return record.documents[0];
}

template <typename Kind>
std::unique_ptr<Kind> Restored(const RecoveredDocument& document) {
    auto restored = std::make_unique<Kind>();
    if (!restored->Restore(document.content, document.path)) qFatal("not restorable");
    return restored;
}

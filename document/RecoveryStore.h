#pragma once
// Keeps the unsaved state of a document in a recovery file, so a crash loses nothing:
// written at most a second after a change while the document is modified, removed as soon
// as it is not (saved, opened, new, undone back to the saved state) and when the store
// ends with the program. Every running copy keeps its own file beside a lock it holds
// while it runs, so a copy takes only the files of copies that are gone.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "RecoveryRecord.h"

class CharDocument;
class SetDocument;

class RecoveryStore : public QObject {
    Q_OBJECT
public:
    explicit RecoveryStore(const QString& folder, QObject* parent = nullptr);
    ~RecoveryStore() override;  // the program ends normally: this copy's file goes

    // <state folder>/<organisation>/<application>/recovery, the state folder being
    // $XDG_STATE_HOME (~/.local/state when unset) on Linux, the application's local data
    // folder elsewhere.
    static QString DefaultFolder();

    QString Folder() const { return folder_; }
    QString SessionFile() const;  // this copy's recovery file

    // The document whose unsaved state is kept: a character, or a whole character set.
    // Each replaces the one watched before.
    void Watch(CharDocument* document);
    void Watch(SetDocument* set);
    bool IsWritePending() const { return timer_->isActive(); }
    void WriteNow();  // what the timer does once it runs out
    void Discard();   // removes this copy's file

    // A file left by a copy that is no longer running, the newest when there are several,
    // with its lock held so no other copy offers it meanwhile. Damaged files found on the
    // way are removed.
    struct Orphan {
        RecoveryRecord record;
        QString file;
        std::unique_ptr<QLockFile> lock;
    };
    std::optional<Orphan> TakeOrphan();
    void Remove(Orphan& orphan);

private:
    void documentChanged();
    bool lockSession();
    void unwatch();
    bool isModified() const;
    RecoveryRecord record() const;

    QString folder_;
    QString session_;  // the base name of this copy's files
    CharDocument* document_ = nullptr;
    SetDocument* set_ = nullptr;
    QList<QMetaObject::Connection> watching_;
    QTimer* timer_;  // single-shot, one second: the only timer of the program
    std::unique_ptr<QLockFile> sessionLock_;
    bool failureReported_ = false;
};

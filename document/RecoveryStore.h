#pragma once
// Keeps the unsaved state of the open documents in a recovery file, so a crash loses
// nothing: written at most a second after a change while any of them is modified, removed
// as soon as none is (saved, opened, new, undone back to the saved state) and when the
// store ends with the program. Every running copy keeps its own file beside a lock it holds
// while it runs, so a copy takes only the files of copies that are gone.
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "RecoveryRecord.h"

class Document;

class RecoveryStore : public QObject {
    Q_OBJECT
public:
    // How many files of other copies one look for an orphan reads at most, and how many
    // locks left without a file it clears: a folder full of stale files costs a start no more.
    static constexpr int kScanBound = 32;

    explicit RecoveryStore(const QString& folder, QObject* parent = nullptr);
    ~RecoveryStore() override;  // the program ends normally: this copy's file goes

    // <state folder>/<organisation>/<application>/recovery, the state folder being
    // $XDG_STATE_HOME (~/.local/state when unset) on Linux, the application's local data
    // folder elsewhere.
    static QString DefaultFolder();

    QString Folder() const { return folder_; }
    QString SessionFile() const;  // this copy's recovery file

    // The documents whose unsaved state is kept; they replace those watched before.
    void Watch(const QList<Document*>& documents);
    bool IsWritePending() const { return timer_->isActive(); }
    void WriteNow();  // what the timer does once it runs out
    void Discard();   // removes this copy's file: nothing is left to keep

    // A file left by a copy that is no longer running, with its lock held so no other copy
    // offers it meanwhile: the newest whole one among the newest kScanBound files. Files
    // read and found damaged on the way are removed; files that cannot be read are left.
    struct Orphan {
        RecoveryRecord record;
        QString file;
        std::unique_ptr<QLockFile> lock;
    };
    std::optional<Orphan> TakeOrphan();
    void Remove(Orphan& orphan);
    // What was restored from orphan is this store's now: the orphan's file goes once this
    // store's own file holds it, or once nothing is left unsaved; until then it stays.
    void Adopt(Orphan orphan);

signals:
    // The recovery file could not be written; said once per run.
    void writeFailed(const QString& message);

private:
    void documentChanged();
    bool lockSession();
    void unwatch();
    bool isModified() const;
    RecoveryRecord record() const;
    void clearLeftLocks(const QStringList& lockNames, const QStringList& recordNames);
    void releaseAdopted();

    QString folder_;
    QString session_;  // the base name of this copy's files
    QList<QPointer<Document>> documents_;
    QList<QMetaObject::Connection> watching_;
    QTimer* timer_;  // single-shot, one second
    std::unique_ptr<QLockFile> sessionLock_;
    std::optional<Orphan> adopted_;
    bool failureReported_ = false;
};

#pragma once
// What every document shares, and all the document owner (DocumentManager) and the main
// window know of one: its kind, its file, its modified mark, its history, reading and
// writing its file, what it keeps through a crash, and the character the main window edits
// while it is on show.
//
// A document is untitled exactly while it has no file path; its name is then its kind's
// untitled name. It is modified while its state differs from the one last opened or saved
// (for the simplest kinds: while its history is away from its clean state); the mark is
// read live, and modifiedChanged is announced when it really changes.
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>

#include "CharPattern.h"
#include "CharacterSet.h"

class CharDocument;
struct DocumentKind;

class Document : public QObject {
    Q_OBJECT
public:
    ~Document() override;

    const DocumentKind& Kind() const { return kind_; }
    QString FilePath() const { return path_; }  // absolute; empty while untitled
    bool IsUntitled() const { return path_.isEmpty(); }
    QString Name() const;  // the file's name without its folder, or the kind's untitled name
    // What the status bar adds to the name (a set's slot on show: "[3]"); empty for nothing.
    virtual QString Detail() const { return {}; }
    QString StatusName() const;  // the name, then the detail: "battery.lcdset [3]"
    virtual bool IsModified() const { return !history_.isClean(); }
    // Its own steps. A document made of parts with histories of their own (the slots of a set)
    // keeps here the steps that are no part's.
    QUndoStack* History() { return &history_; }
    const QUndoStack* History() const { return &history_; }

    // --- what the main window shows ---
    // The character it edits: the document itself, or the part of it on show.
    virtual CharDocument* Character() = 0;
    // The font buttons: the mode of the whole document. False when it is already on.
    virtual bool SwitchMode(FontMode mode) = 0;
    // The mode a character pasted in must take (a set's), or nothing when the text decides.
    virtual std::optional<FontMode> ImposedMode() const { return std::nullopt; }
    // What codes 0 to 15 show while the document is on show; nothing when it defines none.
    virtual std::optional<TCharacterSet> Cgram() const { return std::nullopt; }

    // --- the File commands ---
    virtual void Reset() = 0;  // New: empty and untitled, with nothing unsaved
    // The file's content becomes the document, clean, named after path. Throws the read's
    // failure (the platform's I/O error, or what makes the file no file of this kind, with
    // its name); nothing changes then.
    virtual void ReadFile(const QString& path) = 0;
    // The state on show is written to path (atomically), and is then the saved one. Throws
    // the failure; nothing changes then.
    void WriteFile(const QString& path);
    // The state on show is the one in the file at path.
    void MarkSaved(const QString& path);

    // --- recovery ---
    // The unsaved state, as the members of a JSON object (RecoveryRecord.h).
    virtual QJsonObject RecoveryContent() const = 0;
    // The state content holds, named after path, modified with nothing to undo. False, with
    // nothing changed, for content that is not whole.
    virtual bool Restore(const QJsonObject& content, const QString& path) = 0;

    static QString BareName(const QString& path);  // the part after the last separator

signals:
    void nameChanged(const QString& name);  // its file
    void statusChanged();                   // StatusName(): its file, or the part on show
    void modifiedChanged(bool modified);
    void characterChanged();  // Character() is another one
    void cgramChanged();      // what Cgram() gives
    void changed();           // anything RecoveryContent() holds
    void loaded();            // read, restored or reset: everything is new

protected:
    Document(const DocumentKind& kind, QObject* parent);

    virtual void write(const QString& path) const = 0;  // throws
    virtual void markSaved() {}  // what MarkSaved does beyond the path and the history
    void setPath(const QString& path);
    // Announces the mark when it differs from the one announced last.
    void updateModified();

private:
    const DocumentKind& kind_;
    QString path_;
    QUndoStack history_;
    bool announcedModified_ = false;
};

#pragma once
// The owner of the open documents and of the File commands: New, Open, Save, Save As, the
// save-changes prompt, the recent files and recovery. No window: the main window shows the
// active document and runs its File menu through here; every other window that shows a
// document registers it while it is open.
//
// The base document (the main window's own character) is always open. A registered document
// becomes the active one; when it goes, the one registered before it is active again. The
// File commands work on the active document; the prompt before a command names it.
//
// No command throws: a failure is reported through the program's error funnel
// (ErrorReport.h) and ends the command, leaving the document as it was.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "RecentFiles.h"

class Document;
class DocumentPrompts;
class RecoveryStore;
struct DocumentKind;

class DocumentManager : public QObject {
    Q_OBJECT
public:
    // recoveryFolder: where unsaved work is kept (RecoveryStore::DefaultFolder() in the program).
    DocumentManager(Document* base, DocumentPrompts* prompts, const QString& recoveryFolder,
                    QObject* parent = nullptr);
    ~DocumentManager() override;

    Document* Base() const { return documents_.first(); }
    Document* Active() const { return active_; }
    const QList<Document*>& Documents() const { return documents_; }  // the base first
    Document* Find(const DocumentKind& kind) const;  // the open one of that kind, or nothing

    // --- registration ---
    // A window's document, open while the window is; it becomes the active one. close asks
    // the window to close (its own prompt included) and says whether it did.
    void Add(Document* document, std::function<bool()> close);
    void Remove(Document* document);
    void SetActive(Document* document);
    // How a document of a kind with a window of its own comes on show when one of its files
    // is opened from the recent list or restored: the window opens (after its own prompts)
    // and gives its document, or nothing when the user stopped it.
    void SetOpener(const DocumentKind& kind, std::function<Document*()> opener);

    // --- the save-changes prompt ---
    // DocumentPrompts::kNothingToSave when document is not modified (nothing is asked), else
    // the answer to "Save changes to NAME?".
    int AskSaveChanges(Document* document);
    // The prompt and its answer acted on: Yes saves (Save As for an untitled document). False
    // when the command that asked must stop: Cancel, a cancelled Save As or a failed save.
    bool PassSaveChanges(Document* document);
    // Before the character on show is replaced by another (Load Character, a glyph picked in
    // the Character ROM window): the prompt, when that character is the whole document.
    bool PassBeforeReplacingCharacter();
    // Before the program ends: the prompt for every open document, the active one first.
    bool PassAll();

    // --- the File commands, on the active document ---
    void New();
    void Open();
    bool Save();    // false when nothing was written
    bool SaveAs();  // false when cancelled or nothing was written
    // A file of any kind the program edits (the recent list): the window of its kind comes on
    // show, the prompt runs, the file is read. A file that is not there is reported as a read
    // reports it and leaves the recent list. False when nothing was opened.
    bool OpenFile(const QString& path);
    QStringList RecentFileList() const { return recent_.Files(); }

    // --- recovery ---
    RecoveryStore* Recovery() const { return recovery_; }
    // What a copy of the program that ended without saving left: offered once the main window
    // is on show, unless something of this run is unsaved (a restore would lose it then).
    void OfferRecovery();

signals:
    void activeChanged(Document* document);
    void recentFilesChanged();

private:
    struct Entry {
        std::function<bool()> close;
    };
    bool save(Document* document);
    bool saveAs(Document* document);
    bool write(Document* document, const QString& path);
    bool read(Document* document, const QString& path);
    void remember(const QString& path);
    // The document a file of kind goes into, on show: the active one, another open one, the
    // base once every other has closed, or a new one through the kind's opener.
    Document* documentFor(const DocumentKind& kind);
    void watchAll();

    QList<Document*> documents_;
    QHash<Document*, Entry> entries_;
    QHash<const DocumentKind*, std::function<Document*()>> openers_;
    Document* active_;
    DocumentPrompts* prompts_;
    RecoveryStore* recovery_;
    RecentFiles recent_;
};

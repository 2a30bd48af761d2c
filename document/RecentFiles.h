#pragma once
// The files last opened or saved, newest first, for the File menu, and the folder each file
// dialog was last confirmed in; both kept in the settings store (SettingsKeys.h). A value
// missing or of another type counts as none, without a message; a write the store refuses
// is reported once per run, and the command that wrote goes on.
#include <QString>
#include <QStringList>

class RecentFiles {
public:
    static constexpr int kCount = 4;

    // As the store holds them now (another copy may have written meanwhile).
    QStringList Files() const;
    // path (made absolute) goes first; it is no more in the list further down.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void store(const QStringList& files);
    bool failureReported_ = false;
};

// The folder a dialog starts in: where it was last confirmed, while that folder is still
// there; else the user's documents folder (the home folder when there is none), never the
// folder the program runs from.
QString LastFolder(const QString& dialog);
void RememberFolder(const QString& dialog, const QString& folder);

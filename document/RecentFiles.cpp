/*
 * Keeps the recent paths and one folder for each dialog as string values in the settings store.
 * The list is not cached: Add and Remove read it afresh, change it in memory and write all kCount
 * slots back. Failed reads count as empty, while failed writes of the list are reported once for
 * each RecentFiles object.
 */
#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ErrorReport.h"
#include "Registry.h"
#include "SettingsKeys.h"

namespace {

QString ValueName(int i) {
    // Slots count from 0 and names from 1, so slot 3 is "File4".
    return QStringLiteral("File%1").arg(i + 1);
}

// A string value, or nothing when it is missing or of another type.
QString ReadText(const QString& key, const QString& name) {
    try {
        platform::TRegistry registry;
        if (!registry.OpenKey(key, false) || !registry.ValueExists(name)) return {};
        return registry.ReadString(name);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

QStringList RecentFiles::Files() const {
    QStringList files;
    for (int i = 0; i < kCount; ++i) {
        const QString file = ReadText(settings::kRecentKey, ValueName(i));
        // Emptied slots and repeats are skipped: a, empty, a, b reads as a, b.
        if (!file.isEmpty() && !files.contains(file)) files.append(file);
    }
    return files;
}

void RecentFiles::Add(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    // Taking the path out before putting it in front moves it: a, b, c, d with c added becomes c,
    // a, b, d. Adding e instead gives e, a, b, c, and d drops off.
    files.removeAll(file);
    files.prepend(file);
    store(files.mid(0, kCount));
}

void RecentFiles::Remove(const QString& path) {
    QStringList files = Files();
    // A path that was not listed causes no write.
    if (files.removeAll(QFileInfo(path).absoluteFilePath()) == 0) return;
    store(files);
}

// One change of the settings file; the values past the list's end are emptied.
void RecentFiles::store(const QStringList& files) {
    try {
        platform::TRegistry registry;
        registry.BeginWrites();
        registry.OpenKey(settings::kRecentKey, true);
        for (int i = 0; i < kCount; ++i)
            registry.WriteString(ValueName(i), i < files.size() ? files[i] : QString());
        registry.CommitWrites();
    } catch (const std::exception& error) {
        if (failureReported_) return;
        // The flag is set before the report, so a later failure stays silent.
        failureReported_ = true;
        platform::ReportError(QString::fromUtf8(error.what()));
    }
}

QString LastFolder(const QString& dialog) {
    const QString stored = ReadText(settings::kFoldersKey, dialog);
    // The stored folder may have been deleted or moved since, so it counts only while it is still
    // a directory.
    if (!stored.isEmpty() && QFileInfo(stored).isDir()) return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

// A store that refuses the write costs the next dialog its folder, nothing more.
void RememberFolder(const QString& dialog, const QString& folder) {
    try {
        platform::TRegistry registry;
        registry.BeginWrites();
        registry.OpenKey(settings::kFoldersKey, true);
        registry.WriteString(dialog, folder);
        registry.CommitWrites();
    } catch (const std::exception&) {
    }
}

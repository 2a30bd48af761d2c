#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString& OverriddenFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString DataFolder() {
    if (!OverriddenFolder().isEmpty()) return OverriddenFolder();
    return DataFolderOf(QCoreApplication::applicationDirPath());
}

QString DataFolderOf(const QString& programFolder) {
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/celvora"));
    return QFileInfo(installed).isDir() ? installed : programFolder;
}

void SetDataFolder(const QString& folder) {
    OverriddenFolder() = folder;
}

QString FindDataFile(const QString& name) {
    if (name.isEmpty()) return {};
    const bool bare = QFileInfo(name).fileName() == name && !QDir::isAbsolutePath(name);
    if (!bare) return QFileInfo(name).isFile() ? name : QString();
    const QString shipped = QDir(DataFolder()).filePath(name);
    if (QFileInfo(shipped).isFile()) return shipped;
    const QString current = QDir::current().filePath(name);
    return QFileInfo(current).isFile() ? current : QString();
}

}  // namespace platform

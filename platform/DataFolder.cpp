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
    for (const QString& place : DataFilePlaces(name))
        if (QFileInfo(place).isFile()) return place;
    return {};
}

QStringList DataFilePlaces(const QString& name) {
    if (name.isEmpty()) return {};
    const bool bare = QFileInfo(name).fileName() == name && !QDir::isAbsolutePath(name);
    if (!bare) return {name};
    QStringList places{QDir::cleanPath(QDir(DataFolder()).filePath(name)),
                       QDir::cleanPath(QDir::current().filePath(name))};
    places.removeDuplicates();
    return places;
}

}  // namespace platform

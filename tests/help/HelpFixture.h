#pragma once
// Shared by the help tests: the help file the build made, and the viewer windows on show.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTest>

#include "HelpViewer.h"

namespace helptest {

inline QString BuiltHelpFile() {
    return QDir(qEnvironmentVariable("CELVORA_BIN_DIR")).filePath(QStringLiteral("QORDA.chm"));
}

inline QByteArray BuiltHelpBytes() {
    QFile file(BuiltHelpFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The viewer windows that still exist and are on show.
inline QList<platform::HelpViewer*> OpenViewers() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<platform::HelpViewer*> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<platform::HelpViewer*>(widget);
            viewer && viewer->isVisible())
            viewers << viewer;
    return viewers;
}

inline void CloseAll() {
    platform::CloseHelpViewers();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace helptest

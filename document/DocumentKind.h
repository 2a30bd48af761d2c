#pragma once
// The kinds of document the program edits, each described once: its files, its untitled
// name, how the File commands and recovery name it, and how one is made. To add a kind,
// write its Document class with a static `const DocumentKind kKind`, and add a row to the
// table in DocumentKinds() (DocumentKind.cpp); the window that shows it registers its
// document with the DocumentManager while it is open, and an opener for the kind
// (DocumentManager::SetOpener) when the kind has a window of its own.
#include <QString>
#include <QStringView>
#include <span>

class Document;
class QObject;

struct DocumentKind {
    QString id;            // in recovery records: "character", "set"
    QString noun;          // "Restore the unsaved character set from ...?"
    QString untitledName;  // "Untitled.LCD": the name of a document without a file
    QString suffix;        // "LCD": added to a name typed without one; files match in any case
    QString filter;        // "LCD Character Definition (*.LCD)|*.LCD"
    QString openTitle;     // "Open LCD Definition"
    QString saveTitle;     // "Save LCD Definition"
    bool namedInTitle;     // the main window's title names the document while it is on show
    Document* (*create)(QObject* parent);

    bool operator==(const DocumentKind& other) const { return this == &other; }
    // Whether a file of this name is of this kind (by its suffix).
    bool Takes(const QString& path) const;
};

std::span<const DocumentKind* const> DocumentKinds();
const DocumentKind* KindOfId(QStringView id);
const DocumentKind* KindOfFile(const QString& path);  // by the file's suffix; nothing for others

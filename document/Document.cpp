/*
 * Holds what documents have in common: the path, the undo history and the modified mark last
 * announced. WriteFile hands the writing to the derived class and then lets MarkSaved move the
 * path, the history and the mark to the saved state. Changes in the history reach updateModified
 * too, which emits only when the mark differs from the one announced.
 */
#include "Document.h"

#include <QFileInfo>
#include <algorithm>

#include "DocumentKind.h"

Document::Document(const DocumentKind& kind, QObject* parent) : QObject(parent), kind_(kind) {
    connect(&history_, &QUndoStack::cleanChanged, this, &Document::updateModified);
    connect(&history_, &QUndoStack::indexChanged, this, &Document::changed);
}

// A history destroyed with unsaved steps reports itself clean; a document on its way out
// tells its listeners, half destroyed themselves perhaps, nothing more.
Document::~Document() {
    disconnect(&history_, nullptr, this, nullptr);
}

QString Document::BareName(const QString& path) {
#ifdef Q_OS_WIN
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
#else
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
#endif
    // Without a separator cut is -1, so mid(0) gives the whole text; "a/b.LCD" has cut 1 and gives
    // "b.LCD".
    return path.mid(cut + 1);
}

QString Document::Name() const {
    return path_.isEmpty() ? kind_.untitledName : BareName(path_);
}

QString Document::StatusName() const {
    const QString detail = Detail();
    return detail.isEmpty() ? Name() : Name() + QLatin1Char(' ') + detail;
}

void Document::WriteFile(const QString& path) {
    // A throw from write leaves before MarkSaved, so path, history and mark stay as they were.
    write(path);
    MarkSaved(path);
}

void Document::MarkSaved(const QString& path) {
    setPath(path);
    history_.setClean();
    markSaved();
    // setClean may have run updateModified already, before markSaved did its part; this call
    // catches a mark that depends on markSaved.
    updateModified();
    emit changed();
}

void Document::setPath(const QString& path) {
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (absolute == path_) return;
    path_ = absolute;
    emit nameChanged(Name());
    emit statusChanged();
    emit changed();
}

void Document::updateModified() {
    const bool modified = IsModified();
    if (modified == announcedModified_) return;
    announcedModified_ = modified;
    emit modifiedChanged(modified);
    emit changed();
}

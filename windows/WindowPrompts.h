#pragma once
// The File commands' questions (DocumentPrompts) through the program's message boxes and
// file dialogs, and the file dialogs every window uses: each starts where it was last
// confirmed (RecentFiles.h: LastFolder), unless told a folder.
#include <QPointer>
#include <QWidget>
#include <optional>

#include "DocumentPrompts.h"

std::optional<QString> ChooseFileToOpen(QWidget* parent, const FileChoice& choice);
std::optional<QString> ChooseFileToSave(QWidget* parent, const FileChoice& choice);

class WindowPrompts : public DocumentPrompts {
public:
    explicit WindowPrompts(QWidget* parent) : parent_(parent) {}

    int Ask(const QString& text, bool withCancel) override;
    std::optional<QString> ChooseOpen(const FileChoice& choice) override;
    std::optional<QString> ChooseSave(const FileChoice& choice) override;

private:
    QPointer<QWidget> parent_;
};

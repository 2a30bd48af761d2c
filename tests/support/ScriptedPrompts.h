#pragma once
// Answers message boxes and file dialogs from a script, and records what was asked.
#include <QList>
#include <QStringList>
#include <deque>
#include <optional>

#include "Prompts.h"

class ScriptedPrompts : public platform::Prompts {
public:
    ScriptedPrompts() { platform::SetPrompts(this); }
    ~ScriptedPrompts() override { platform::SetPrompts(nullptr); }

    struct Box {
        QString text, caption;
        int flags;
    };

    std::deque<int> boxAnswers;                      // IDYES, IDNO, IDCANCEL
    std::deque<std::optional<QString>> fileAnswers;  // a path, or nullopt for Cancel
    QList<Box> boxes;
    QList<platform::FileDialogOptions> openDialogs, saveDialogs;

    int MessageBox(QWidget*, const QString& text, const QString& caption, int flags) override {
        boxes.append({text, caption, flags});
        if (boxAnswers.empty()) return platform::IDCANCEL;
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    std::optional<QString> OpenFile(QWidget*, const platform::FileDialogOptions& o) override {
        openDialogs.append(o);
        return nextFile();
    }
    std::optional<QString> SaveFile(QWidget*, const platform::FileDialogOptions& o) override {
        saveDialogs.append(o);
        return nextFile();
    }

private:
    std::optional<QString> nextFile() {
        // Copies the text, not the optional: GCC 12 warns falsely on moving optional<QString>.
        if (fileAnswers.empty()) return std::nullopt;
        const bool cancelled = !fileAnswers.front().has_value();
        const QString path = cancelled ? QString() : *fileAnswers.front();
        fileAnswers.pop_front();
        if (cancelled) return std::nullopt;
        return path;
    }
};

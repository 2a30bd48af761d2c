#include "Prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace platform {
namespace {

class StandardPrompts final : public Prompts {
public:
    int MessageBox(QWidget* parent, const QString& text, const QString& caption,
                   int flags) override {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
        if (flags & MB_ICONQUESTION) box.setIcon(QMessageBox::Question);
        if ((flags & 0x0F) == MB_YESNOCANCEL) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
        } else if ((flags & 0x0F) == MB_YESNO) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        switch (box.exec()) {
            case QMessageBox::Yes:
                return IDYES;
            case QMessageBox::No:
                return IDNO;
            case QMessageBox::Ok:
                return 1;
            default:
                return IDCANCEL;
        }
    }

    std::optional<QString> OpenFile(QWidget* parent, const FileDialogOptions& o) override {
        QFileDialog dialog(parent, o.title, QDir::currentPath(), QtFilterFromWindows(o.filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!o.fileName.contains(QLatin1Char('*'))) dialog.selectFile(o.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> SaveFile(QWidget* parent, const FileDialogOptions& o) override {
        QFileDialog dialog(parent, o.title, QDir::currentPath(), QtFilterFromWindows(o.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(o.defaultExt);
        if (!o.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(o.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

Prompts*& installed() {
    static Prompts* p = nullptr;
    return p;
}

std::optional<QString> moveToFolder(std::optional<QString> chosen) {
    if (chosen) QDir::setCurrent(QFileInfo(*chosen).absolutePath());
    return chosen;
}

}  // namespace

Prompts& CurrentPrompts() {
    static StandardPrompts standard;
    return installed() ? *installed() : standard;
}

void SetPrompts(Prompts* prompts) {
    installed() = prompts;
}

std::optional<QString> ExecuteOpenDialog(QWidget* parent, const FileDialogOptions& options) {
    return moveToFolder(CurrentPrompts().OpenFile(parent, options));
}

std::optional<QString> ExecuteSaveDialog(QWidget* parent, const FileDialogOptions& options) {
    return moveToFolder(CurrentPrompts().SaveFile(parent, options));
}

QString QtFilterFromWindows(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (description.contains(patterns)
                    ? description
                    : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace platform

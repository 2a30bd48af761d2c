#include "Prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#ifdef Q_OS_WIN
#include "win/NativeBox.h"
#endif

namespace platform {
namespace {

class StandardPrompts final : public Prompts {
public:
    int MessageBox(QWidget* parent, const QString& text, const QString& caption,
                   int flags) override {
#ifdef Q_OS_WIN
        return win::NativeMessageBox(parent, text, caption, unsigned(flags));
#else
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent, text, caption, flags);
        switch (box->exec()) {
            case QMessageBox::Yes:
                return IDYES;
            case QMessageBox::No:
                return IDNO;
            case QMessageBox::Ok:
                return 1;
            default:
                return IDCANCEL;
        }
#endif
    }

    std::optional<QString> OpenFile(QWidget* parent, const FileDialogOptions& o) override {
        QFileDialog dialog(parent, o.title, o.folder.isEmpty() ? QDir::currentPath() : o.folder,
                           QtFilterFromWindows(o.filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!o.fileName.contains(QLatin1Char('*'))) dialog.selectFile(o.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> SaveFile(QWidget* parent, const FileDialogOptions& o) override {
        QFileDialog dialog(parent, o.title, o.folder.isEmpty() ? QDir::currentPath() : o.folder,
                           QtFilterFromWindows(o.filter));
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

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text,
                                            const QString& caption, int flags) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(caption);
    box->setText(text);
    if (flags & MB_ICONQUESTION) box->setIcon(QMessageBox::Question);
    if ((flags & 0x0F) == MB_YESNOCANCEL) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
    } else if ((flags & 0x0F) == MB_YESNO) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    NameMessageBoxIcon(*box);
    return box;
}

// Qt's box leaves its icon, a picture, without a name.
void NameMessageBoxIcon(QMessageBox& box) {
    auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!icon) return;
    switch (box.icon()) {
        case QMessageBox::Question:
            return icon->setAccessibleName(QStringLiteral("Question"));
        case QMessageBox::Information:
            return icon->setAccessibleName(QStringLiteral("Information"));
        case QMessageBox::Warning:
            return icon->setAccessibleName(QStringLiteral("Warning"));
        case QMessageBox::Critical:
            return icon->setAccessibleName(QStringLiteral("Error"));
        case QMessageBox::NoIcon:
            return icon->setAccessibleName(QString());
    }
}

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

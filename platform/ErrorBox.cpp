#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "AppTitle.h"
#include "ErrorReport.h"
#include "Prompts.h"
#ifdef Q_OS_WIN
#include "win/NativeBox.h"
#endif

namespace platform {
namespace {
ErrorSink& sink() {
    static ErrorSink s;
    return s;
}
}  // namespace

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString& message) {
    const QString text = ErrorBoxText(message);
    if (sink()) {
        sink()(text);
        return;
    }
#ifdef Q_OS_WIN
    win::NativeMessageBox(nullptr, text, platform::ApplicationTitle(), 0x10 /* MB_ICONERROR */);
#else
    MakeErrorBox(text, QApplication::activeWindow())->exec();
#endif
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& shownText, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, platform::ApplicationTitle(),
                                             shownText, QMessageBox::Ok, parent);
    NameMessageBoxIcon(*box);
    return box;
}

void InstallErrorBox() {
    SetErrorReporter(ShowErrorBox);
}

void SetErrorSink(ErrorSink s) {
    sink() = std::move(s);
}

void ReportException(const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()));
}

bool Guarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        ReportException(error);
        return false;
    }
}

}  // namespace platform

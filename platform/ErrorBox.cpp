#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "AppTitle.h"
#include "ErrorReport.h"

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
    QMessageBox box(QMessageBox::Critical, platform::ApplicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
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

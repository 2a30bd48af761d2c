#pragma once
// The standard error box: the one place through which every handler's failure is shown.
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace platform {

// The text the box shows: a full stop is added when the last character sorts after ".".
QString ErrorBoxText(const QString& message);

// Shows the box (caption: the application title, error icon, OK) and waits for OK.
void ShowErrorBox(const QString& message);
// The box ShowErrorBox shows for the text ErrorBoxText gives, not yet shown.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& shownText, QWidget* parent);
// Makes the box the reporter of the Core-only parts (ErrorReport.h); done once at start.
void InstallErrorBox();

// Tests install a sink that receives the text the box would show, instead of a modal box.
using ErrorSink = std::function<void(const QString& shownText)>;
void SetErrorSink(ErrorSink sink);

// Runs body; an exception that escapes it ends it and is reported in the error box.
// Returns false when the body failed.
bool Guarded(const std::function<void()>& body);
// Reports an exception that a handler caught itself.
void ReportException(const std::exception& error);

}  // namespace platform

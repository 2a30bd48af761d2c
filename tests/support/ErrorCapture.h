#pragma once
// Collects what the error box would show, instead of a modal box; the reports of the
// Core-only parts (the settings store) go to the box as in the program.
#include <QStringList>

#include "ErrorBox.h"

class ErrorCapture {
public:
    ErrorCapture() {
        platform::InstallErrorBox();
        platform::SetErrorSink([this](const QString& t) { shown << t; });
    }
    ~ErrorCapture() { platform::SetErrorSink({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    QStringList shown;
};

#pragma once
// Collects what the error box would show, instead of a modal box.
#include <QStringList>

#include "ErrorBox.h"

class ErrorCapture {
public:
    ErrorCapture() {
        platform::SetErrorSink([this](const QString& t) { shown << t; });
    }
    ~ErrorCapture() { platform::SetErrorSink({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    QStringList shown;
};

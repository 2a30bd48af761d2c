#include "ErrorReport.h"

#include <cstdio>

namespace platform {
namespace {
ErrorReporter& reporter() {
    static ErrorReporter r;
    return r;
}
}  // namespace

void SetErrorReporter(ErrorReporter r) {
    reporter() = std::move(r);
}

void ReportError(const QString& message) {
    if (reporter()) {
        reporter()(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace platform

#include "Commands.h"
#include "uVersionInfo.h"

namespace cli {

// The product version comes from the version block linked into the executable, as the
// editor's About box reads it; a build without the block falls back to the project's.
std::string VersionText() {
    uVersionInfo::LoadVersionInfo();
    const QString product = uVersionInfo::ProductVersion;
    const bool known = !product.isEmpty() && product != QStringLiteral("?");
    return "celvora " + (known ? product.toStdString() : std::string(CELVORA_PROJECT_VERSION));
}

}  // namespace cli

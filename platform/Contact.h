#pragma once
// The maker's web address and support e-mail address: set once, at build time.
#include <QString>

namespace platform {

inline QString WebSiteAddress() {
    return QStringLiteral(CELVORA_WEBSITE);
}
inline QString SupportEmailAddress() {
    return QStringLiteral(CELVORA_SUPPORT_EMAIL);
}

}  // namespace platform

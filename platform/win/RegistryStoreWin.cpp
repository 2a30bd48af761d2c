// The settings store on Windows: the current user's registry itself. Keys are paths
// below a root (HKEY_CURRENT_USER, or a key under it named by the store's path), and
// values go through RegQueryValueExW and RegSetValueExW unchanged, so TRegistry's
// results and error texts are those of the registry class on the real registry.
#include <windows.h>

#include <QStringList>
#include <vector>

#include "RegFile.h"
#include "Registry.h"
#include "WinText.h"

namespace platform {
namespace {

const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER");

// The key below HKEY_CURRENT_USER in Windows' own spelling ("Software\\VarnelloInc"), or
// nothing when the path cannot name a key. The root itself is "".
std::optional<QString> BelowCurrentUser(const QString& path) {
    const QString canonical = CanonicalKeyPath(path);
    if (canonical.isEmpty() || !canonical.startsWith(kCurrentUser, Qt::CaseInsensitive))
        return std::nullopt;
    return canonical.mid(kCurrentUser.size() + 1);  // past the backslash, or empty
}

// An open key that closes itself.
class Key {
public:
    Key() = default;
    ~Key() {
        if (handle_) ::RegCloseKey(handle_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &handle_; }
    HKEY get() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

}  // namespace

struct RegistryStore::Impl {
    QString root;  // the store's own root below HKEY_CURRENT_USER, "" for the user's root

    // The full key below HKEY_CURRENT_USER for a key of the store.
    std::optional<QString> keyOf(const QString& key) const {
        const QString joined = root.isEmpty()  ? key
                               : key.isEmpty() ? root
                                               : root + QLatin1Char('\\') + key;
        return BelowCurrentUser(kCurrentUser + QLatin1Char('\\') + joined);
    }

    LSTATUS open(const QString& key, REGSAM access, Key& out) const {
        const std::wstring name = win::Wide(key);
        return ::RegOpenKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, access, out.out());
    }

    LSTATUS create(const QString& key, Key& out) const {
        const std::wstring name = win::Wide(key);
        return ::RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr,
                                 out.out(), nullptr);
    }

    bool write(const RegWrite& w) const {
        const auto key = keyOf(w.key);
        if (!key) return false;
        Key handle;
        if (create(*key, handle) != ERROR_SUCCESS) return false;
        if (!w.value) return true;
        const std::wstring name = win::Wide(w.name);
        const QByteArray& data = w.value->data;
        return ::RegSetValueExW(handle.get(), name.c_str(), 0, DWORD(w.value->type),
                                reinterpret_cast<const BYTE*>(data.constData()),
                                DWORD(data.size())) == ERROR_SUCCESS;
    }
};

// The path names the store's root: "HKEY_CURRENT_USER" (the user's registry, as the
// program uses it) or a key below it, such as "HKEY_CURRENT_USER\\Software\\Scratch".
RegistryStore::RegistryStore(QString filePath)
    : path_(std::move(filePath)), impl_(std::make_unique<Impl>()) {
    impl_->root = BelowCurrentUser(path_).value_or(QString());
}

RegistryStore::~RegistryStore() = default;

QString RegistryStore::DefaultPath() {
    return kCurrentUser;
}

RegistryStore& RegistryStore::CurrentUser() {
    static RegistryStore store(DefaultPath());
    return store;
}

bool RegistryStore::CanStoreKey(const QString& key) {
    return BelowCurrentUser(kCurrentUser + QLatin1Char('\\') + key).has_value();
}

bool RegistryStore::KeyExists(const QString& key) const {
    const auto full = impl_->keyOf(key);
    if (!full) return false;
    Key handle;
    return impl_->open(*full, KEY_QUERY_VALUE, handle) == ERROR_SUCCESS;
}

bool RegistryStore::CreateKey(const QString& key) {
    return impl_->write(RegWrite{key, {}, std::nullopt});
}

std::optional<RegValue> RegistryStore::ReadValue(const QString& key, const QString& name) const {
    const auto full = impl_->keyOf(key);
    if (!full) return std::nullopt;
    Key handle;
    if (impl_->open(*full, KEY_QUERY_VALUE, handle) != ERROR_SUCCESS) return std::nullopt;
    const std::wstring valueName = win::Wide(name);
    // The value may grow between the two calls: ask again with the new size.
    std::vector<BYTE> data;
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = REG_NONE;
        DWORD size = DWORD(data.size());
        const LSTATUS status = ::RegQueryValueExW(handle.get(), valueName.c_str(), nullptr, &type,
                                                  data.empty() ? nullptr : data.data(), &size);
        if (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && data.size() < size)) {
            data.resize(size);
            continue;
        }
        if (status != ERROR_SUCCESS) return std::nullopt;
        return RegValue{RegType(type),
                        QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(size))};
    }
    return std::nullopt;
}

bool RegistryStore::WriteValue(const QString& key, const QString& name, const RegValue& value) {
    return impl_->write(RegWrite{key, name, value});
}

// The registry takes one value at a time: the writes go in their order and stop at the
// first that is refused. Each value on its own is whole for any reader.
bool RegistryStore::WriteGroup(const QList<RegWrite>& writes) {
    for (const RegWrite& w : writes)
        if (!impl_->keyOf(w.key)) return false;
    for (const RegWrite& w : writes)
        if (!impl_->write(w)) return false;
    return true;
}

bool RegistryStore::DeleteValue(const QString& key, const QString& name) {
    const auto full = impl_->keyOf(key);
    if (!full) return false;
    Key handle;
    if (impl_->open(*full, KEY_SET_VALUE, handle) != ERROR_SUCCESS) return false;
    const std::wstring valueName = win::Wide(name);
    return ::RegDeleteValueW(handle.get(), valueName.c_str()) == ERROR_SUCCESS;
}

}  // namespace platform

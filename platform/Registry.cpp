// Placeholder in-memory store; the file-backed store replaces it.
#include "Registry.h"

#include <QDir>
#include <QMap>
#include <QStandardPaths>

namespace platform {

struct RegistryStore::Impl {
    QMap<QString, QMap<QString, RegValue>> keys;
};

RegistryStore::RegistryStore(QString filePath) : path_(std::move(filePath)), impl_(new Impl) {}
RegistryStore::~RegistryStore() = default;

QString RegistryStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/VarnelloInc/Pixmora.reg");
}

RegistryStore& RegistryStore::CurrentUser()
{
    static RegistryStore store(DefaultPath());
    return store;
}

bool RegistryStore::KeyExists(const QString& key) const { return impl_->keys.contains(key.toLower()); }
bool RegistryStore::CreateKey(const QString& key)
{
    impl_->keys[key.toLower()];
    return true;
}
std::optional<RegValue> RegistryStore::ReadValue(const QString& key, const QString& name) const
{
    auto k = impl_->keys.find(key.toLower());
    if (k == impl_->keys.end()) return std::nullopt;
    auto v = k->find(name.toLower());
    if (v == k->end()) return std::nullopt;
    return *v;
}
bool RegistryStore::WriteValue(const QString& key, const QString& name, const RegValue& value)
{
    impl_->keys[key.toLower()][name.toLower()] = value;
    return true;
}
bool RegistryStore::DeleteValue(const QString& key, const QString& name)
{
    return impl_->keys[key.toLower()].remove(name.toLower()) > 0;
}

TRegistry::TRegistry(RegistryStore* store) : store_(store ? store : &RegistryStore::CurrentUser()) {}
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    if (!store_->KeyExists(key) && !(canCreate && store_->CreateKey(key))) return false;
    current_ = key;
    open_ = true;
    return true;
}
void TRegistry::CloseKey() { open_ = false; current_.clear(); }
bool TRegistry::KeyExists(const QString& key) const { return store_->KeyExists(key); }
bool TRegistry::ValueExists(const QString& name) const
{
    return open_ && store_->ReadValue(current_, name).has_value();
}

RegValue TRegistry::readChecked(const QString& name) const
{
    auto v = open_ ? store_->ReadValue(current_, name) : std::nullopt;
    if (!v) throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    return *v;
}

std::int32_t TRegistry::ReadInteger(const QString& name) const
{
    const RegValue v = readChecked(name);
    if (v.data.size() > 4) throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    if (v.type != RegType::Dword || v.data.size() != 4)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    std::int32_t out;
    memcpy(&out, v.data.constData(), 4);
    return out;
}

void TRegistry::write(const QString& name, const RegValue& value)
{
    if (!open_ || !store_->WriteValue(current_, name, value))
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

void TRegistry::WriteInteger(const QString& name, std::int32_t value)
{
    write(name, {RegType::Dword, QByteArray(reinterpret_cast<const char*>(&value), 4)});
}

QString TRegistry::ReadString(const QString& name) const
{
    const RegValue v = readChecked(name);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(v.data.constData()),
                              v.data.size() / 2 - 1);
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    QByteArray data(reinterpret_cast<const char*>(value.utf16()), (value.size() + 1) * 2);
    write(name, {RegType::Sz, data});
}

QByteArray TRegistry::ReadBinaryData(const QString& name) const { return readChecked(name).data; }
void TRegistry::WriteBinaryData(const QString& name, const QByteArray& value)
{
    write(name, {RegType::Binary, value});
}
bool TRegistry::DeleteValue(const QString& name) { return open_ && store_->DeleteValue(current_, name); }

}  // namespace platform

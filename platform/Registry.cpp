// TRegistry: one open key at a time, with the results and error texts of the VCL's
// registry class over RegQueryValueEx and RegSetValueEx.
#include "Registry.h"

#include "RegFile.h"

namespace platform {
namespace {

// Reads and writes the values of one open key in a RegistryStore. Reads go through value(), which
// finds nothing while no key is open; the typed writers build the bytes and pass them to write().
// Between BeginWrites and CommitWrites, new keys and values are collected in group_ and then reach
// the store in one WriteGroup call. Reads and DeleteValue go straight to the store meanwhile, so
// they do not see what is collected.
[[noreturn]] void fail(const char* format, const QString& name) {
    throw ERegistryException(QString::fromLatin1(format).arg(name));
}

}  // namespace

// The store is held by pointer and must outlive this object; null selects the current user's
// store.
TRegistry::TRegistry(RegistryStore* store)
    : store_(store ? store : &RegistryStore::CurrentUser()) {}

TRegistry::~TRegistry() = default;

// A leading backslash starts at the current user's root; otherwise a key is relative
// to the open key, if any.
QString TRegistry::resolve(const QString& key) const {
    if (key.startsWith(QLatin1Char('\\'))) return key.mid(1);
    // current_ is empty while the root itself is open, and joining would then give a path with a
    // leading backslash.
    if (open_ && !current_.isEmpty()) return current_ + QLatin1Char('\\') + key;
    return key;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    const QString path = resolve(key);
    bool ok = false;
    if (canCreate && group_) {
        ok = RegistryStore::CanStoreKey(path);  // made when the group is stored
        // An entry without a value asks for the key alone.
        if (ok) group_->append(RegWrite{path, {}, std::nullopt});
    } else {
        // An empty path is the root, which is looked up but not created.
        ok = canCreate && !path.isEmpty() ? store_->CreateKey(path) : store_->KeyExists(path);
    }
    if (!ok) return false;  // the key open before stays open, as in the VCL
    current_ = path;
    open_ = true;
    return true;
}

void TRegistry::CloseKey() {
    open_ = false;
    current_.clear();
}

bool TRegistry::KeyExists(const QString& key) const {
    return store_->KeyExists(resolve(key));
}

std::optional<RegValue> TRegistry::value(const QString& name) const {
    return open_ ? store_->ReadValue(current_, name) : std::nullopt;
}

bool TRegistry::ValueExists(const QString& name) const {
    return value(name).has_value();
}

std::int32_t TRegistry::ReadInteger(const QString& name) const {
    const auto v = value(name);
    // Size is tested before type, so eight bytes of binary data report a failed read, not a wrong
    // type.
    if (!v || v->data.size() > 4) fail("Failed to get data for '%1'", name);
    if (v->type != RegType::Dword) fail("Invalid data type for '%1'", name);
    // Built from the last byte down: 2c 01 00 00 gives 0x012c, 300. Missing high bytes count as
    // zero.
    std::uint32_t n = 0;
    for (qsizetype i = v->data.size() - 1; i >= 0; --i)
        n = (n << 8) | static_cast<std::uint8_t>(v->data[i]);
    return static_cast<std::int32_t>(n);
}

void TRegistry::write(const QString& name, const RegValue& value) {
    if (group_) {
        // The first refused write has thrown already; the rest of the group is dropped without a
        // further exception.
        if (groupRefused_) return;
        if (open_ && ValidValueName(name)) {
            group_->append(RegWrite{current_, name, value});
            return;
        }
        groupRefused_ = true;
        fail("Failed to set data for '%1'", name);
    }
    if (!open_ || !store_->WriteValue(current_, name, value))
        fail("Failed to set data for '%1'", name);
}

void TRegistry::BeginWrites() {
    // Replaces a group still open, dropping its writes.
    group_.emplace();
    groupRefused_ = false;
}

void TRegistry::CommitWrites() {
    if (!group_) return;
    // The group is closed before anything can throw, so later writes go directly to the store
    // again.
    const QList<RegWrite> writes = std::move(*group_);
    group_.reset();
    // One refused write keeps the whole group from the store.
    if (groupRefused_ || writes.isEmpty() || store_->WriteGroup(writes)) return;
    // Names the first value in the group, whichever write failed.
    for (const RegWrite& w : writes)
        if (w.value) fail("Failed to set data for '%1'", w.name);
}

void TRegistry::WriteInteger(const QString& name, std::int32_t value) {
    QByteArray data(4, '\0');
    const auto n = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    write(name, {RegType::Dword, data});
}

QString TRegistry::ReadString(const QString& name) const {
    const auto v = value(name);
    // A missing value and one without data both read as empty, whatever the type.
    if (!v || v->data.isEmpty()) return {};
    if (v->type != RegType::Sz && v->type != RegType::ExpandSz)
        fail("Invalid data type for '%1'", name);
    QString text;
    // Stops at the first NUL and ignores an odd last byte.
    for (qsizetype i = 0; i + 1 < v->data.size(); i += 2) {
        const auto unit = char16_t(static_cast<std::uint8_t>(v->data[i]) |
                                   static_cast<std::uint8_t>(v->data[i + 1]) << 8);
        if (unit == 0) break;
        text += QChar(unit);
    }
    return text;
}

void TRegistry::WriteString(const QString& name, const QString& value) {
    QByteArray data;
    data.reserve((value.size() + 1) * 2);
    for (QChar c : value) {
        data.append(static_cast<char>(c.unicode() & 0xff));
        data.append(static_cast<char>(c.unicode() >> 8));
    }
    data.append(2, '\0');
    write(name, {RegType::Sz, data});
}

QByteArray TRegistry::ReadBinaryData(const QString& name) const {
    const auto v = value(name);
    if (!v) return {};
    // Other types, such as MultiSz, are returned as raw bytes.
    if (v->type == RegType::Sz || v->type == RegType::ExpandSz || v->type == RegType::Dword)
        fail("Invalid data type for '%1'", name);
    return v->data;
}

void TRegistry::WriteBinaryData(const QString& name, const QByteArray& value) {
    write(name, {RegType::Binary, value});
}

bool TRegistry::DeleteValue(const QString& name) {
    return open_ && store_->DeleteValue(current_, name);
}

}  // namespace platform

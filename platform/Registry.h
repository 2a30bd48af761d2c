#pragma once
// The settings store with the semantics of the Windows registry (current user), kept
// on Linux in one text file in the registry export format.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

namespace platform {

// Registry value types, numbered as Windows numbers them.
enum class RegType : std::uint32_t {
    None = 0,
    Sz = 1,
    ExpandSz = 2,
    Binary = 3,
    Dword = 4,
    MultiSz = 7,
    Qword = 11,
};

struct RegValue {
    RegType type = RegType::None;
    QByteArray data;  // raw bytes as Windows stores them (REG_SZ: UTF-16LE with closing NUL)
    bool operator==(const RegValue&) const = default;
};

// "Failed to get data for 'Top'" and its kind.
class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString& text) : std::runtime_error(text.toStdString()) {}
};

class RegistryStore;

// One write of a group (RegistryStore::WriteGroup): the key is created with its missing
// parents and, with a value, the value is set in it.
struct RegWrite {
    QString key;
    QString name;
    std::optional<RegValue> value;
};

// One open key at a time, like the VCL's TRegistry. Key paths are relative to the
// current user, such as "Software\\VarnelloInc\\Pixmora\\Main", or to the open key
// when one is open and the path does not start with a backslash; names ignore case.
class TRegistry {
public:
    explicit TRegistry(RegistryStore* store = nullptr);  // nullptr: the current user's store
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Opens the key; with canCreate the key and its missing parents are created.
    // Returns false when the key does not exist (or cannot be created); the key that
    // was open stays open then.
    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    bool KeyExists(const QString& key) const;
    bool ValueExists(const QString& name) const;
    QString CurrentPath() const { return current_; }

    // Throw ERegistryException with the texts of the Windows registry class:
    // "Failed to get data for '%s'" when the value is missing or longer than 4 bytes,
    // "Invalid data type for '%s'" when it is not a REG_DWORD; a REG_DWORD shorter
    // than 4 bytes reads as its bytes, zero-extended (the class leaves the rest of the
    // integer undefined). Writes throw "Failed to set data for '%s'" when refused.
    std::int32_t ReadInteger(const QString& name) const;
    void WriteInteger(const QString& name, std::int32_t value);
    // A missing or empty value reads as "" (as in the class); not REG_SZ or
    // REG_EXPAND_SZ: "Invalid data type"; the text ends at its first NUL.
    QString ReadString(const QString& name) const;
    void WriteString(const QString& name, const QString& value);
    // A missing value reads as no bytes; REG_SZ, REG_EXPAND_SZ and REG_DWORD give
    // "Invalid data type"; every other type gives its bytes.
    QByteArray ReadBinaryData(const QString& name) const;
    void WriteBinaryData(const QString& name, const QByteArray& value);
    bool DeleteValue(const QString& name);

    // The writes from BeginWrites to CommitWrites, with the keys that OpenKey creates
    // meanwhile, go to the store as one change in their order: another copy of the
    // program reads all of them or none. A write still refuses a name that cannot be
    // stored at once ("Failed to set data for '%s'"), and then nothing of the group is
    // stored. CommitWrites raises "Failed to set data for '%s'" with the group's first
    // value when the store cannot take the change. Writes never committed are dropped.
    // Reads meanwhile see the store as it is.
    void BeginWrites();
    void CommitWrites();

private:
    QString resolve(const QString& key) const;
    std::optional<RegValue> value(const QString& name) const;
    void write(const QString& name, const RegValue& value);

    RegistryStore* store_;
    QString current_;
    bool open_ = false;
    std::optional<QList<RegWrite>> group_;
    bool groupRefused_ = false;  // a write of the group was refused: it is not stored
};

// The backing file, in the export format of regedit (RegFile.h). Every operation
// reads the file as it stands on disk; writes take a lock, re-read, change and
// replace the file atomically, and a write that changes nothing leaves it untouched.
// A file that cannot be read in full is reported once (ReportError), the readable part
// is used, and the file is kept aside as "<name>.bad" (or ".bad.N") before it is
// replaced. A file the store refuses to read (larger than 64 MiB, or no regular file)
// is reported once with the reason, reads as empty and is never replaced: writes leave
// it alone without failing, as the report said. Key paths are relative to
// HKEY_CURRENT_USER.
class RegistryStore {
public:
    explicit RegistryStore(QString filePath);
    ~RegistryStore();

    // $XDG_CONFIG_HOME/VarnelloInc/Pixmora.reg (~/.config when the variable is unset).
    static QString DefaultPath();
    static RegistryStore& CurrentUser();

    QString FilePath() const { return path_; }
    bool KeyExists(const QString& key) const;
    bool CreateKey(const QString& key);  // with missing parents; false when refused
    std::optional<RegValue> ReadValue(const QString& key, const QString& name) const;
    // False when the key or value name cannot be stored or the file cannot be written.
    bool WriteValue(const QString& key, const QString& name, const RegValue& value);
    // Makes all the writes, in their order, as one change of the file: a reader sees all
    // of them or none. False, with nothing written, when a key or value name cannot be
    // stored or the file cannot be written.
    bool WriteGroup(const QList<RegWrite>& writes);
    bool DeleteValue(const QString& key, const QString& name);
    static bool CanStoreKey(const QString& key);

private:
    struct Impl;
    QString path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

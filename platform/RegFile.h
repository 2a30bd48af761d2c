#pragma once
// The registry export format that regedit reads and writes, and the tree of keys it
// holds. Paths are full ("HKEY_CURRENT_USER\\Software\\..."); names ignore case and
// keep the spelling they were first written with.
#include <QByteArray>
#include <QList>
#include <QString>

#include "Registry.h"

namespace platform {

struct RegEntry {
    QString name;  // "" is the key's default value, written as @
    RegValue value;
    bool operator==(const RegEntry&) const = default;
};

struct RegKey {
    QString path;
    QList<RegEntry> values;  // in the order they were first written
    bool operator==(const RegKey&) const = default;
};

class RegDocument {
public:
    const QList<RegKey>& keys() const { return keys_; }
    bool operator==(const RegDocument&) const = default;

    // A key exists when it has a section, a descendant has one, or it is a root key.
    bool keyExists(const QString& path) const;
    const RegKey* findKey(const QString& path) const;
    RegKey* findKey(const QString& path);
    // Adds a section when the key has none, placed among its siblings as regedit
    // lists them; ancestors that already exist lend their spelling. The path must be
    // canonical (see CanonicalKeyPath).
    RegKey& createKey(const QString& path);
    // The key's section, or a new one at the end: the reader keeps the file's order.
    RegKey& appendKey(const QString& path);
    void removeKeyTree(const QString& path);  // the key and all below it

    static const RegEntry* findValue(const RegKey& key, const QString& name);
    static void setValue(RegKey& key, const QString& name, const RegValue& value);
    static bool deleteValue(RegKey& key, const QString& name);

private:
    QList<RegKey> keys_;
};

// "HKEY_CURRENT_USER\\a\\b" for "HKCU\\a\\\\b\\": the root in full, no empty parts.
// Empty when the root is unknown or a part holds a character the file cannot carry.
QString CanonicalKeyPath(const QString& path);
// A value name the file can carry (no line breaks, no NUL, no unpaired surrogate).
bool ValidValueName(const QString& name);

struct RegParseResult {
    RegDocument document;  // everything that could be read
    int badLine = 0;       // the first line that could not be read, 0 when none
    int badLineCount = 0;
    QString problem;     // what was wrong with the first bad line
    bool utf16 = false;  // the file was UTF-16, as regedit saves its exports
    bool ok() const { return badLine == 0; }
};

// Reads UTF-16 (with or without BOM), UTF-8 and 8-bit (Windows-1252) files, CR LF or
// LF line ends, "Windows Registry Editor Version 5.00" and "REGEDIT4" headers.
RegParseResult ParseRegFile(const QByteArray& bytes);

// Writes the 5.00 format as regedit lays it out, with CR LF line ends, so that regedit
// imports exactly what the document holds. regedit reads a file without a byte-order
// mark in the 8-bit code page and widens hex(1), hex(2) and hex(7) data byte by byte, so
// the file is plain ASCII only while every name is ASCII and every text is a quoted
// line of printable ASCII; otherwise (and always with utf16) it is UTF-16 LE with a
// byte-order mark, as regedit itself writes. Texts that a quoted line cannot carry go
// as hex(1).
QByteArray WriteRegFile(const RegDocument& document, bool utf16 = false);

}  // namespace platform

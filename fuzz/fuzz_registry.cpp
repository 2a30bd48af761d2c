// The settings file on arbitrary bytes. The parser: what it reads, the writer writes so
// that it reads back the same, byte for byte the second time. The store over such a file:
// every value reads without a crash, a write of the window position lands, and a file
// that could not be read in full is kept aside unchanged before it is replaced.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ErrorReport.h"
#include "RegFile.h"
#include "Registry.h"
#include "SettingsKeys.h"

namespace {

using namespace platform;

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER\\");
constexpr qint64 kMaxSettingsFileSize = 64 * 1024 * 1024;
int gReports = 0;
const QString& kMain = settings::kMainKey;

// A file read as UTF-16 is written as UTF-16; one written in 8 bits holds ASCII only.
void CheckRoundTrip(const RegParseResult& parsed) {
    if (parsed.ok() != (parsed.badLineCount == 0)) __builtin_trap();
    const QByteArray written = WriteRegFile(parsed.document, parsed.utf16);
    const bool utf16 = written.startsWith("\xff\xfe");
    if (parsed.utf16 && !utf16) __builtin_trap();
    if (!utf16 && std::any_of(written.begin(), written.end(), [](char c) { return c & 0x80; }))
        __builtin_trap();
    const RegParseResult again = ParseRegFile(written);
    if (!again.ok() || again.utf16 != utf16 || !(again.document == parsed.document))
        __builtin_trap();
    if (WriteRegFile(again.document, again.utf16) != written) __builtin_trap();
    // Our own write of what was read needs UTF-16 exactly when the 8-bit form would not
    // give regedit the same names and texts back.
    if (!parsed.utf16 && WriteRegFile(parsed.document).startsWith("\xff\xfe") != utf16)
        __builtin_trap();
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ReadEveryValue(TRegistry& registry, const RegDocument& document) {
    int keys = 0;
    for (const RegKey& key : document.keys()) {
        if (++keys > 16) break;
        if (!key.path.startsWith(kRoot, Qt::CaseInsensitive)) continue;
        if (!registry.OpenKey(QLatin1Char('\\') + key.path.mid(kRoot.size()), false)) continue;
        for (const RegEntry& entry : key.values) {
            try {
                registry.ReadInteger(entry.name);
            } catch (const ERegistryException&) {
            }
            try {
                registry.ReadString(entry.name);
            } catch (const ERegistryException&) {
            }
            try {
                registry.ReadBinaryData(entry.name);
            } catch (const ERegistryException&) {
            }
        }
    }
}

void CheckStore(const QByteArray& bytes, const RegParseResult& parsed) {
    // On a RAM disk where there is one: the store syncs every file it writes.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/celvora-fuzz-registry-XXXXXX")
                                 : QDir::tempPath() +
                                       QStringLiteral("/celvora-fuzz-registry-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Pixmora.reg"));
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(bytes);
        // An input that starts with DEL goes (as a hole) one byte past the store's size
        // limit: the store must say so once, find nothing, and leave the file alone.
        if (bytes.startsWith('\x7f') && !f.resize(kMaxSettingsFileSize + 1)) std::abort();
    }
    const qint64 fileSize = QFileInfo(path).size();
    gReports = 0;
    RegistryStore store(path);
    TRegistry registry(&store);
    if (fileSize > kMaxSettingsFileSize) {
        try {
            if (registry.OpenKey(QLatin1Char('\\') + kMain, false)) __builtin_trap();
            registry.BeginWrites();
            registry.OpenKey(QLatin1Char('\\') + kMain, true);
            registry.WriteInteger(settings::kTop, 123);
            registry.CommitWrites();
        } catch (const ERegistryException&) {
            __builtin_trap();  // the refusal was reported; writes leave the file without a word
        }
        QFile f(path);
        if (gReports != 1 || f.size() != fileSize || !f.open(QIODevice::ReadOnly) ||
            f.read(bytes.size()) != bytes)
            __builtin_trap();
        return;
    }
    ReadEveryValue(registry, parsed.document);
    try {
        registry.OpenKey(QLatin1Char('\\') + kMain, true);
        registry.WriteInteger(settings::kTop, 123);
        RegistryStore fresh(path);
        TRegistry check(&fresh);
        if (!check.OpenKey(kMain, false) || check.ReadInteger(settings::kTop) != 123)
            __builtin_trap();
    } catch (const ERegistryException&) {
        __builtin_trap();  // a private folder: nothing may refuse the write
    }
    // A bad file is left as it is (the value stood already) or kept aside whole.
    if (!parsed.ok() && ReadAll(path) != bytes && ReadAll(path + QStringLiteral(".bad")) != bytes)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        SetErrorReporter([](const QString&) { ++gReports; });  // counted, not shown
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RegParseResult parsed = ParseRegFile(bytes);
    CheckRoundTrip(parsed);
    CheckStore(bytes, parsed);
    return 0;
}

// The version block as built: carried by Pixmora (and by this test, which links the same
// section), the same bytes as the resource compiler makes of Pixmora.rc.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "BlockFixture.h"
#include "VersionApi.h"
#include "uVersionInfo.h"

namespace {

QStringList LoadedTexts() {
    using namespace uVersionInfo;
    return {CompanyName,    FileDescription, FileVersion,      InternalName,
            LegalCopyright, LegalTrademarks, OriginalFilename, ProductName,
            ProductVersion, Comments,        PreRelease};
}

QString PixmoraPath() {
    return qEnvironmentVariable("CELVORA_BIN_DIR") + QStringLiteral("/Pixmora");
}

QByteArray ReadBlock(const QString& path) {
    quint32 handle = 0;
    const quint32 size = platform::GetFileVersionInfoSize(path, &handle);
    QByteArray block(qsizetype(size), '\0');
    if (size && !platform::GetFileVersionInfo(path, handle, size, block.data())) return {};
    return block;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The RT_VERSION (16) resource's data in a .res file: a list of entries, each a header
// (data size, header size, type, name, ...) followed by its data, 32-bit aligned.
QByteArray VersionResourceOf(const QByteArray& res) {
    const auto* p = reinterpret_cast<const uchar*>(res.constData());
    for (qsizetype at = 0; at + 12 <= res.size();) {
        const quint32 dataSize = qFromLittleEndian<quint32>(p + at);
        const quint32 headerSize = qFromLittleEndian<quint32>(p + at + 4);
        if (headerSize < 12 || quint64(headerSize) + dataSize > quint64(res.size() - at)) break;
        const bool ordinal = qFromLittleEndian<quint16>(p + at + 8) == 0xFFFF;
        if (ordinal && qFromLittleEndian<quint16>(p + at + 10) == 16)
            return res.mid(at + headerSize, dataSize);
        at += (qsizetype(headerSize) + dataSize + 3) & ~qsizetype(3);
    }
    return {};
}

}  // namespace

class VersionExecutableTest : public QObject {
    Q_OBJECT
private slots:
    void pixmoraShowsTheShippedTexts() {
        QVERIFY2(QFile::exists(PixmoraPath()), qPrintable(PixmoraPath() + " is not built"));
        uVersionInfo::LoadVersionInfoFrom(PixmoraPath());
        QCOMPARE(LoadedTexts(), fixture::Values(fixture::ShippedStrings()));
        QCOMPARE(uVersionInfo::ProductVersion, QStringLiteral("0.95 (Beta)"));
    }

    void runningProgramReadsItsOwnBlock() {
        uVersionInfo::LoadVersionInfo();
        QCOMPARE(LoadedTexts(), fixture::Values(fixture::ShippedStrings()));
    }

    void pixmoraCarriesTheFixedInfoAndTranslation() {
        const QByteArray block = ReadBlock(PixmoraPath());
        const void* value = nullptr;
        quint32 len = 0;
        QVERIFY(
            platform::VerQueryValue(block.constData(), quint32(block.size()), "\\", &value, &len));
        QCOMPARE(len, 52u);
        QList<quint32> fields;
        for (int i = 0; i < 13; ++i)
            fields << qFromLittleEndian<quint32>(static_cast<const uchar*>(value) + 4 * i);
        // signature, structure version, file and product version 0.9.5.0, flags mask,
        // flags (pre-release, private and special build), OS, type, subtype, date.
        const QList<quint32> expected{0xFEEF04BD, 0x00010000, 0x9, 0x50000, 0x9, 0x50000, 0x3F,
                                      0x2A,       4,          1,   0,       0,   0};
        QCOMPARE(fields, expected);

        QVERIFY(platform::VerQueryValue(block.constData(), quint32(block.size()),
                                        "\\VarFileInfo\\Translation", &value, &len));
        QCOMPARE(QByteArray(static_cast<const char*>(value), len),
                 QByteArray("\x09\x04\xE4\x04", 4));
    }

    void embeddedBlockIsTheBuiltBlock() {
        const QByteArray built = ReadFile(QStringLiteral(CELVORA_VERBLOCK_FILE));
        QVERIFY(!built.isEmpty());
        QCOMPARE(ReadBlock(PixmoraPath()), built);
        QCOMPARE(ReadBlock(platform::RunningExecutablePath()), built);
        QCOMPARE(fixture::ShippedBlock(), built);  // the other tests' fixture is the real thing
    }

    void builtBlockMatchesTheResourceCompiler() {
        const QString windres = QStandardPaths::findExecutable("x86_64-w64-mingw32-windres");
        if (windres.isEmpty())
            QSKIP(
                "x86_64-w64-mingw32-windres is not installed (Debian: binutils-mingw-w64-x86-64)");
        // windres runs its script through a C preprocessor; the MinGW gcc it looks for by
        // default is not needed for this script, the host's cpp does.
        const QString cpp = QStandardPaths::findExecutable("cpp");
        if (cpp.isEmpty()) QSKIP("cpp is not installed; windres needs a preprocessor");
        QTemporaryDir dir;
        const QString res = dir.filePath("Pixmora.res");
        QProcess process;
        process.start(windres, {"--preprocessor=" + cpp, "-O", "res", CELVORA_VERSION_RC, res});
        QVERIFY(process.waitForFinished(30000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        const QByteArray theirs = VersionResourceOf(ReadFile(res));
        QVERIFY2(!theirs.isEmpty(), "no RT_VERSION resource in windres's output");
        QCOMPARE(ReadFile(QStringLiteral(CELVORA_VERBLOCK_FILE)), theirs);
    }
};

QTEST_GUILESS_MAIN(VersionExecutableTest)
#include "test_version_executable.moc"

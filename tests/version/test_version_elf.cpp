// Finding the version block in an executable's ELF section table, damaged files included.
#include <QTemporaryDir>
#include <QtTest>

#include "BlockFixture.h"
#include "ElfFixture.h"
#include "VersionApi.h"
#include "uVersionInfo.h"

using fixture::ElfImage;
using fixture::ElfSection;

namespace {

const QByteArray kName = platform::kVersionSectionName;

ElfImage Shipped(bool is64 = true, bool big = false) {
    return fixture::MakeElf(
        {{".text", QByteArray(40, '\x90')}, {kName, fixture::ShippedBlock()}, {".data", "data"}},
        is64, big);
}

}  // namespace

class VersionElfTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

    QString Write(const QByteArray& bytes) {
        static int serial = 0;
        const QString path = dir_.filePath(QStringLiteral("exe%1").arg(++serial));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write");
        return path;
    }

private slots:
    void findsTheBlockInWellFormedFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("ELF64 little-endian") << Shipped().bytes;
        QTest::newRow("ELF32 little-endian") << Shipped(false).bytes;
        QTest::newRow("ELF64 big-endian") << Shipped(true, true).bytes;
        QTest::newRow("look-alike names before it")
            << fixture::MakeElf(
                   {{kName + "2", "x"}, {".celvora", "y"}, {kName, fixture::ShippedBlock()}})
                   .bytes;
        // More sections than e_shnum holds: the count lives in section 0's sh_size.
        ElfImage extended = Shipped();
        fixture::Put(extended.bytes, ElfImage::kShnum, 0, 2);
        fixture::Put(extended.bytes, extended.SectionField(0, ElfImage::kShSize),
                     extended.sectionCount, 8);
        QTest::newRow("section count in section 0") << extended.bytes;
    }
    void findsTheBlockInWellFormedFiles() {
        QFETCH(QByteArray, file);
        const QString path = Write(file);
        const QByteArray block = fixture::ShippedBlock();
        quint32 handle = 99;
        QCOMPARE(platform::GetFileVersionInfoSize(path, &handle), quint32(block.size()));
        QCOMPARE(handle, 0u);
        QByteArray read(block.size(), '\xAA');
        QVERIFY(platform::GetFileVersionInfo(path, handle, quint32(read.size()), read.data()));
        QCOMPARE(read, block);
        uVersionInfo::LoadVersionInfoFrom(path);
        QCOMPARE(uVersionInfo::ProductVersion, QStringLiteral("0.95 (Beta)"));
        QCOMPARE(uVersionInfo::LegalCopyright, QStringLiteral("Copyright (c) 2026 Varnello Inc."));
    }

    // Each of these files has no usable block: size 0, and the texts of "no version block".
    void damagedOrForeignFilesHaveNoBlock_data() {
        QTest::addColumn<QByteArray>("file");
        using fixture::Put;
        const ElfImage good = Shipped();
        auto damaged = [&](qsizetype at, quint64 value, int size) {
            QByteArray b = good.bytes;
            Put(b, at, value, size);
            return b;
        };
        const int versionIndex = 2, namesIndex = good.sectionCount - 1;

        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text file") << QByteArray("#!/bin/sh\necho not an executable\n");
        QTest::newRow("header only") << good.bytes.left(64);
        QTest::newRow("garbage after the magic") << QByteArray(
                                                        "\x7F"
                                                        "ELF")
                                                        .append(QByteArray(200, '\xFF'));
        QTest::newRow("no such section") << fixture::MakeElf({{".text", "code"}}).bytes;
        QTest::newRow("section table cut short") << good.bytes.left(good.shoff + 64 * 3 + 10);
        QTest::newRow("no section table") << damaged(ElfImage::kShoff, 0, 8);
        QTest::newRow("table offset past the end") << damaged(ElfImage::kShoff, 1u << 30, 8);
        QTest::newRow("table offset wraps around") << damaged(ElfImage::kShoff, ~quint64(0) - 8, 8);
        QTest::newRow("huge section count") << damaged(ElfImage::kShnum, 0xFFFE, 2);
        QByteArray overflowing = damaged(ElfImage::kShnum, 0, 2);  // count * 64 wraps to 0
        Put(overflowing, good.SectionField(0, ElfImage::kShSize), quint64(1) << 58, 8);
        QTest::newRow("section count in section 0 overflows") << overflowing;
        QTest::newRow("names index out of range") << damaged(ElfImage::kShstrndx, 40, 2);
        QTest::newRow("names table past the end")
            << damaged(good.SectionField(namesIndex, ElfImage::kShSize), 1u << 20, 8);
        QTest::newRow("block past the end") << damaged(
            good.SectionField(versionIndex, ElfImage::kShOffset), good.bytes.size() - 4, 8);
        QTest::newRow("block size wraps around")
            << damaged(good.SectionField(versionIndex, ElfImage::kShSize), ~quint64(0), 8);
        QTest::newRow("block too large for a version block")
            << fixture::MakeElf({{kName, QByteArray(0x10001, 'x')}}).bytes;
        QTest::newRow("block of no bytes") << fixture::MakeElf({{kName, QByteArray()}}).bytes;
        QTest::newRow("block without file bytes (NOBITS)")
            << fixture::MakeElf({{kName, fixture::ShippedBlock(), 8}}).bytes;
        QTest::newRow("name offset past the names table")
            << damaged(good.SectionField(versionIndex, ElfImage::kShName), 1u << 31, 4);
    }
    void damagedOrForeignFilesHaveNoBlock() {
        QFETCH(QByteArray, file);
        const QString path = Write(file);
        quint32 handle = 0;
        QCOMPARE(platform::GetFileVersionInfoSize(path, &handle), 0u);
        uVersionInfo::LoadVersionInfoFromBlock(fixture::ShippedBlock());
        uVersionInfo::LoadVersionInfoFrom(path);
        QCOMPARE(uVersionInfo::ProductVersion, QString());
        QCOMPARE(uVersionInfo::PreRelease, QStringLiteral("No"));
    }

    void missingFileHasNoBlock() {
        quint32 handle = 0;
        QCOMPARE(platform::GetFileVersionInfoSize(dir_.filePath("absent"), &handle), 0u);
        char buffer[8];
        QVERIFY(!platform::GetFileVersionInfo(dir_.filePath("absent"), 0, sizeof buffer, buffer));
    }

    // The caller's size rules: a smaller buffer gets the block's start, a larger one zeros.
    void readCopiesNoMoreThanAskedAndZeroFillsTheRest() {
        const QString path = Write(Shipped().bytes);
        const QByteArray block = fixture::ShippedBlock();
        QByteArray small(10, '\xAA');
        QVERIFY(platform::GetFileVersionInfo(path, 0, 10, small.data()));
        QCOMPARE(small, block.left(10));
        QByteArray large(block.size() + 8, '\xAA');
        QVERIFY(platform::GetFileVersionInfo(path, 0, quint32(large.size()), large.data()));
        QCOMPARE(large, block + QByteArray(8, '\0'));
    }
};

QTEST_GUILESS_MAIN(VersionElfTest)
#include "test_version_elf.moc"

// Looking values up in version blocks, and the program's eleven texts loaded from them.
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>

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

// The text found under path, or "<none>" when the lookup fails; blockSize bytes of buffer
// are the block, anything after them must stay unread.
QString QueryText(const QByteArray& buffer, qsizetype blockSize, const QString& path) {
    const void* value = nullptr;
    quint32 len = 0;
    if (!platform::VerQueryValue(buffer.constData(), quint32(blockSize), path, &value, &len))
        return QStringLiteral("<none>");
    const auto* p = static_cast<const uchar*>(value);
    const auto* begin = reinterpret_cast<const uchar*>(buffer.constData());
    if (p < begin || p + 2 * len > begin + blockSize) return QStringLiteral("<outside>");
    QString text;
    for (quint32 i = 0; i < len; ++i) text += QChar(qFromLittleEndian<quint16>(p + 2 * i));
    return text;
}

const QString kProductVersion = QStringLiteral("\\StringFileInfo\\040904E4\\ProductVersion");
const QByteArray kSentinel = fixture::Utf16("LEAK");

}  // namespace

class VersionQueryTest : public QObject {
    Q_OBJECT
private slots:
    void lookupFindsStringTableTexts_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");  // with its NUL, as stored
        const QString table = QStringLiteral("\\StringFileInfo\\040904E4\\");
        QTest::newRow("product version")
            << table + "ProductVersion" << QStringLiteral("0.95 (Beta)") + QChar(0);
        QTest::newRow("first key")
            << table + "CompanyName" << QStringLiteral("Varnello Inc.") + QChar(0);
        QTest::newRow("last key") << table + "Pre-Release" << QStringLiteral("Yes") + QChar(0);
        QTest::newRow("empty text") << table + "InternalName" << QString(QChar(0));
        QTest::newRow("keys ignore case") << "\\stringfileinfo\\040904e4\\PRODUCTVERSION"
                                          << QStringLiteral("0.95 (Beta)") + QChar(0);
        QTest::newRow("no leading backslash")
            << "StringFileInfo\\040904E4\\ProductName" << QStringLiteral("Celvora") + QChar(0);
        QTest::newRow("other language") << "\\StringFileInfo\\040904B0\\ProductVersion"
                                        << "<none>";
        QTest::newRow("unknown key") << table + "PrivateBuild"
                                     << "<none>";
        QTest::newRow("key is a prefix") << table + "Product"
                                         << "<none>";
        QTest::newRow("below a text") << table + "ProductVersion\\More"
                                      << "<none>";
        QTest::newRow("unknown block") << "\\Nothing"
                                       << "<none>";
    }
    void lookupFindsStringTableTexts() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const QByteArray block = fixture::ShippedBlock();
        QCOMPARE(QueryText(block, block.size(), path), expected);
    }

    void rootGivesFixedInfoAndTranslationGivesLanguageAndCodePage() {
        const QByteArray block = fixture::ShippedBlock();
        const void* value = nullptr;
        quint32 len = 0;
        QVERIFY(
            platform::VerQueryValue(block.constData(), quint32(block.size()), "\\", &value, &len));
        QCOMPARE(len, 52u);
        const auto* fixed = static_cast<const uchar*>(value);
        QCOMPARE(qFromLittleEndian<quint32>(fixed), 0xFEEF04BDu);
        QCOMPARE(qFromLittleEndian<quint32>(fixed + 8), 0x00000009u);
        QCOMPARE(qFromLittleEndian<quint32>(fixed + 12), 0x00050000u);

        QVERIFY(platform::VerQueryValue(block.constData(), quint32(block.size()),
                                        "\\VarFileInfo\\Translation", &value, &len));
        QCOMPARE(len, 4u);
        QCOMPARE(qFromLittleEndian<quint16>(static_cast<const uchar*>(value)), 0x0409);
        QCOMPARE(qFromLittleEndian<quint16>(static_cast<const uchar*>(value) + 2), 0x04E4);
    }

    // Every damaged block is followed by a sentinel text; no value may reach into it.
    void damagedBlocksAreReadWithinTheirBounds_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        using namespace fixture;
        const QByteArray shipped = ShippedBlock();

        // The block's last node: a text that runs to the block's end without a NUL.
        VersionNode root = Root({StringTable("040904E4", ShippedStrings())});
        root.children.push_back(
            BlockNode(u"Extra", {VersionNode{u"Tail", true, {'e', 0, 'n', 0, 'd', 0}, {}}}));
        const QByteArray tail = Bytes(root);
        QTest::newRow("text without NUL at the block's end") << tail << "\\Extra\\Tail"
                                                             << "end";
        {
            QByteArray b = shipped;
            PutWord(b, 0, 0xFFFF);
            QTest::newRow("root length past the buffer")
                << b << kProductVersion << QStringLiteral("0.95 (Beta)") + QChar(0);
        }
        {
            QByteArray b = tail;
            PutWord(b, NodeOffset(b, "Extra"), 0xFFFF);
            PutWord(b, NodeOffset(b, "Tail"), 0xFFF0);
            PutWord(b, NodeOffset(b, "Tail") + 2, 0xFFF0);
            QTest::newRow("lengths of the last nodes past the buffer") << b << "\\Extra\\Tail"
                                                                       << "end";
        }
        {
            QByteArray b = shipped;
            PutWord(b, NodeOffset(b, "ProductVersion") + 2, 0x7FFF);
            QTest::newRow("value length past its node")
                << b << kProductVersion << QStringLiteral("0.95 (Beta)") + QChar(0);
        }
        {
            QByteArray b = shipped;
            PutWord(b, NodeOffset(b, "LegalCopyright"), 0);
            QTest::newRow("node of length zero ends its table") << b << kProductVersion << "<none>";
        }
        {
            const QByteArray b = shipped.left(NodeOffset(shipped, "ProductVersion") + 12);
            QTest::newRow("block cut inside a key") << b << kProductVersion << "<none>";
        }
        {
            const QByteArray b = shipped.left(NodeOffset(shipped, "ProductVersion") + 42);
            QTest::newRow("block cut inside a text") << b << kProductVersion << "0.9";
        }
        {
            const QByteArray b = shipped.left(NodeOffset(shipped, "ProductVersion"));
            QTest::newRow("keys before the cut are still found")
                << b << "\\StringFileInfo\\040904E4\\ProductName"
                << QStringLiteral("Celvora") + QChar(0);
        }
        QTest::newRow("block shorter than a node header") << shipped.left(5) << "\\"
                                                          << "<none>";
        QTest::newRow("empty block") << QByteArray() << kProductVersion << "<none>";
    }
    void damagedBlocksAreReadWithinTheirBounds() {
        QFETCH(QByteArray, block);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(QueryText(block + kSentinel, block.size(), path), expected);
        // And from a buffer of exactly the block's size, for the address sanitizer's sake.
        const std::unique_ptr<char[]> exact(new char[size_t(block.size())]);
        std::memcpy(exact.get(), block.constData(), size_t(block.size()));
        const void* value = nullptr;
        quint32 len = 0;
        platform::VerQueryValue(exact.get(), quint32(block.size()), path, &value, &len);
    }

    // The program's texts: the failure paths of loading, and the shipped block.
    void loadingFillsTheElevenTexts_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QStringList>("texts");
        using namespace fixture;
        const QStringList question(11, QStringLiteral("?"));
        QStringList noComments = Values(ShippedStrings());
        noComments[9] = QStringLiteral("?");

        QTest::newRow("shipped block") << ShippedBlock() << Values(ShippedStrings());
        QTest::newRow("no version block")
            << QByteArray() << (QStringList(10, QString()) << QStringLiteral("No"));
        QTest::newRow("no 040904E4 table, Pre-Release too")
            << Bytes(Root({StringTable("040904B0", ShippedStrings())})) << question;
        QTest::newRow("no string tables at all") << Bytes(Root({})) << question;
        QTest::newRow("one key missing")
            << Bytes(Root({StringTable("040904E4", Without(ShippedStrings(), "Comments"))}))
            << noComments;
        QTest::newRow("second table of the same language is not consulted")
            << Bytes(Root({StringTable("040904B0", ShippedStrings()),
                           StringTable("040904E4", Without(ShippedStrings(), "Comments"))}))
            << noComments;

        VersionNode unterminated =
            Root({StringTable("040904E4", Without(ShippedStrings(), "ProductVersion"))});
        unterminated.children.pop_back();  // so the text below ends the block
        unterminated.children[0].children[0].children.push_back(
            VersionNode{u"ProductVersion", true, {'0', 0, '.', 0, '9', 0, '5', 0}, {}});
        QStringList texts = Values(Without(ShippedStrings(), "ProductVersion"));
        texts.insert(8, QStringLiteral("0.95"));
        QTest::newRow("text without NUL ending the block") << Bytes(unterminated) << texts;
    }
    void loadingFillsTheElevenTexts() {
        QFETCH(QByteArray, block);
        QFETCH(QStringList, texts);
        uVersionInfo::LoadVersionInfoFromBlock(fixture::ShippedBlock());  // must be reset
        uVersionInfo::LoadVersionInfoFromBlock(block);
        QCOMPARE(LoadedTexts(), texts);
    }

    void textStopsAtItsFirstNul() {
        using namespace fixture;
        VersionNode root = Root({StringTable("040904E4", {})});
        root.children[0].children[0].children.push_back(
            VersionNode{u"ProductVersion", true, {'1', 0, 0, 0, '2', 0, 0, 0}, {}});
        uVersionInfo::LoadVersionInfoFromBlock(Bytes(root));
        QCOMPARE(uVersionInfo::ProductVersion, QStringLiteral("1"));
    }
};

QTEST_APPLESS_MAIN(VersionQueryTest)
#include "test_version_query.moc"

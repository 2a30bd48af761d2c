// The build tool's reading of the version script: texts as the resource compiler stores
// them, and a script it cannot read stops the build with the line at fault.
#include <QtTest>

#include "RcParser.h"

namespace {

std::string Script(const std::string& values) {
    return "1 VERSIONINFO\nFILEVERSION 0,9,5,0\nBEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n"
           "    BLOCK \"040904E4\"\n    BEGIN\n" +
           values + "\n    END\n  END\nEND\n";
}

}  // namespace

class VerblockScriptTest : public QObject {
    Q_OBJECT
private slots:
    void textsAreStoredAsTheResourceCompilerDoes_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("stored");  // UTF-16 characters, NUL included
        QTest::newRow("plain") << "\"Celvora\"" << QStringLiteral("Celvora") + QChar(0);
        QTest::newRow("empty") << "\"\"" << QString(QChar(0));
        QTest::newRow("escapes and doubled quote")
            << R"("q""t\x41\101\t")" << QStringLiteral("q\"tAA\t") + QChar(0);
        QTest::newRow("cut at the first NUL") << R"("ab\0cd\0")" << QStringLiteral("ab") + QChar(0);
    }
    void textsAreStoredAsTheResourceCompilerDoes() {
        QFETCH(QString, literal);
        QFETCH(QString, stored);
        const verblock::VersionNode root =
            verblock::ParseVersionInfo(Script("VALUE \"Key\", " + literal.toStdString()));
        const verblock::VersionNode& value = root.children.at(0).children.at(0).children.at(0);
        QVERIFY(value.text);
        QString text;
        for (size_t i = 0; i + 1 < value.value.size(); i += 2)
            text += QChar(value.value[i] | value.value[i + 1] << 8);
        QCOMPARE(text, stored);
    }

    void badScriptsNameTheirLine_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("line");
        QTest::newRow("unknown fixed statement")
            << "1 VERSIONINFO\nFILEVERSOIN 0,9,5,0\nBEGIN\nEND" << 2;
        QTest::newRow("version part too large")
            << "1 VERSIONINFO\nFILEVERSION 0,9,70000,0\nBEGIN\nEND" << 2;
        const std::string complete = Script("");
        QTest::newRow("missing END")
            << QString::fromStdString(complete.substr(0, complete.size() - 4)) << 11;
        QTest::newRow("unterminated text")
            << QString::fromStdString(Script("VALUE \"Key\", \"open")) << 8;
        QTest::newRow("text outside ASCII")
            << QString::fromStdString(Script("VALUE \"Key\", \"\\xA9 2026\"")) << 8;
        QTest::newRow("word value too large")
            << QString::fromStdString(Script("VALUE \"Translation\", 0x10409")) << 8;
        QTest::newRow("preprocessor line") << "#include <winver.h>\n1 VERSIONINFO" << 1;
        QTest::newRow("text after the block")
            << QString::fromStdString(Script("") + "2 VERSIONINFO\n") << 12;
    }
    void badScriptsNameTheirLine() {
        QFETCH(QString, script);
        QFETCH(int, line);
        try {
            verblock::ParseVersionInfo(script.toStdString());
            QFAIL("the script was accepted");
        } catch (const verblock::RcError& e) {
            QCOMPARE(e.line, line);
        }
    }
};

QTEST_APPLESS_MAIN(VerblockScriptTest)
#include "test_verblock_script.moc"

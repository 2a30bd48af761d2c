// The text side of the Tip of the Day: blank trimming, the tips file's lines and the
// format expansion of a tip, with what the label makes of the result.
#include <QTemporaryDir>
#include <QtTest>

#include "TipFormat.h"
#include "TipsFile.h"
#include "uStrings.h"

namespace {

// What ExpandTip throws, or an empty text when it succeeds.
QString formatError(const QString& tip) {
    try {
        TipFormat::ExpandTip(tip);
    } catch (const TipFormat::EFormatError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QString noArgument(const QString& specifier) {
    return QStringLiteral("No argument for format '%1'").arg(specifier);
}
QString invalid(const QString& specifier) {
    return QStringLiteral("Format '%1' invalid or incompatible with argument").arg(specifier);
}

// The label text inside the block that keeps blanks.
QString labelBody(const QString& text) {
    const QString html = TipFormat::LabelRichText(text);
    const QString open = QStringLiteral("<div style=\"white-space:pre-wrap\">");
    const QString close = QStringLiteral("</div>");
    if (!html.startsWith(open) || !html.endsWith(close))
        return QStringLiteral("unwrapped: ") + html;
    return html.mid(open.size(), html.size() - open.size() - close.size());
}

}  // namespace

class TipsTextTest : public QObject {
    Q_OBJECT
private slots:
    void stripRemovesOnlyBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<QString>("leading");
        QTest::addColumn<QString>("both");
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("blanks only") << "    "
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("inner blanks stay") << "  a  b  "
                                           << "  a  b"
                                           << "a  b  "
                                           << "a  b";
        QTest::newRow("tabs stay") << "\t a \t"
                                   << "\t a \t"
                                   << "\t a \t"
                                   << "\t a \t";
        QTest::newRow("line ends stay") << " a\r\n"
                                        << " a\r\n"
                                        << "a\r\n"
                                        << "a\r\n";
        QTest::newRow("no-break space stays")
            << QStringLiteral(" \u00a0x\u00a0 ") << QStringLiteral(" \u00a0x\u00a0")
            << QStringLiteral("\u00a0x\u00a0 ") << QStringLiteral("\u00a0x\u00a0");
    }
    void stripRemovesOnlyBlanks() {
        QFETCH(QString, text);
        QFETCH(QString, trailing);
        QFETCH(QString, leading);
        QFETCH(QString, both);
        const QString before = text;
        QCOMPARE(uStrings::StripTrailingSpaces(text), trailing);
        QCOMPARE(uStrings::StripLeadingSpaces(text), leading);
        QCOMPARE(uStrings::StripSpaces(text), both);
        QCOMPARE(text, before);
    }

    void splitLinesEndsAtEveryKindOfLineEnd_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("last line without end") << QByteArray("a") << QStringList{"a"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lone LF and lone CR") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
        QTest::newRow("LF LF is an empty line")
            << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("NUL ends the text")
            << QByteArray("a\r\nb\0c\r\nd", 10) << QStringList{"a", "b"};
        QTest::newRow("NUL first") << QByteArray("\0abc", 4) << QStringList{};
        QTest::newRow("bytes are Latin-1")
            << QByteArray("caf\xe9\xa0") << QStringList{QStringLiteral("caf\u00e9\u00a0")};
    }
    void splitLinesEndsAtEveryKindOfLineEnd() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(TipsFile::SplitLines(bytes), lines);
    }

    void parseTipsTrimsAndDropsEmptyLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("sentence, empty, blanks, tab")
            << QByteArray("   Draw with the mouse.  \r\n\r\n      \r\n\tTabbed tip\r\n")
            << QStringList{"Draw with the mouse.", "\tTabbed tip"};
        QTest::newRow("only blank lines") << QByteArray(" \r\n\n  \r") << QStringList{};
        QTest::newRow("a tab alone is a tip") << QByteArray(" \t \n") << QStringList{"\t"};
        QTest::newRow("consecutive empties between tips")
            << QByteArray("one\n\n\n \n two \r\r") << QStringList{"one", "two"};
        QTest::newRow("no-break space is kept")
            << QByteArray(" \xa0 \n") << QStringList{QStringLiteral("\u00a0")};
        // Many tips among many empty lines: the order and the count stay exact.
        QByteArray many;
        QStringList manyTips;
        for (int i = 0; i < 50000; ++i) {
            many += QByteArray::number(i) + "\n \n";
            manyTips << QString::number(i);
        }
        QTest::newRow("50,000 tips, each followed by a blank line") << many << manyTips;
    }
    void parseTipsTrimsAndDropsEmptyLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tips);
        QCOMPARE(TipsFile::ParseTips(bytes), tips);
    }

    void loadLinesFailsForMissingFileAndFolder() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(!TipsFile::LoadLines(dir.filePath("qorda.txt")).has_value());
        QVERIFY(QDir(dir.path()).mkdir("qorda.txt"));
        QVERIFY(!TipsFile::LoadLines(dir.filePath("qorda.txt")).has_value());

        QFile file(dir.filePath("tips.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("  first \r\n");
        file.close();
        QCOMPARE(TipsFile::LoadLines(file.fileName()), QStringList{"  first "});
    }

    void expandTipFollowsTheFormatTable_data() {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("shown");  // when there is no error
        QTest::addColumn<QString>("error");
        const QString cr = QStringLiteral("\r");
        const auto row = [](const char* name, const QString& tip, const QString& shown) {
            QTest::newRow(name) << tip << shown << QString();
        };
        const auto fails = [](const char* name, const QString& tip, const QString& error) {
            QTest::newRow(name) << tip << QString() << error;
        };
        row("plain text", "Click a dot.", "Click a dot.");
        row("empty", "", "");
        row("percent percent", "100%% lit", "100% lit");
        row("s is a line break", "One.%sTwo.", "One." + cr + "Two.");
        row("upper-case S", "One.%STwo.", "One." + cr + "Two.");
        row("ten arguments", QString("%s").repeated(10), cr.repeated(10));
        row("index 0", "%0:s", cr);
        row("index 9", "%9:s", cr);
        row("index then in turn", "%8:s%s", cr + cr);
        row("width fills on the left", "%3s|", "  " + cr + "|");
        row("minus fills on the right", "%-3s|", cr + "  |");
        row("width 0", "%0s", cr);
        row("precision 1 keeps the argument", "%.1s", cr);
        row("precision 0 gives nothing", "a%.0sb", "ab");
        row("empty precision counts as 0", "a%.sb", "ab");
        row("precision 0 and width", "%3.0s|", "   |");
        row("all parts", "%1:-3.5s|", cr + "  |");
        row("star width uses an argument", QString("%*s").repeated(5), cr.repeated(5));
        row("star precision is 0", "a%.*sb", "ab");
        row("percent at the end", "The end%", "The end");
        row("cut after index", "a%s%1:", "a" + cr);
        row("cut after minus", "a%-", "a");
        row("cut after width", "a%12", "a");
        row("cut after point", "a%3.", "a");
        row("cut after star", "a%*", "a");

        fails("d", "Tip %d here", invalid("%d"));
        fails("x", "%x", invalid("%x"));
        fails("percent blank", "100% sure", invalid("% "));
        fails("full float specifier", "%5.2f", invalid("%5.2f"));
        fails("minus before index", "%-0:s", invalid("%-0:"));
        fails("eleventh s", QString("%s").repeated(11), noArgument("%s"));
        fails("index 10", "%10:s", noArgument("%10:s"));
        fails("index past int", "%99999999999:s", noArgument("%99999999999:s"));
        fails("index 9 then in turn", "%9:s%s", noArgument("%s"));
        fails("stars use arguments up", QString("%*s").repeated(5) + "%s", noArgument("%s"));
        fails("no argument comes before the type", "%9:s%*d", noArgument("%*d"));
        fails("invalid specifier cut to 31", "%" + QString(40, '0') + "d",
              invalid("%" + QString(30, '0')));
        fails("missing argument cut to 31", "%" + QString(35, '0') + "10:s",
              noArgument("%" + QString(30, '0')));
        fails("text before the error is not shown", "Good%sbad%d", invalid("%d"));
    }
    void expandTipFollowsTheFormatTable() {
        QFETCH(QString, tip);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        QCOMPARE(formatError(tip), error);
        if (error.isEmpty()) QCOMPARE(TipFormat::ExpandTip(tip), shown);
    }

    void hugeWidthIsFilledToTheCapOnly() {
        const QString out = TipFormat::ExpandTip("%2000000000s");
        QCOMPARE(out.size(), TipFormat::kMaxWidth);
        QVERIFY(out.endsWith('\r'));
    }

    void labelShowsWhatTheTipMeans_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain") << "Hello"
                               << "Hello";
        QTest::newRow("carriage return breaks the line") << "One.\rTwo."
                                                         << "One.<br>Two.";
        QTest::newRow("ampersand underlines") << "Sa&ve"
                                              << "Sa<u>v</u>e";
        QTest::newRow("double ampersand") << "Fill && Clear"
                                          << "Fill &amp; Clear";
        QTest::newRow("triple ampersand") << "a&&&b"
                                          << "a&amp;<u>b</u>";
        QTest::newRow("ampersand at the end") << "Done&"
                                              << "Done";
        QTest::newRow("ampersand before a break") << "a&\rb"
                                                  << "a<br>b";
        QTest::newRow("markup is text") << "<b>x</b> \"q\""
                                        << "&lt;b&gt;x&lt;/b&gt; &quot;q&quot;";
        QTest::newRow("tab to column 8") << "\tx"
                                         << "        x";
        QTest::newRow("tab after text") << "abc\tx"
                                        << "abc     x";
        QTest::newRow("tab counts from the break") << "abcdefghij\rab\tx"
                                                   << "abcdefghij<br>ab      x";
        QTest::newRow("blanks kept") << "a   b"
                                     << "a   b";
        // The label's 289 x 129 pixels show far less than the first 4,096 characters.
        const QString cut(TipFormat::kMaxShownLength, QLatin1Char('a'));
        QTest::newRow("a tip of 10 MB: its first 4,096 characters")
            << cut + QString(10 * 1024 * 1024, QLatin1Char('b')) << cut;
        QTest::newRow("exactly 4,096 characters") << cut << cut;
    }
    void labelShowsWhatTheTipMeans() {
        QFETCH(QString, text);
        QFETCH(QString, body);
        QCOMPARE(labelBody(text), body);
    }
};

QTEST_APPLESS_MAIN(TipsTextTest)
#include "test_tips_text.moc"

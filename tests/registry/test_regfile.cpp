// The registry export format: what regedit writes is read (encodings, line ends,
// continuation lines, escapes, comments), lines that cannot be read are counted
// without losing the rest, and our own output keeps regedit's layout and reads back
// to the same bytes.
#include <QtTest>

#include "RegDump.h"
#include "RegFile.h"

using namespace platform;

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kMain = QStringLiteral("[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]");

// A 5.00 file in ASCII with CR LF, as our writer and hand edits make it.
QByteArray asciiFile(const QStringList& lines) {
    return (QStringList{kHeader, QString()} + lines).join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// Builds the expected or input document in the order given, because appendKey adds at the end:
// writesRegeditLayout passes Main, Empty, Tips and expects them back in that order. createKey,
// tested last in this class, sorts a new key among its siblings instead.
RegDocument documentOf(const QList<RegKey>& keys) {
    RegDocument d;
    for (const RegKey& k : keys) {
        // The reference is used only for this key's values, before the next appendKey can move the
        // stored keys.
        RegKey& made = d.appendKey(k.path);
        for (const RegEntry& e : k.values) RegDocument::setValue(made, e.name, e.value);
    }
    return d;
}

// The hex text is the stored byte order, so a Dword is written low byte first: "9cffffff" is
// 0xffffff9c, or -100. Length is not checked against the type, which lets tests build a Dword of
// two bytes or a text without its terminator.
RegValue bin(const QByteArray& hex, RegType type = RegType::Binary) {
    return {type, QByteArray::fromHex(hex)};
}

}  // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the slot of the same name. The reading tests feed raw bytes to ParseRegFile and compare a
// text dump. The writing tests compare exact bytes from WriteRegFile and then parse them again.
// The class has no fields, so no test depends on what another left behind.
class TestRegFile : public QObject {
    Q_OBJECT

private slots:
    void readsWhatRegeditWrites_data();
    void readsWhatRegeditWrites();
    void keepsReadablePartOfBadFile_data();
    void keepsReadablePartOfBadFile();
    void writesRegeditLayout();
    void wrapsLongHexLikeRegedit();
    void ownOutputRoundTripsByteForByte_data();
    void ownOutputRoundTripsByteForByte();
    void regeditExportInAsciiRoundTrips();
    void regeditUtf16ExportRoundTripsByteForByte_data();
    void regeditUtf16ExportRoundTripsByteForByte();
    void writesAsciiOnlyWhileRegeditReadsItBack_data();
    void writesAsciiOnlyWhileRegeditReadsItBack();
    void newKeysTakeTheirPlaceAmongSiblings();
};

// The expected dump has the key in brackets, then one line per value: name, "=", the type number
// in hex, ":", and the data bytes in hex. The default value appears as "@". Lines are joined by a
// line feed with none after the last.
void TestRegFile::readsWhatRegeditWrites_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("dump");
    // It ends in a line feed so that value lines can be appended directly. A row whose last key
    // has no values must chop it off again.
    const QString main =
        QStringLiteral("[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\n");

    // The digits after dword: run from high to low, while the stored bytes run from low to high.
    // So 000000c8 becomes c8000000 and FFFFFF9C becomes 9cffffff. Upper-case digits are accepted
    // although the writer produces lower case.
    QTest::newRow("dword") << asciiFile(
                                  {kMain, R"("Top"=dword:000000c8)", R"("Left"=dword:FFFFFF9C)"})
                           << main + "Top=4:c8000000\nLeft=4:9cffffff";
    // Missing digits count as leading zeros, so c8 means 000000c8. More than eight digits are
    // refused, as the bad-file rows show.
    QTest::newRow("dword with fewer digits")
        << asciiFile({kMain, R"("Top"=dword:c8)"}) << main + "Top=4:c8000000";
    QTest::newRow("string with escapes")
        << asciiFile({kMain, R"("Path"="C:\\Tools\\\"new\"")", R"("Empty"="")"})
        << main + "Path=1:" + wideHex(QStringLiteral(R"(C:\Tools\"new")")) +
               "\nEmpty=1:" + wideHex(QString());
    // Only a backslash or a quote is unescaped after a backslash. Here a\b stays three characters
    // long, which keeps hand-written paths with single backslashes readable.
    QTest::newRow("other backslashes stay as written")
        << asciiFile({kMain, R"("Path"="a\b")"})
        << main + "Path=1:" + wideHex(QStringLiteral(R"(a\b)"));
    // An unquoted @ is the key's default value, which has an empty name in the document. Quoted
    // names are unescaped by the same rules as quoted texts.
    QTest::newRow("name with escapes and default value")
        << asciiFile({kMain, R"(@="default")", R"("say \"hi\" \\"=dword:00000001)"})
        << main + "@=1:" + wideHex(QStringLiteral("default")) + "\nsay \"hi\" \\=4:01000000";
    // The number in hex(n) is the type itself, in hex: b gives type b, and ffff0001 passes through
    // as an unknown type. Plain hex: is type 3. Nothing after the colon means a value with zero
    // bytes and is not an error. The \x30 in the expected text is just the digit 0.
    QTest::newRow("binary, expand, multi, qword, none, custom type")
        << asciiFile({kMain, R"("Blob"=hex:01,02,ff)", R"("Env"=hex(2):25,00,41,00,25,00,00,00)",
                      R"("List"=hex(7):61,00,00,00,62,00,00,00,00,00)",
                      R"("Big"=hex(b):01,00,00,00,00,00,00,00)", R"("Nothing"=hex(0):)",
                      R"("Odd"=hex(ffff0001):2a)", R"("NoBytes"=hex:)"})
        << main +
               "Blob=3:0102ff\nEnv=2:250041002500000\x30\nList=7:61000000620000000000\n"
               "Big=b:0100000000000000\nNothing=0:\nOdd=ffff0001:2a\nNoBytes=3:";
    // A backslash at the end joins the next line, and the two leading blanks are dropped. The
    // three physical lines carry 21, 3 and 1 bytes, so the value has 25 bytes, 00 to 18.
    QTest::newRow("continuation lines")
        << asciiFile(
               {kMain,
                R"("Blob"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\)",
                "  15,16,17,\\", "  18"})
        << main + "Blob=3:" +
               QString::fromLatin1(QByteArray::fromHex("00010203040506070809"
                                                       "0a0b0c0d0e0f1011121314"
                                                       "15161718")
                                       .toHex());
    QTest::newRow("comments, blank lines, blanks around =")
        << asciiFile({"; written by hand", kMain, "", "  ; indented comment",
                      R"("Top" = dword:00000001  )"})
        << main + "Top=4:01000000";
    // A section without values must survive reading, because an empty key is itself information:
    // OpenKey without create succeeds only if the key is there.
    QTest::newRow("empty key is kept")
        << asciiFile({"[HKEY_CURRENT_USER\\Software\\VarnelloInc]", "", kMain})
        << "[HKEY_CURRENT_USER\\Software\\VarnelloInc]\n" + main.chopped(1);
    // The file is joined by hand here and in the next row, since asciiFile always uses CR LF.
    QTest::newRow("LF line ends")
        << (kHeader + "\n\n" + kMain + "\n\"Top\"=dword:00000002\n").toUtf8()
        << main + "Top=4:02000000";
    QTest::newRow("CR line ends")
        << (kHeader + "\r\r" + kMain + "\r\"Top\"=dword:00000002\r").toUtf8()
        << main + "Top=4:02000000";
    QTest::newRow("UTF-16LE with BOM, as regedit exports")
        << utf16File(kHeader + "\r\n\r\n" + kMain +
                     "\r\n\"Gr\u00fc\u00dfe\"=\"Stra\u00dfe \u20ac\"\r\n\r\n")
        << main + QStringLiteral("Gr\u00fc\u00dfe=1:") +
               wideHex(QStringLiteral("Stra\u00dfe \u20ac"));
    // mid(2) cuts off the two bytes FF FE, so the parser has to recognise UTF-16 from the content
    // alone.
    QTest::newRow("UTF-16LE without BOM")
        << utf16File(kHeader + "\r\n\r\n" + kMain + "\r\n\"Top\"=dword:00000003\r\n").mid(2)
        << main + "Top=4:03000000";
    // The three mark bytes must not become part of the header line, and C3 A9 must be read as one
    // character, not as two 8-bit ones.
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xef\xbb\xbf") + asciiFile({kMain, "\"Name\"=\"caf\xc3\xa9\""})
        << main + "Name=1:" + wideHex(QStringLiteral("caf\u00e9"));
    // The value line is appended as raw bytes, because going through QString would turn it into
    // UTF-8. E9 followed by a blank is not valid UTF-8, so the text is read as Windows-1252, where
    // E9 is U+00E9 and 80 is the euro sign.
    QTest::newRow("8-bit Windows-1252 text")
        << asciiFile({kMain}) + "\"Name\"=\"caf\xe9 \x80\"\r\n"
        << main + "Name=1:" + wideHex(QStringLiteral("caf\u00e9 \u20ac"));
    // In a REGEDIT4 file the bytes of hex(2) are 8-bit characters and must be widened: the four
    // bytes 25,41,25,00 become eight. In a 5.00 file the same type already holds UTF-16 bytes,
    // which are taken as they stand.
    QTest::newRow("REGEDIT4 texts in hex are 8-bit")
        << QByteArray("REGEDIT4\r\n\r\n" + kMain.toUtf8() + "\r\n\"Env\"=hex(2):25,41,25,00\r\n")
        << main + "Env=2:" + wideHex(QStringLiteral("%A%"));
    // The short root name is expanded on reading, so both spellings lead to the same key.
    QTest::newRow("abbreviated root")
        << asciiFile({"[HKCU\\Software\\VarnelloInc\\Pixmora\\Main]", R"("Top"=dword:00000001)"})
        << main + "Top=4:01000000";
    // Keys and names are matched without regard to case, so the second section continues the
    // first. "TOP" replaces the data of "Top" but changes neither its spelling nor its place
    // before Left.
    QTest::newRow("repeated key and value: the last value wins")
        << asciiFile({kMain, R"("Top"=dword:00000001)", R"("Left"=dword:00000002)",
                      "[hkey_current_user\\SOFTWARE\\varnelloinc\\pixmora\\main]",
                      R"("TOP"=dword:00000003)"})
        << main + "Top=4:03000000\nLeft=4:02000000";
    // Deletions take effect in file order on what was read so far: "Top"=- drops the value set two
    // lines earlier, and the [-...] line drops the whole key Other with its X.
    QTest::newRow("deletions") << asciiFile(
                                      {kMain, R"("Top"=dword:00000001)", R"("Left"=dword:00000002)",
                                       R"("Top"=-)", "[HKEY_CURRENT_USER\\Software\\Other]",
                                       R"("X"=dword:1)", "[-HKEY_CURRENT_USER\\Software\\Other]"})
                               << main + "Left=4:02000000";
    // No bytes at all is a valid empty document. A file that has text but no header is a problem,
    // as the next test's first row shows.
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestRegFile::readsWhatRegeditWrites() {
    QFETCH(QByteArray, file);
    QFETCH(QString, dump);
    const RegParseResult r = ParseRegFile(file);
    // Comparing the problem text before ok() makes a failing row print what the parser objected
    // to.
    QCOMPARE(r.problem, QString());
    QVERIFY(r.ok());
    QCOMPARE(regDump(r.document), dump);
}

// badLine is the first unreadable line, counted from 1, and badLines is how many there were. Many
// rows put the bad line between Top and Left, so finding both in the dump proves that reading went
// on after it.
void TestRegFile::keepsReadablePartOfBadFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("dump");
    QTest::addColumn<int>("badLine");
    QTest::addColumn<int>("badLines");
    const QString main =
        QStringLiteral("[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\n");
    const QString good = main + "Top=4:01000000\nLeft=4:02000000";

    // The first line is counted as bad because it is not a header, yet it is still used as a key
    // line. Otherwise Top and Left would have no key to belong to.
    QTest::newRow("no header") << QByteArray(kMain.toUtf8() +
                                             "\r\n\"Top\"=dword:1\r\n\"Left\"=dword:2\r\n")
                               << good << 1 << 1;
    // A value with no key open is dropped. It is not held back for the key that follows.
    QTest::newRow("value before any key")
        << asciiFile({R"("Early"=dword:1)", kMain, R"("Top"=dword:1)", R"("Left"=dword:2)"}) << good
        << 3 << 1;
    // One bad byte costs the whole value: the readable 01 before it is not stored as a shortened
    // Blob.
    QTest::newRow("bad hex byte") << asciiFile({kMain, R"("Top"=dword:1)", R"("Blob"=hex:01,zz)",
                                                R"("Left"=dword:2)"})
                                  << good << 5 << 1;
    // The number of digits decides, not the value, which would be just 1.
    QTest::newRow("dword of nine digits")
        << asciiFile({kMain, R"("Top"=dword:1)", R"("X"=dword:000000001)", R"("Left"=dword:2)"})
        << good << 5 << 1;
    QTest::newRow("string without closing quote")
        << asciiFile({kMain, R"("Top"=dword:1)", R"("X"="open)", R"("Left"=dword:2)"}) << good << 5
        << 1;
    QTest::newRow("name without closing quote")
        << asciiFile({kMain, R"("Top"=dword:1)", R"("X=dword:1)", R"("Left"=dword:2)"}) << good << 5
        << 1;
    QTest::newRow("unknown type") << asciiFile({kMain, R"("Top"=dword:1)", R"("X"=qword:1)",
                                                R"("Left"=dword:2)"})
                                  << good << 5 << 1;
    QTest::newRow("stray text") << asciiFile(
                                       {kMain, R"("Top"=dword:1)", "Left=2", R"("Left"=dword:2)"})
                                << good << 5 << 1;
    QTest::newRow("key without closing bracket: its values go with it")
        << asciiFile({kMain, R"("Top"=dword:1)", R"("Left"=dword:2)", "[HKEY_CURRENT_USER\\X",
                      R"("Y"=dword:1)"})
        << good << 6 << 1;
    // The same skipping applies when the root name is unknown. It ends at the next good key line,
    // so Main is read normally.
    QTest::newRow("unknown root key: its values go with it")
        << asciiFile({"[HKEY_NOWHERE\\X]", R"("Y"=dword:1)", kMain, R"("Top"=dword:1)",
                      R"("Left"=dword:2)"})
        << good << 3 << 1;
    QTest::newRow("continued bad hex counts once")
        << asciiFile({kMain, R"("Top"=dword:1)", R"("Blob"=hex:01,\)", "  zz,\\", "  03",
                      R"("Left"=dword:2)"})
        << good << 5 << 1;
    QTest::newRow("several bad lines")
        << asciiFile({kMain, "garbage", R"("Top"=dword:1)", "more garbage", R"("Left"=dword:2)"})
        << good << 4 << 2;
    // The sixteen zero bytes after the last line end contain no line break, so they make up a
    // single bad line, number 6. This is what a file can look like after an interrupted write.
    QTest::newRow("NUL bytes") << asciiFile({kMain, R"("Top"=dword:1)", R"("Left"=dword:2)"}) +
                                      QByteArray(16, '\0')
                               << good << 6 << 1;
    // D800 alone is half of a surrogate pair and not a valid character, so a name holding it is
    // refused. As value data the same unit is allowed, because hex(1) can carry it; see the
    // LoneSurrogate value in the round-trip rows.
    QTest::newRow("UTF-16 name with an unpaired surrogate")
        << utf16File(kHeader + "\r\n\r\n" + kMain + "\r\n\"Top\"=dword:1\r\n\"" + QChar(0xd800) +
                     "\"=dword:1\r\n\"Left\"=dword:2\r\n")
        << good << 5 << 1;
    QTest::newRow("UTF-16 cut in the middle of a character")
        << utf16File(kHeader + "\r\n\r\n" + kMain + "\r\n\"Top\"=dword:1\r\n\"Left\"=dword:2\r\n") +
               "x"
        << good << 6 << 1;
}

void TestRegFile::keepsReadablePartOfBadFile() {
    QFETCH(QByteArray, file);
    QFETCH(QString, dump);
    QFETCH(int, badLine);
    QFETCH(int, badLines);
    const RegParseResult r = ParseRegFile(file);
    // The surviving values are checked first, since losing them would matter most. The problem
    // text only has to be present, so its wording can change without touching these rows.
    QCOMPARE(regDump(r.document), dump);
    QVERIFY2(!r.problem.isEmpty(), "a bad line names its problem");
    QCOMPARE(r.badLine, badLine);
    QCOMPARE(r.badLineCount, badLines);
}

void TestRegFile::writesRegeditLayout() {
    // The last two values show when the short forms must not be used. dword: always means four
    // bytes and a quoted text always implies a terminator, so a two-byte Dword and a text without
    // terminator go out as hex(4) and hex(1). Any other form would change their bytes on reading.
    const RegDocument d = documentOf(
        {{"HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main",
          {{"Top", bin("c8000000", RegType::Dword)}, {"Left", bin("9cffffff", RegType::Dword)}}},
         {"HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Empty", {}},
         {"HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Tips",
          {{"", {RegType::Sz, wideBytes("C:\\Tips \"1\"")}},
           {"Name", {RegType::Sz, wideBytes(QStringLiteral("Stra\u00dfe"))}},
           {"Blob", bin("0102")},
           {"Short", bin("0100", RegType::Dword)},
           {"Unterminated", bin("4100", RegType::Sz)}}}});
    const QByteArray expected =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\r\n"
        "\"Top\"=dword:000000c8\r\n"
        "\"Left\"=dword:ffffff9c\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Empty]\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Tips]\r\n"
        "@=\"C:\\\\Tips \\\"1\\\"\"\r\n"
        "\"Name\"=\"Stra\u00dfe\"\r\n"
        "\"Blob\"=hex:01,02\r\n"
        "\"Short\"=hex(4):01,00\r\n"
        "\"Unterminated\"=hex(1):41,00\r\n"
        "\r\n";
    // The text outside ASCII makes it a UTF-16 file, where the text goes quoted.
    QCOMPARE(WriteRegFile(d), utf16File(QString::fromUtf8(expected)));
}

// A line is broken after the comma that brings it to 77 characters or more; the
// continuation lines, indented by two blanks, hold 25 bytes.
void TestRegFile::wrapsLongHexLikeRegedit() {
    QByteArray data;
    // With the name Settings the line starts with 15 characters and each byte adds three. After 20
    // bytes it has 75, after 21 it has 78 and is broken. A continuation line has 2 + 25 * 3 = 77.
    // So the 50 bytes split into 21, 25 and 4.
    for (int i = 0; i < 50; ++i) data.append(char(i));
    const RegDocument d =
        documentOf({{"HKEY_CURRENT_USER\\A", {{"Settings", {RegType::Binary, data}}}}});
    const QByteArray expected =
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
        "\"Settings\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\r\n"
        "  15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,\\\r\n"
        "  2e,2f,30,31\r\n\r\n";
    QCOMPARE(WriteRegFile(d), expected);
    // The expected text is parsed instead of the writer's output, so the reader is tested even if
    // the writer is wrong.
    QCOMPARE(ParseRegFile(expected).document, d);
}

void TestRegFile::ownOutputRoundTripsByteForByte_data() {
    QTest::addColumn<RegDocument>("document");
    QTest::addColumn<bool>("utf16");
    // Multiplying by 7 and keeping the low eight bits spreads the values over the whole byte
    // range: index 37 gives 259, stored as 03.
    auto bytes = [](int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b.append(char(i * 7));
        return b;
    };
    QList<RegEntry> sizes;
    // The sizes lie around the places where lines break. For B23 the line starts with 10
    // characters and passes 77 at byte 23, and the second line ends at byte 48. The name of 70
    // letters is already past the limit before its first byte. The number in the name keeps the
    // entries apart, since setValue would replace one of the same name.
    for (int n : {0, 1, 2, 20, 21, 22, 23, 46, 47, 48, 100, 1000})
        for (const QString& name :
             {QStringLiteral("B"), QStringLiteral("Settings"), QString(70, QLatin1Char('n'))})
            sizes.append({name + QString::number(n), {RegType::Binary, bytes(n)}});
    QTest::newRow("binary of many sizes and name lengths")
        << documentOf({{"HKEY_CURRENT_USER\\Software\\A", sizes}}) << false;
    // Several of these cannot go between quotes: a line break would end the line, and a text with
    // no bytes would come back with a terminator. The umlauts can be quoted, but they force the
    // file into UTF-16.
    QTest::newRow("texts that need hex(1)")
        << documentOf({{"HKEY_CURRENT_USER\\A",
                        {{"Umlaut", {RegType::Sz, wideBytes(QStringLiteral("Gr\u00fc\u00dfe"))}},
                         {"Line", {RegType::Sz, wideBytes(QStringLiteral("two\r\nlines"))}},
                         {"Tab", {RegType::Sz, wideBytes(QStringLiteral("a\tb"))}},
                         {"NoBytes", {RegType::Sz, {}}},
                         {"OddBytes", bin("410000", RegType::Sz)},
                         {"InnerNul", bin("410000004200000", RegType::Sz)},
                         {"LoneSurrogate", bin("00d80000", RegType::Sz)},
                         {"Plain", {RegType::Sz, wideBytes(QStringLiteral("~ !\"\\ plain"))}},
                         {"Empty", {RegType::Sz, wideBytes(QString())}}}}})
        << true;
    // The unnamed value and a value really named @ must stay apart, written as @= and "@"=. The
    // key path contains a bracket, so the reader may not end the path at the first ] it meets.
    QTest::newRow("names and types")
        << documentOf({{"HKEY_CURRENT_USER\\A\\Mixed Case\\with ] bracket",
                        {{"", bin("01", RegType::Binary)},
                         {"@", bin("02000000", RegType::Dword)},
                         {"quote \" and \\ backslash", bin("", RegType::None)},
                         {QStringLiteral("N\u00e4me"), bin("0100000000000000", RegType::Qword)},
                         {"Custom", bin("2a", RegType(0xffff0001))},
                         {"Dword3", bin("010203", RegType::Dword)}}},
                       {"HKEY_CURRENT_USER\\A\\Empty", {}},
                       {"HKEY_LOCAL_MACHINE\\Software\\Elsewhere", {{"X", bin("01")}}}})
        << true;
    QTest::newRow("plain ASCII texts and numbers")
        << documentOf({{"HKEY_CURRENT_USER\\A",
                        {{"Plain", {RegType::Sz, wideBytes(QStringLiteral("~ !\"\\ plain"))}},
                         {"Top", bin("c8000000", RegType::Dword)},
                         {"High bytes", bin("ff80fe")}}}})
        << false;
    // A document without keys must still yield a file that reads back without a problem.
    QTest::newRow("no keys") << RegDocument() << false;
}

void TestRegFile::ownOutputRoundTripsByteForByte() {
    QFETCH(RegDocument, document);
    const QByteArray first = WriteRegFile(document);
    const RegParseResult read = ParseRegFile(first);
    QCOMPARE(read.problem, QString());
    QCOMPARE(read.document, document);
    QFETCH(bool, utf16);
    QCOMPARE(read.utf16, utf16);
    // Passing read.utf16 back is what keeps the encoding on a second save. Writing the document
    // that was read must then give the first bytes again, so repeated load and save cannot drift.
    QCOMPARE(WriteRegFile(read.document, read.utf16), first);
    QCOMPARE(first.startsWith("\xff\xfe"), utf16);
    // The cast to uchar matters because char may be signed, and then a high byte would be negative
    // and pass the comparison.
    if (!utf16)
        QVERIFY(std::all_of(first.begin(), first.end(), [](char c) { return uchar(c) < 0x80; }));
}

// A regedit export, converted to ASCII by hand, reads as the export did.
void TestRegFile::regeditExportInAsciiRoundTrips() {
    const QByteArray exported =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\VarnelloInc]\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora]\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\r\n"
        "\"Top\"=dword:000000c8\r\n"
        "\"Left\"=dword:00000064\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Tips]\r\n"
        "\"Show On Startup\"=dword:00000001\r\n"
        "\"Current Tip\"=dword:00000003\r\n"
        "\"ShellState\"=hex:24,00,00,00,32,a8,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\r\n"
        "  01,00,00,00,13,00,00,00,00,00,00,00,62,00,00,00\r\n"
        "\"Path\"=hex(2):25,00,55,00,53,00,45,00,52,00,50,00,52,00,4f,00,46,00,49,00,4c,\\\r\n"
        "  00,45,00,25,00,00,00\r\n"
        "\r\n";
    const RegParseResult read = ParseRegFile(exported);
    QVERIFY(read.ok());
    // There is no byte-order mark, so the flag is false. Any UTF-16 in the output below therefore
    // comes from the content, the hex(2) value, and not from the encoding that was read.
    QVERIFY(!read.utf16);
    // regedit would widen the hex(2) bytes of an 8-bit file once more, so it is written
    // back as regedit saved it: in UTF-16.
    const QByteArray asSaved = utf16File(QString::fromLatin1(exported));
    QCOMPARE(WriteRegFile(read.document), asSaved);
    // The two encodings of the same lines must yield equal documents, so a user may convert an
    // export without changing a value.
    QCOMPARE(ParseRegFile(asSaved).document, read.document);
}

namespace {

// regedit's byte layout of an export: FF FE, then every character as a little-endian
// 16-bit unit, lines ended by 0D 00 0A 00, a blank line after every key.
QByteArray regeditBytes(const QStringList& lines) {
    // The bytes are spelled out here instead of using utf16File, so the expectation does not rest
    // on another helper. The length 2 is given explicitly. Low byte first, U+20AC becomes AC 20.
    // The empty string at the end of each caller's list makes the blank line after the key.
    QByteArray out("\xff\xfe", 2);
    for (const QString& line : lines) {
        for (QChar c : line + QStringLiteral("\r\n")) {
            out.append(char(c.unicode() & 0xff));
            out.append(char(c.unicode() >> 8));
        }
    }
    return out;
}

}  // namespace

void TestRegFile::regeditUtf16ExportRoundTripsByteForByte_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("dump");
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\Gr\u00f6\u00dfe");
    // Once the file is UTF-16, text outside ASCII stays readable between quotes, in names and in
    // data. Falling back to hex(1) here would change the exported bytes.
    QTest::newRow("names outside ASCII, texts quoted")
        << regeditBytes({kHeader, "", "[" + key + "]",
                         QStringLiteral("\"Schl\u00fcssel\"=\"Stra\u00dfe \u20ac 10\""),
                         QStringLiteral("\"\u65e5\u672c\"=dword:0000002a"), ""})
        << "[" + key + "]\n" + QStringLiteral("Schl\u00fcssel=1:") +
               wideHex(QStringLiteral("Stra\u00dfe \u20ac 10")) +
               QStringLiteral("\n\u65e5\u672c=4:2a000000");
    // "%USERPROFILE%\Bücher" and "Größe", "B" as regedit writes them: UTF-16 bytes
    // in hex, wrapped after the comma that reaches the 77th column.
    QTest::newRow("hex(2) over continuation lines")
        << regeditBytes({kHeader, "", "[" + key + "]",
                         "\"Pfad\"=hex(2):25,00,55,00,53,00,45,00,52,00,50,00,52,00,4f,00,46,00,"
                         "49,00,4c,\\",
                         "  00,45,00,25,00,5c,00,42,00,fc,00,63,00,68,00,65,00,72,00,00,00", ""})
        << "[" + key + "]\nPfad=2:" + wideHex(QStringLiteral("%USERPROFILE%\\B\u00fccher"));
    // In a list each text has its own terminator and one more empty unit closes the list. That is
    // why the expected dump joins the bytes of the two texts and adds 0000.
    QTest::newRow("hex(7) with a name outside ASCII")
        << regeditBytes({kHeader, "", "[" + key + "]",
                         QStringLiteral("\"Gr\u00f6\u00dfen\"=hex(7):47,00,72,00,f6,00,df,00,65,"
                                        "00,00,00,42,00,00,00,00,00"),
                         ""})
        << "[" + key + "]\n" + QStringLiteral("Gr\u00f6\u00dfen=7:") +
               QString::fromLatin1(wideBytes(QStringLiteral("Gr\u00f6\u00dfe")).toHex()) +
               QString::fromLatin1(wideBytes(QStringLiteral("B")).toHex()) + "0000";
    // Nothing in this document needs UTF-16, so only the flag handed from the reader to the writer
    // keeps the file in its original encoding.
    QTest::newRow("only ASCII, still UTF-16")
        << regeditBytes({kHeader, "", "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]",
                         "\"Top\"=dword:000000c8", "\"Left\"=dword:00000064", ""})
        << QStringLiteral(
               "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\n"
               "Top=4:c8000000\nLeft=4:64000000");
}

// What regedit saved is read whole and written back to the same bytes: still UTF-16
// with its byte-order mark, even when the program's own values alone would be ASCII.
void TestRegFile::regeditUtf16ExportRoundTripsByteForByte() {
    QFETCH(QByteArray, file);
    QFETCH(QString, dump);
    const RegParseResult read = ParseRegFile(file);
    QCOMPARE(read.problem, QString());
    QVERIFY(read.utf16);
    QCOMPARE(regDump(read.document), dump);
    // The whole file is compared, mark and line wrapping included.
    QCOMPARE(WriteRegFile(read.document, read.utf16), file);
}

void TestRegFile::writesAsciiOnlyWhileRegeditReadsItBack_data() {
    QTest::addColumn<RegDocument>("document");
    QTest::addColumn<QString>("line");  // the value's line as the file holds it
    QTest::addColumn<bool>("utf16");
    const QString a = QStringLiteral("HKEY_CURRENT_USER\\A");
    // Builds a document with a single value, under HKEY_CURRENT_USER\A unless a path is given.
    auto one = [&](const QString& name, const RegValue& v, const QString& path = {}) {
        return documentOf({{path.isEmpty() ? a : path, {{name, v}}}});
    };
    QTest::newRow("the program's numbers")
        << one("Top", bin("9cffffff", RegType::Dword)) << "\"Top\"=dword:ffffff9c" << false;
    QTest::newRow("binary with high bytes")
        << one("Blob", bin("ff80")) << "\"Blob\"=hex:ff,80" << false;
    QTest::newRow("ASCII text") << one("Say", {RegType::Sz, wideBytes("hi")}) << "\"Say\"=\"hi\""
                                << false;
    QTest::newRow("text outside ASCII")
        << one("Say", {RegType::Sz, wideBytes(QStringLiteral("gr\u00fc\u00df"))})
        << QStringLiteral("\"Say\"=\"gr\u00fc\u00df\"") << true;
    QTest::newRow("value name outside ASCII")
        << one(QStringLiteral("Gr\u00f6\u00dfe"), bin("01000000", RegType::Dword))
        << QStringLiteral("\"Gr\u00f6\u00dfe\"=dword:00000001") << true;
    // The value's own line is plain ASCII. The key path alone is enough to turn the whole file
    // into UTF-16.
    QTest::newRow("key name outside ASCII")
        << one("X", bin("01"), QStringLiteral("HKEY_CURRENT_USER\\\u00c4")) << "\"X\"=hex:01"
        << true;
    QTest::newRow("ASCII hex(2)") << one("Env", {RegType::ExpandSz, wideBytes("%A%")})
                                  << "\"Env\"=hex(2):25,00,41,00,25,00,00,00" << true;
    // wideBytes gives the letter and its terminator, four bytes; the two zero bytes added close
    // the list.
    QTest::newRow("ASCII hex(7)") << one("List",
                                         {RegType::MultiSz, wideBytes("a") + QByteArray(2, 0)})
                                  << "\"List\"=hex(7):61,00,00,00,00,00" << true;
    // All characters are ASCII, but the line break forces hex(1), and text in hex needs a UTF-16
    // file just like hex(2) and hex(7).
    QTest::newRow("text with a line break") << one("Two", {RegType::Sz, wideBytes("a\nb")})
                                            << "\"Two\"=hex(1):61,00,0a,00,62,00,00,00" << true;
}

// regedit reads a file without byte-order mark in the 8-bit code page: such a file may
// hold nothing that this would change.
void TestRegFile::writesAsciiOnlyWhileRegeditReadsItBack() {
    QFETCH(RegDocument, document);
    QFETCH(QString, line);
    QFETCH(bool, utf16);
    const QByteArray file = WriteRegFile(document);
    QCOMPARE(file.startsWith("\xff\xfe"), utf16);
    // The decoding skips the two mark bytes and halves the rest, because fromUtf16 counts 16-bit
    // units. Without a mark it takes the units in the machine's own byte order.
    const QString text =
        utf16 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(file.constData() + 2),
                                   (file.size() - 2) / 2)
              : QString::fromLatin1(file);
    if (!utf16)
        QVERIFY(std::all_of(file.begin(), file.end(), [](char c) { return uchar(c) < 0x80; }));
    // The line ends on both sides make this match a complete line, so a longer name or trailing
    // data would not pass.
    QVERIFY2(text.contains(QStringLiteral("\r\n") + line + QStringLiteral("\r\n")),
             qPrintable(text));
    const RegParseResult read = ParseRegFile(file);
    QCOMPARE(read.document, document);
    QCOMPARE(read.utf16, utf16);
}

void TestRegFile::newKeysTakeTheirPlaceAmongSiblings() {
    // createKey sorts a new key among its siblings, unlike appendKey: Main goes before Tips
    // although it came later, and the parent Pixmora goes before both. M_2 lands after Main, so
    // names compare as if in upper case, where A comes before the underscore; in lower case the
    // order would be reversed.
    RegDocument d;
    d.createKey("HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Tips");
    d.createKey("HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main");
    d.createKey("HKEY_CURRENT_USER\\SOFTWARE\\VARNELLOINC\\PIXMORA");  // spelled as first written
    d.createKey("HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\M_2");
    d.createKey("HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main");  // exists already
    QCOMPARE(regDump(d),
             QStringLiteral("[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora]\n"
                            "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]\n"
                            "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\M_2]\n"
                            "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Tips]"));
    // Parents exist through their subkeys even without a section of their own, and case is
    // ignored. The last check shows that whole path parts are compared: Pix is only the beginning
    // of Pixmora.
    QVERIFY(d.keyExists("HKEY_CURRENT_USER\\software"));
    QVERIFY(d.keyExists("HKEY_CURRENT_USER"));
    QVERIFY(!d.keyExists("HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pix"));
}

// These tests touch only bytes and documents, so a core application without a window system is
// enough.
QTEST_GUILESS_MAIN(TestRegFile)
#include "test_regfile.moc"

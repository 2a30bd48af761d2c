// The string literals the exports write codes in, over every ROM code and every glyph
// position in both font modes: no literal holds code 0 (which ends a C string) nor the line
// breaks 10 and 13 (a slot's code becomes another code of the same slot) nor an escape followed by
// a hex digit (which C reads as part of the escape), and the host's C++ compiler and python3 read
// each back as exactly the codes meant.
#include <QTemporaryDir>
#include <QtTest>

#include "CharacterSet.h"
#include "CliFixture.h"
#include "CodeString.h"

// The data tables carry the font mode as a test column, and this makes its type known to Qt's
// meta-type system. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(FontMode)

namespace {

bool IsHex(char c) {
    // The cast keeps bytes above 127 from reaching isxdigit as negative numbers, which is
    // undefined behaviour where char is signed.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The literals' bytes as C reads them; "" and a message in why where the text breaks one of
// the rules.
std::vector<std::uint8_t> ReadAsC(const std::string& text, std::string& why) {
    // The outer loop walks the blanks between literals, the inner one a literal's inside. Adjacent
    // literals join as in C: "\x07" "A" gives 7, 65. A broken rule also returns an empty list, so
    // callers have to look at why, not at the size.
    std::vector<std::uint8_t> codes;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        if (text[at] != '"') {
            why = "text between literals";
            return {};
        }
        ++at;
        while (at < text.size() && text[at] != '"') {
            if (text[at] != '\\') {
                codes.push_back(std::uint8_t(text[at++]));
                continue;
            }
            // Octal escapes, \n and an escaped quote are refused too, so the next bare quote is
            // the literal's end. The length test leaves two characters for substr to take.
            if (text.compare(at, 2, "\\x") != 0 || at + 4 > text.size()) {
                why = "an escape other than \\xHH";
                return {};
            }
            codes.push_back(std::uint8_t(std::stoi(text.substr(at + 2, 2), nullptr, 16)));
            at += 4;
            // C's \x takes as many hex digits as follow: \x07A is one escape of value 0x7A, not 7
            // and then A. A closing quote ends the escape, so a split literal passes here.
            if (at < text.size() && IsHex(text[at])) {
                why = "an escape followed by a hex digit";
                return {};
            }
        }
        ++at;
    }
    return codes;
}

// Works on its own copy, so the caller still has the codes it passes to CodeStringLiteral.
std::vector<std::uint8_t> Meant(std::vector<std::uint8_t> codes, FontMode mode) {
    for (std::uint8_t& c : codes) c = core::StringSafeCode(c, mode);
    return codes;
}

// Each code alone, twice, and before each character that could continue an escape.
std::vector<std::vector<std::uint8_t>> CompilerCases() {
    std::vector<std::vector<std::uint8_t>> cases;
    // Both letter cases, since either continues an escape. With the single and the doubled code
    // that makes 24 cases a code, 6144 in all.
    const std::string hex = "0123456789abcdefABCDEF";
    for (int code = 0; code < 256; ++code) {
        cases.push_back({std::uint8_t(code)});
        cases.push_back({std::uint8_t(code), std::uint8_t(code)});
        for (char digit : hex) cases.push_back({std::uint8_t(code), std::uint8_t(digit)});
    }
    return cases;
}

}  // namespace

// The substitution is checked on its own first, because the other tests take their expected codes
// from it through Meant. Then ReadAsC goes over all pairs, and the real compiler and Python over
// the smaller set of CompilerCases. Those two share dir_, where the second mode overwrites the
// first one's source before running it.
class TestCodeStrings : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    static void modes_data() {
        QTest::addColumn<FontMode>("mode");
        QTest::newRow("5 x 7") << FontMode::Font5x7;
        QTest::newRow("5 x 10") << FontMode::Font5x10;
    }

private slots:

    void codesZeroTenAndThirteenShowTheSameSlot_data() { modes_data(); }
    void codesZeroTenAndThirteenShowTheSameSlot() {
        QFETCH(FontMode, mode);
        for (int code = 0; code < 256; ++code) {
            const std::uint8_t safe = core::StringSafeCode(std::uint8_t(code), mode);
            QVERIFY(safe != 0 && safe != '\n' && safe != '\r');
            QCOMPARE(CgramSlotOfCode(mode, safe), CgramSlotOfCode(mode, code));
            // Only the three codes may change. Without this line a substitution that also moved
            // other codes within their slot would pass everywhere, as Meant would move them alike.
            if (code != 0 && code != '\n' && code != '\r') QCOMPARE(int(safe), code);
        }
    }

    // Every pair of codes: each literal holds exactly them, by the rules.
    void everyPairOfCodesReadsBack_data() { modes_data(); }
    void everyPairOfCodesReadsBack() {
        QFETCH(FontMode, mode);
        // Whether an escape is misread depends on the character right after it, so pairs are
        // enough to meet each such neighbour.
        for (int first = 0; first < 256; ++first)
            for (int second = 0; second < 256; ++second) {
                const std::vector<std::uint8_t> codes{std::uint8_t(first), std::uint8_t(second)};
                const std::string text = core::CodeStringLiteral(codes, mode);
                std::string why;
                const std::vector<std::uint8_t> read = ReadAsC(text, why);
                if (!why.empty() || read != Meant(codes, mode))
                    QFAIL(qPrintable(
                        QString("%1 %2: %3 %4")
                            .arg(first)
                            .arg(second)
                            .arg(QString::fromStdString(text), QString::fromStdString(why))));
                // Meant would agree with a substitution that let one of these codes through, so
                // the text itself is searched as well.
                for (const char* never : {"\\x00", "\\x0A", "\\x0D"})
                    QVERIFY(text.find(never) == std::string::npos);
            }
    }

    void theCompilerReadsThem_data() { modes_data(); }
    void theCompilerReadsThem() {
        QFETCH(FontMode, mode);
        REQUIRE_TOOL(cxx, "c++", "g++");
        QVERIFY(dir_.isValid());
        // Taking arrays by reference keeps their sizes. N counts the literal's closing zero and M
        // does not: "A" has N = 2 against one expected code. A swallowed or extra character
        // therefore fails on length alone.
        QByteArray source =
            "template <unsigned N, unsigned M>\n"
            "constexpr bool Same(const char (&s)[N], const unsigned char (&e)[M]) {\n"
            "    if (N != M + 1 || s[M] != 0) return false;\n"
            "    for (unsigned i = 0; i < M; ++i)\n"
            "        if (static_cast<unsigned char>(s[i]) != e[i]) return false;\n"
            "    return true;\n}\n";
        int n = 0;
        for (const std::vector<std::uint8_t>& codes : CompilerCases()) {
            QByteArray expect;
            for (std::uint8_t c : Meant(codes, mode))
                expect += (expect.isEmpty() ? "" : ", ") + QByteArray::number(c);
            // The number keeps the array names apart and appears in the assertion's message, which
            // leads back to the failing case.
            const QByteArray id = QByteArray::number(++n);
            source += "constexpr unsigned char e" + id + "[] = {" + expect + "};\n";
            source += "static_assert(Same(" +
                      QByteArray::fromStdString(core::CodeStringLiteral(codes, mode)) + ", e" + id +
                      "), \"case " + id + "\");\n";
        }
        QVERIFY(clitest::WriteBytes(dir_.filePath("strings.cpp"), source));
        // The static_asserts are decided while compiling, so a syntax check is the whole test and
        // nothing is linked or run.
        const clitest::Run built = clitest::RunProgram(
            cxx, {"-std=c++17", "-fsyntax-only", "-Wall", "-Werror", "strings.cpp"}, dir_.path());
        QVERIFY2(built.exitCode == 0, qPrintable(built.err.left(2000)));
    }

    void pythonReadsThem_data() { modes_data(); }
    void pythonReadsThem() {
        QFETCH(FontMode, mode);
        REQUIRE_TOOL(python, "python3", "python3");
        QVERIFY(dir_.isValid());
        QByteArray source = "cases = [\n";
        for (const std::vector<std::uint8_t>& codes : CompilerCases()) {
            QByteArray expect;
            for (std::uint8_t c : Meant(codes, mode)) expect += QByteArray::number(c) + ", ";
            // One tuple a case, such as ("\x07" "A", [7, 65, ]). Python joins adjacent literals as
            // C does and accepts the trailing comma.
            source += "    (" + QByteArray::fromStdString(core::CodeStringLiteral(codes, mode)) +
                      ", [" + expect + "]),\n";
        }
        // The first mismatch ends the script with a non-zero exit code and prints the text and its
        // codes to stderr, which the check below shows.
        source +=
            "]\nfor text, codes in cases:\n"
            "    assert [ord(c) for c in text] == codes, (text, codes)\n";
        QVERIFY(clitest::WriteBytes(dir_.filePath("strings.py"), source));
        const clitest::Run ran = clitest::RunProgram(python, {"strings.py"}, dir_.path());
        QVERIFY2(ran.exitCode == 0, qPrintable(ran.err.left(2000)));
    }
};

QTEST_APPLESS_MAIN(TestCodeStrings)
#include "test_code_strings.moc"

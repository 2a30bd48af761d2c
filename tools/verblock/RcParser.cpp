#include "RcParser.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace verblock {

namespace {

enum class Kind { Word, String, Comma, Begin, End, Eof };

struct Token {
    Kind kind = Kind::Eof;
    std::string text;
    int line = 1;
};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class Lexer {
public:
    explicit Lexer(const std::string& script) : s_(script) {}

    Token Next() {
        SkipBlanksAndComments();
        Token token;
        token.line = line_;
        if (pos_ >= s_.size()) return token;
        const char c = s_[pos_];
        if (c == ',') {
            ++pos_;
            token.kind = Kind::Comma;
        } else if (c == '{' || c == '}') {
            ++pos_;
            token.kind = c == '{' ? Kind::Begin : Kind::End;
        } else if (c == '"') {
            token.kind = Kind::String;
            token.text = ReadString();
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            while (pos_ < s_.size() &&
                   (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
                token.text += s_[pos_++];
            const std::string word = Upper(token.text);
            token.kind = word == "BEGIN" ? Kind::Begin : word == "END" ? Kind::End : Kind::Word;
        } else {
            throw RcError(line_, std::string("unexpected character '") + c + "'");
        }
        return token;
    }

private:
    void SkipBlanksAndComments() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (s_.compare(pos_, 2, "//") == 0) {
                while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
            } else if (s_.compare(pos_, 2, "/*") == 0) {
                const std::size_t end = s_.find("*/", pos_ + 2);
                if (end == std::string::npos) throw RcError(line_, "unterminated comment");
                for (std::size_t i = pos_; i < end; ++i) line_ += s_[i] == '\n';
                pos_ = end + 2;
            } else if (c == '#') {
                throw RcError(line_, "preprocessor directives are not supported");
            } else {
                return;
            }
        }
    }

    int Digits(int base, int maxCount) {
        int value = 0, count = 0;
        while (count < maxCount && pos_ < s_.size()) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s_[pos_])));
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                          : 99;
            if (digit >= base) break;
            value = value * base + digit;
            ++pos_;
            ++count;
        }
        if (count == 0) throw RcError(line_, "escape without digits");
        return value;
    }

    char Escape() {
        const char c = s_[pos_++];
        switch (c) {
            case 'n':
                return '\n';
            case 't':
                return '\t';
            case 'r':
                return '\r';
            case 'a':
                return '\a';
            case '\\':
                return '\\';
            case '"':
                return '"';
            case 'x':
                return static_cast<char>(Digits(16, 2));
            default:
                if (c >= '0' && c <= '7') {
                    --pos_;
                    return static_cast<char>(Digits(8, 3));
                }
                throw RcError(line_, std::string("unknown escape '\\") + c + "'");
        }
    }

    std::string ReadString() {
        std::string out;
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size() || s_[pos_] == '\n') throw RcError(line_, "unterminated text");
            const char c = s_[pos_++];
            if (c == '"') {
                if (pos_ < s_.size() && s_[pos_] == '"') {
                    out += '"';
                    ++pos_;
                    continue;
                }
                return out;
            }
            const char ch = (c == '\\' && pos_ < s_.size()) ? Escape() : c;
            if (static_cast<unsigned char>(ch) > 0x7F)
                throw RcError(line_, "text outside ASCII (the code page is not known)");
            out += ch;
        }
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

struct Number {
    std::uint32_t value = 0;
    bool isLong = false;
};

std::optional<Number> ParseNumber(std::string text) {
    Number n;
    while (!text.empty() &&
           (std::toupper(text.back()) == 'L' || std::toupper(text.back()) == 'U')) {
        n.isLong |= std::toupper(text.back()) == 'L';
        text.pop_back();
    }
    int base = 10;
    std::size_t at = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        at = 2;
    }
    if (at >= text.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (base == 16 && c >= 'a' && c <= 'f')      ? c - 'a' + 10
                                                                      : -1;
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    n.value = static_cast<std::uint32_t>(value);
    return n;
}

class Parser {
public:
    explicit Parser(const std::string& script) : lexer_(script) { Advance(); }

    VersionNode Parse() {
        ExpectWord("a resource id");
        if (Upper(ExpectWord("VERSIONINFO")) != "VERSIONINFO")
            throw RcError(last_.line, "expected VERSIONINFO");
        FixedFileInfo fixed;
        while (token_.kind == Kind::Word) ParseFixedStatement(fixed);
        VersionNode root = BinaryNode(u"VS_VERSION_INFO", FixedFileInfoBytes(fixed));
        root.children = ParseBody();
        if (token_.kind != Kind::Eof) throw RcError(token_.line, "text after the VERSIONINFO");
        return root;
    }

private:
    void Advance() {
        last_ = token_;
        token_ = lexer_.Next();
    }

    std::string ExpectWord(const char* what) {
        if (token_.kind != Kind::Word) throw RcError(token_.line, std::string("expected ") + what);
        Advance();
        return last_.text;
    }

    std::string ExpectString(const char* what) {
        if (token_.kind != Kind::String)
            throw RcError(token_.line, std::string("expected ") + what + " in quotes");
        Advance();
        return last_.text;
    }

    Number ExpectNumber(std::uint32_t max) {
        const int line = token_.line;
        const std::optional<Number> n = ParseNumber(ExpectWord("a number"));
        if (!n) throw RcError(line, "not a number: " + last_.text);
        if (n->value > max) throw RcError(line, "number too large: " + last_.text);
        return *n;
    }

    void ExpectComma() {
        if (token_.kind != Kind::Comma) throw RcError(token_.line, "expected ','");
        Advance();
    }

    void ParseQuad(std::uint16_t (&parts)[4]) {
        for (int i = 0; i < 4; ++i) {
            if (i > 0) ExpectComma();
            parts[i] = static_cast<std::uint16_t>(ExpectNumber(0xFFFF).value);
        }
    }

    void ParseFixedStatement(FixedFileInfo& fixed) {
        const int line = token_.line;
        const std::string name = Upper(ExpectWord("a statement"));
        if (name == "FILEVERSION") return ParseQuad(fixed.fileVersion);
        if (name == "PRODUCTVERSION") return ParseQuad(fixed.productVersion);
        std::uint32_t* field = name == "FILEFLAGSMASK" ? &fixed.fileFlagsMask
                               : name == "FILEFLAGS"   ? &fixed.fileFlags
                               : name == "FILEOS"      ? &fixed.fileOS
                               : name == "FILETYPE"    ? &fixed.fileType
                               : name == "FILESUBTYPE" ? &fixed.fileSubtype
                                                       : nullptr;
        if (!field) throw RcError(line, "unknown statement " + name);
        *field = ExpectNumber(0xFFFFFFFFu).value;
    }

    std::vector<VersionNode> ParseBody() {
        if (token_.kind != Kind::Begin) throw RcError(token_.line, "expected BEGIN");
        Advance();
        std::vector<VersionNode> nodes;
        while (token_.kind != Kind::End) {
            if (token_.kind == Kind::Eof) throw RcError(token_.line, "missing END");
            const int line = token_.line;
            const std::string word = Upper(ExpectWord("BLOCK or VALUE"));
            const std::u16string key = Utf16FromAscii(ExpectString("a name"));
            if (word == "BLOCK") {
                nodes.push_back(BlockNode(key, ParseBody()));
            } else if (word == "VALUE") {
                ExpectComma();
                nodes.push_back(ParseValue(key));
            } else {
                throw RcError(line, "expected BLOCK or VALUE");
            }
        }
        Advance();
        return nodes;
    }

    VersionNode ParseValue(const std::u16string& key) {
        if (token_.kind == Kind::String) return TextNode(key, Utf16FromAscii(ExpectString("text")));
        std::vector<std::uint8_t> bytes;
        for (;;) {
            const Number n = ExpectNumber(0xFFFFFFFFu);
            if (!n.isLong && n.value > 0xFFFF)
                throw RcError(last_.line, "word too large: " + last_.text);
            for (int shift = 0; shift < (n.isLong ? 32 : 16); shift += 8)
                bytes.push_back(static_cast<std::uint8_t>(n.value >> shift));
            if (token_.kind != Kind::Comma) break;
            Advance();
        }
        return BinaryNode(key, std::move(bytes));
    }

    Lexer lexer_;
    Token token_, last_;
};

}  // namespace

VersionNode ParseVersionInfo(const std::string& script) {
    return Parser(script).Parse();
}

}  // namespace verblock

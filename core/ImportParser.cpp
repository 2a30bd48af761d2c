/*
 * Turns the text of one character definition into pattern rows. ParseDefinition picks the route:
 * JSON goes to ParseJson, anything else straight to ScanValueList, and both routes end in
 * MakeResult, which checks the count and settles the mode. The scanner skips a prefix, notes the
 * opening brackets, then reads values until the end of its range. Each Value keeps its offset and
 * token, so a later error can still point at the place. Bad input leaves as an ImportError, mostly
 * through Fail, which puts the position in front.
 */
#include "ImportParser.h"

#include <cctype>

#include "ImportScan.h"

namespace core {

namespace import {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsOpener(char c) {
    return c == '{' || c == '[' || c == '(';
}
bool IsCloser(char c) {
    return c == '}' || c == ']' || c == ')';
}
// Call it only for an opener: anything but { and [ gives ')'.
char CloserOf(char c) {
    return c == '{' ? '}' : c == '[' ? ']' : ')';
}
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool EndsToken(char c) {
    return IsSpace(c) || c == ',' || c == ';' || IsOpener(c) || IsCloser(c);
}

int DigitValue(char c, int base) {
    // Starting at base makes an unknown character fail the last test just as a digit too large for
    // the base does, such as 'F' in base 10.
    int v = base;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

// -1 when token is no number; values above 255 are capped at 256 (out of range anyway).
int NumberValue(const std::string& token) {
    int base = 10;
    std::size_t start = 0;
    // The size tests keep a bare "$", "0x" or "B" out of the prefix cases; it is then read as
    // decimal and fails on its first non-digit. A leading zero does not mean octal: "010" is 10.
    if (token.size() > 1 && token[0] == '$') {
        base = 16, start = 1;
    } else if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        base = 16, start = 2;
    } else if (token.size() > 2 && token[0] == '0' && (token[1] == 'b' || token[1] == 'B')) {
        base = 2, start = 2;
    } else if (token.size() > 1 && token[0] == 'B') {
        base = 2, start = 1;  // Arduino's B01110
    }
    if (start == token.size()) return -1;
    int value = 0;
    for (std::size_t i = start; i < token.size(); ++i) {
        const int digit = DigitValue(token[i], base);
        if (digit < 0) return -1;
        // The cap keeps a long run of digits from overflowing int, and once reached it holds:
        // "0x1000" goes 1, 16, 256, 256.
        value = std::min(value * base + digit, 256);
    }
    return value;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsLabelStart(char c) {
    return IsLetter(c) || c == '.' || c == '$';
}
bool IsLabelChar(char c) {
    return IsWordChar(c) || c == '.' || c == '$';
}
// Neither ',' nor an opening brace or parenthesis is in this set, so the search for "=" cannot run
// into a braced list.
bool IsDeclarationChar(char c) {
    return IsWordChar(c) || IsBlank(c) || c == '*' || c == '[' || c == ']';
}

// Reads text[pos, end) for the prefixes below. They are matched by hand, not with
// std::regex, which recurses once per character and overflows the stack on a long line.
struct Cursor {
    // A reference, so copying a Cursor is cheap; the matchers copy it to try a label and drop the
    // copy when that fails.
    const std::string& text;
    std::size_t pos, end;

    bool at(char c) const { return pos < end && text[pos] == c; }
    bool atClass(bool (*in)(char)) const { return pos < end && in(text[pos]); }
    std::size_t skip(bool (*in)(char)) {
        const std::size_t from = pos;
        while (atClass(in)) ++pos;
        return pos - from;
    }
    // A keyword in any case, not followed by a letter or digit.
    bool keyword(const char* lower) {
        // Works on a copy of pos, so a failed match leaves the cursor where it was. lower must be
        // in lower case, as only the text's side is folded.
        std::size_t p = pos;
        for (; *lower; ++lower, ++p)
            if (p >= end || std::tolower(static_cast<unsigned char>(text[p])) != *lower)
                return false;
        if (p < end && IsWordChar(text[p])) return false;
        pos = p;
        return true;
    }
};

constexpr std::size_t kNoMatch = std::string::npos;
constexpr char kOneTooMany[] = " is one value too many: a character has at most 11 rows";

// "[number ][label ]DATA ", as in "Char0 DATA " and "10 DATA ".
std::size_t MatchDataPrefix(Cursor c) {
    // A number must be followed by a blank, so lists such as "0x0E, ..." and "14, 17" are turned
    // away here with their first value intact.
    if (c.skip(IsDigit) > 0 && c.skip(IsBlank) == 0) return kNoMatch;
    if (c.atClass(IsLetter)) {
        // In "DATA $0E" the word DATA is first taken for a label and no second "data" follows; c
        // has not moved, so the plain keyword is still found below.
        Cursor label = c;
        ++label.pos;
        label.skip(IsWordChar);
        if (label.skip(IsBlank) > 0 && label.keyword("data")) {
            label.skip(IsBlank);
            return label.pos;
        }
    }
    if (!c.keyword("data")) return kNoMatch;
    c.skip(IsBlank);
    return c.pos;
}

// "[label:] .byte ".
std::size_t MatchBytePrefix(Cursor c) {
    // ".byte" itself starts like a label, but without a ':' the copy is dropped and the keyword is
    // matched from c.
    if (c.atClass(IsLabelStart)) {
        Cursor label = c;
        ++label.pos;
        label.skip(IsLabelChar);
        if (label.at(':')) {
            ++label.pos;
            label.skip(IsBlank);
            if (label.keyword(".byte")) {
                label.skip(IsBlank);
                return label.pos;
            }
        }
    }
    if (!c.keyword(".byte")) return kNoMatch;
    c.skip(IsBlank);
    return c.pos;
}

// A declaration up to its "=", as in "static const uint8_t a[8] = ".
std::size_t MatchDeclarationPrefix(Cursor c) {
    if (!c.atClass(IsLetter)) return kNoMatch;
    ++c.pos;
    // Takes the "[8]" of "a[8] =" along, so the array size is not read as a row value. Line breaks
    // are not in the set, so name and "=" must share a line.
    c.skip(IsDeclarationChar);
    if (!c.at('=')) return kNoMatch;
    ++c.pos;
    c.skip(IsBlank);
    return c.pos;
}

// Skips what may stand before the values: "Char0 DATA ", "10 DATA ", "label: .byte ",
// or a declaration up to its "=".
std::size_t SkipPrefix(const std::string& text, std::size_t pos, std::size_t end) {
    const Cursor at{text, pos, end};
    // Each matcher gets its own copy of the cursor, so one that fails does not affect the next;
    // the first match wins.
    for (const auto match : {MatchDataPrefix, MatchBytePrefix, MatchDeclarationPrefix}) {
        const std::size_t after = match(at);
        if (after != kNoMatch) return after;
    }
    return pos;
}

}  // namespace

std::string Where(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line, column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;  // counts characters, not the continuation bytes of UTF-8
        }
    }
    // A newline counts only when something other than white space follows it, so one line with a
    // trailing newline is reported by column alone.
    const bool manyLines = text.find('\n') < text.find_last_not_of(" \t\r\n");
    return (manyLines ? "line " + std::to_string(line) + ", " : std::string()) + "column " +
           std::to_string(column);
}

void Fail(const std::string& text, std::size_t offset, const std::string& what) {
    throw ImportError(Where(text, offset) + ": " + what);
}

// Control characters are written as \xNN, so a binary file's bytes reach no terminal.
std::string Quoted(const std::string& token) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    // Over 24 bytes, the first 21 and "..." are shown, 24 in all.
    for (const char c : token.size() > 24 ? token.substr(0, 21) : token) {
        // Without the cast, bytes from 0x80 up could be negative and be escaped as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0x0F];
        else
            shown += c;
    }
    return "'" + shown + (token.size() > 24 ? "...'" : "'");
}

std::vector<Value> ScanValueList(const std::string& text, std::size_t begin, std::size_t end,
                                 int highest) {
    std::size_t pos = begin;
    const auto skipSpace = [&] {
        while (pos < end && IsSpace(text[pos])) ++pos;
    };
    skipSpace();
    pos = SkipPrefix(text, pos, end);

    std::string closers;  // still to come, innermost last
    // Openers and calls may alternate: "bytearray([" leaves ")]" in closers, so ']' has to come
    // before ')'.
    for (;;) {
        skipSpace();
        if (pos < end && IsOpener(text[pos])) {
            closers += CloserOf(text[pos++]);
            continue;
        }
        // A word not directly followed by '(' leaves pos alone and is read below as the first
        // value.
        std::size_t word = pos;
        while (word < end && IsWordChar(text[word])) ++word;
        if (word > pos && word < end && text[word] == '(') {
            closers += ')';  // bytearray( and the like
            pos = word + 1;
            continue;
        }
        break;
    }

    std::vector<Value> values;
    bool listEnded = false;  // a closing bracket or ';' came: only more of those may follow
    while (true) {
        while (pos < end && (IsSpace(text[pos]) || text[pos] == ',')) ++pos;
        if (pos >= end) break;
        const char c = text[pos];
        // Only the innermost expected closer is accepted; another bracket falls through and is
        // reported as a token.
        if (IsCloser(c) && !closers.empty() && c == closers.back()) {
            closers.pop_back();
            listEnded = true;
            ++pos;
            continue;
        }
        if (c == ';' && closers.empty()) {
            listEnded = true;
            ++pos;
            continue;
        }
        // A bracket or ';' is a token of one character, so the message quotes just that; other
        // tokens run up to the next separator.
        std::size_t stop = pos + 1;
        if (!IsOpener(c) && !IsCloser(c) && c != ';')
            while (stop < end && !EndsToken(text[stop])) ++stop;
        const std::string token = text.substr(pos, stop - pos);
        // Tested before the other checks, so anything after the list gets this message, even a
        // valid number.
        if (listEnded) Fail(text, pos, Quoted(token) + " follows the end of the list");
        if (stop == pos + 1 && EndsToken(c)) Fail(text, pos, Quoted(token) + " is out of place");
        const int value = NumberValue(token);
        if (value < 0) Fail(text, pos, Quoted(token) + " is not a row value");
        // NumberValue's cap of 256 is above 0xFF, so a huge number still fails here when whole
        // bytes are allowed.
        if (value > highest)
            Fail(text, pos,
                 Quoted(token) + " is out of range: a row value is at most " +
                     (highest == 0x1F ? std::string("$1F (31)") : std::to_string(highest)));
        // Stops at the first value too many instead of collecting the rest of a long text.
        if (values.size() == kPatternRows) Fail(text, pos, Quoted(token) + kOneTooMany);
        values.push_back({pos, token, static_cast<std::uint8_t>(value)});
        pos = stop;
    }
    if (!closers.empty())
        Fail(text, end, "'" + std::string(1, closers.back()) + "' is missing at the end");
    return values;
}

ImportResult MakeResult(const std::string& text, const std::vector<Value>& values,
                        std::optional<FontMode> mode) {
    const std::size_t n = values.size();
    if (n > kPatternRows)
        Fail(text, values[kPatternRows].offset, Quoted(values[kPatternRows].token) + kOneTooMany);
    if (n == 0) Fail(text, text.size(), "no row values found");
    if (n != 8 && n != 11)
        throw ImportError(std::to_string(n) + " row values found; a character has 8 (5 x 7 mode)" +
                          " or 11 (5 x 10 mode)");
    ImportResult result;
    // A mode that was passed in wins over the count. With 8 values, rows 8 to 10 keep the zeros of
    // the fresh result.
    result.mode = mode.value_or(n == 11 ? FontMode::Font5x10 : FontMode::Font5x7);
    for (std::size_t row = 0; row < n; ++row) result.pattern[row] = values[row].byte;
    return result;
}

}  // namespace import

ImportResult ParseDefinition(const std::string& text, std::optional<FontMode> mode) {
    if (text.size() > kMaxDefinitionText)
        throw ImportError("the text is larger than " +
                          std::to_string(kMaxDefinitionText / (1024 * 1024)) +
                          " MiB: a character definition is far shorter");
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    // A '{' alone may open a C initialiser such as "{0x0E, ...}"; only a '"' as the next visible
    // character marks JSON.
    if (first != std::string::npos && text[first] == '{') {
        const std::size_t next = text.find_first_not_of(" \t\r\n\f", first + 1);
        if (next != std::string::npos && text[next] == '"') return import::ParseJson(text, mode);
    }
    return import::MakeResult(text, import::ScanValueList(text, 0, text.size()), mode);
}

}  // namespace core

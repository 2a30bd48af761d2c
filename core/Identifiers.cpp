#include "Identifiers.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace core {

namespace {

// Keywords of C, C++ and Python, and the names the generated code itself uses.
constexpr std::string_view kReserved[] = {"alignas",
                                          "alignof",
                                          "and",
                                          "and_eq",
                                          "as",
                                          "asm",
                                          "assert",
                                          "async",
                                          "auto",
                                          "await",
                                          "bitand",
                                          "bitor",
                                          "bool",
                                          "break",
                                          "byte",
                                          "bytearray",
                                          "case",
                                          "catch",
                                          "char",
                                          "class",
                                          "compl",
                                          "const",
                                          "consteval",
                                          "constexpr",
                                          "constinit",
                                          "const_cast",
                                          "continue",
                                          "def",
                                          "default",
                                          "del",
                                          "delete",
                                          "do",
                                          "double",
                                          "dynamic_cast",
                                          "elif",
                                          "else",
                                          "enum",
                                          "except",
                                          "explicit",
                                          "export",
                                          "extern",
                                          "false",
                                          "False",
                                          "finally",
                                          "float",
                                          "for",
                                          "friend",
                                          "from",
                                          "global",
                                          "goto",
                                          "if",
                                          "import",
                                          "in",
                                          "inline",
                                          "int",
                                          "is",
                                          "lambda",
                                          "lcd",
                                          "long",
                                          "loop",
                                          "main",
                                          "mutable",
                                          "namespace",
                                          "new",
                                          "None",
                                          "nonlocal",
                                          "not",
                                          "not_eq",
                                          "nullptr",
                                          "operator",
                                          "or",
                                          "or_eq",
                                          "pass",
                                          "private",
                                          "protected",
                                          "public",
                                          "raise",
                                          "register",
                                          "reinterpret_cast",
                                          "restrict",
                                          "return",
                                          "setup",
                                          "short",
                                          "signed",
                                          "sizeof",
                                          "static",
                                          "static_assert",
                                          "static_cast",
                                          "struct",
                                          "switch",
                                          "template",
                                          "this",
                                          "throw",
                                          "true",
                                          "True",
                                          "try",
                                          "typedef",
                                          "typename",
                                          "uint8_t",
                                          "union",
                                          "unsigned",
                                          "void",
                                          "volatile",
                                          "while"};

bool IsReserved(std::string_view name) {
    if (std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved))
        return true;
    // The AVR registers r0 to r31 cannot be labels.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'r' || name[0] == 'R')) {
        const std::string_view digits = name.substr(1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(c); }))
            return std::stoi(std::string(digits)) <= 31 && (digits.size() == 1 || digits[0] != '0');
    }
    return false;
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string IdentifierProblem(const std::string& name) {
    if (name.empty()) return "is empty";
    if (!std::all_of(name.begin(), name.end(), IsWordChar))
        return "is not an identifier (letters, digits and _ only)";
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return "starts with a digit";
    if (name[0] == '_') return "starts with _, which C reserves for its own names";
    if (name.size() > 63) return "is longer than 63 characters";
    if (IsReserved(name)) return "is a keyword or a name the generated code uses";
    return {};
}

std::string SanitiseIdentifier(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (IsWordChar(c))
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    out.erase(0, out.find_first_not_of('_'));
    if (out.empty()) return "char";
    if (std::isdigit(static_cast<unsigned char>(out[0]))) out = "char_" + out;
    if (out.size() > 63) out.resize(63);
    if (IsReserved(out)) out += "_";
    return out;
}

}  // namespace core

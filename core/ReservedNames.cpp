#include "ReservedNames.h"

#include <algorithm>
#include <iterator>

namespace core {

namespace {

// Keywords of C (up to C23), C++ (up to C++23), GNU C and Python, and the names the
// generated code and its comments use: the display object, the sketch's functions, the
// display classes and modules they name, MicroPython's own module and its const().
// clang-format off
constexpr std::string_view kKeywords[] = {
    "False", "LcdApi", "LiquidCrystal", "LiquidCrystal_I2C", "None", "True", "alignas",
    "alignof", "and", "and_eq", "as", "asm", "assert", "async", "auto", "await", "bitand",
    "bitor", "bool", "break", "byte", "bytearray", "case", "catch", "char", "char16_t",
    "char32_t", "char8_t", "class", "co_await", "co_return", "co_yield", "compl", "concept",
    "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "decltype", "def",
    "default", "del", "delete", "do", "double", "dynamic_cast", "elif", "else", "enum",
    "except", "explicit", "export", "extern", "false", "finally", "float", "for", "friend",
    "from", "function_set", "global", "goto", "if", "import", "in", "inline", "int", "is", "lambda", "lcd",
    "lcd_api", "long", "loop", "main", "micropython", "mutable", "namespace", "new", "noexcept",
    "nonlocal", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "pass", "private",
    "protected", "public", "raise", "register", "reinterpret_cast", "requires", "restrict",
    "return", "setup", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
    "typeid", "typename", "typeof", "typeof_unqual", "uint8_t", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "with", "xor", "xor_eq", "yield"};
// clang-format on

constexpr std::string_view kTargetNames[] = {
#include "TargetNames.inc"
};

// The macros of LiquidCrystal and of LiquidCrystal_I2C (their header guards among them),
// which the Arduino output is pasted beside (neither is packaged with the core).
// clang-format off
constexpr std::string_view kDisplayLibraryNames[] = {
    "En", "LCD_1LINE", "LCD_2LINE", "LCD_4BITMODE", "LCD_5x10DOTS", "LCD_5x8DOTS",
    "LCD_8BITMODE", "LCD_BACKLIGHT", "LCD_BLINKOFF", "LCD_BLINKON", "LCD_CLEARDISPLAY",
    "LCD_CURSORMOVE", "LCD_CURSOROFF", "LCD_CURSORON", "LCD_CURSORSHIFT", "LCD_DISPLAYCONTROL",
    "LCD_DISPLAYMOVE", "LCD_DISPLAYOFF", "LCD_DISPLAYON", "LCD_ENTRYLEFT", "LCD_ENTRYMODESET",
    "LCD_ENTRYRIGHT", "LCD_ENTRYSHIFTDECREMENT", "LCD_ENTRYSHIFTINCREMENT", "LCD_FUNCTIONSET",
    "LCD_MOVELEFT", "LCD_MOVERIGHT", "LCD_NOBACKLIGHT", "LCD_RETURNHOME", "LCD_SETCGRAMADDR",
    "LCD_SETDDRAMADDR", "LiquidCrystal_h", "Rs", "Rw"};
// clang-format on

template <std::size_t N>
constexpr bool Sorted(const std::string_view (&list)[N]) {
    return std::is_sorted(std::begin(list), std::end(list));
}
static_assert(Sorted(kKeywords) && Sorted(kTargetNames) && Sorted(kDisplayLibraryNames),
              "the name lists are searched by halving");

template <std::size_t N>
bool Holds(const std::string_view (&list)[N], std::string_view name) {
    return std::binary_search(std::begin(list), std::end(list), name);
}

bool AllOf(std::string_view text, bool (*in)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), in);
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBinaryDigit(char c) {
    return c == '0' || c == '1';
}

// r0 to r31, in either case: AVR registers cannot be labels.
bool IsAvrRegister(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || (name[0] != 'r' && name[0] != 'R')) return false;
    const std::string_view digits = name.substr(1);
    if (!AllOf(digits, IsDigit) || (digits.size() == 2 && digits[0] == '0')) return false;
    return std::stoi(std::string(digits)) <= 31;
}

// The header guard of the C output: CELVORA_<BANK>_H.
bool IsHeaderGuard(std::string_view name) {
    constexpr std::string_view kStart = "CELVORA_", kEnd = "_H";
    return name.size() > kStart.size() + kEnd.size() && name.substr(0, kStart.size()) == kStart &&
           name.substr(name.size() - kEnd.size()) == kEnd;
}

// Arduino's binary.h defines B0 to B11111111, leading zeros included.
bool IsBinaryConstant(std::string_view name) {
    return name.size() >= 2 && name.size() <= 9 && name[0] == 'B' &&
           AllOf(name.substr(1), IsBinaryDigit);
}

}  // namespace

Reserved ReservedAs(std::string_view name) {
    if (Holds(kKeywords, name) || IsAvrRegister(name) || IsHeaderGuard(name))
        return Reserved::Keyword;
    if (Holds(kTargetNames, name) || Holds(kDisplayLibraryNames, name) || IsBinaryConstant(name))
        return Reserved::TargetName;
    return Reserved::No;
}

}  // namespace core

#pragma once
// The names a generated identifier must not take, and why.
#include <string_view>

namespace core {

enum class Reserved {
    No,
    // A keyword of C, C++, GNU C or Python, an AVR register, or a name the generated code
    // itself uses or defines (lcd, setup, its header guard, ...).
    Keyword,
    // A name the targets already define: the Arduino AVR core and LiquidCrystal, <stdint.h>
    // and the compilers' own macros, Python's built-ins.
    TargetName,
};

Reserved ReservedAs(std::string_view name);

}  // namespace core

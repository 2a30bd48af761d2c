#pragma once
// Names in generated code: one set of rules for C, C++, MicroPython and AVR assembly.
#include <string>

namespace core {

// Empty when name can be used as given; otherwise why not ("is a keyword", ...).
std::string IdentifierProblem(const std::string& name);
// Turns any text (a file's base name) into a usable identifier: "my heart-2" -> "my_heart_2",
// "1st" -> "char_1st", "int" -> "int_", "PI" -> "PI_", "" and "é" -> "char_".
std::string SanitiseIdentifier(const std::string& text);
// name (already made of word characters) with "_" added until no target or keyword has it.
std::string UnreservedName(std::string name);

}  // namespace core

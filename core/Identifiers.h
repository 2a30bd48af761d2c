#pragma once
// Names in generated code: one set of rules for C, C++, MicroPython and AVR assembly.
#include <string>

namespace core {

// Empty when name can be used as given; otherwise why not ("is a keyword", ...).
std::string IdentifierProblem(const std::string& name);
// Turns any text (a file's base name) into a usable identifier: "my heart-2" -> "my_heart_2",
// "1st" -> "char_1st", "int" -> "int_2", "PI" -> "PI_2", "" and "é" -> "character"; never with
// "__" or a "_" at either end.
std::string SanitiseIdentifier(const std::string& text);
// name (already made of word characters), or when a target or keyword has it the first of
// name_2, name_3, ... that none has.
std::string UnreservedName(std::string name);
// For a name the exported identifiers are made from (name_0, name_load, ...): as
// IdentifierProblem, and it may neither hold "__" nor end with "_".
std::string ExportNameProblem(const std::string& name);

}  // namespace core

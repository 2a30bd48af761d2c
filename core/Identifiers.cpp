/*
 * Checks names for generated code and makes usable ones from free text. IdentifierProblem reports
 * the first rule a name breaks, and ExportNameProblem adds the rules for names that get suffixes.
 * SanitiseIdentifier goes the other way: it reshapes text to fit the character rules, then hands
 * it to UnreservedName, which asks ReservedAs just as the check does.
 */
#include "Identifiers.h"

#include <algorithm>
#include <cctype>

#include "ReservedNames.h"

namespace core {

namespace {

// Plain ASCII ranges, so the result does not depend on the locale and the bytes of "é" are not
// word characters.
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
    switch (ReservedAs(name)) {
        case Reserved::Keyword:
            return "is a keyword or a name the generated code uses";
        case Reserved::TargetName:
            return "is already a name of the target (the Arduino core, LiquidCrystal, <stdint.h> "
                   "or Python's built-ins)";
        case Reserved::No:
            break;
    }
    return {};
}

// Numbered, not padded with "_": names are joined with "_" to others ("int_2_0"), and
// "__" anywhere in a name is reserved in C++.
std::string UnreservedName(std::string name) {
    if (ReservedAs(name) == Reserved::No) return name;
    for (int n = 2;; ++n)
        if (const std::string numbered = name + "_" + std::to_string(n);
            ReservedAs(numbered) == Reserved::No)
            return numbered;
}

std::string ExportNameProblem(const std::string& name) {
    // Runs first, so name is known to be non-empty when back() is called below.
    if (std::string problem = IdentifierProblem(name); !problem.empty()) return problem;
    if (name.find("__") != std::string::npos) return "holds __, which C++ reserves";
    if (name.back() == '_')
        return "ends with _: the names made from it (name_0, ...) would hold __, which C++ "
               "reserves";
    return {};
}

std::string SanitiseIdentifier(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // "_" counts as a separator like any other character, so runs shrink to one and leading
        // ones vanish: "_a -b" becomes "a_b".
        if (IsWordChar(c) && c != '_')
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    // The prefix goes on before the cut, so its five characters count towards the 63.
    if (std::isdigit(static_cast<unsigned char>(out.empty() ? 'x' : out[0]))) out = "char_" + out;
    // The cut can expose a "_" at the end, so trimming follows it.
    if (out.size() > 63) out.resize(63);
    while (!out.empty() && out.back() == '_') out.pop_back();
    if (out.empty()) out = "character";
    return UnreservedName(out);
}

}  // namespace core

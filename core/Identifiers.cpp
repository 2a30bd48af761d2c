/*
 * Checks names meant for generated code and builds usable ones from free text. IdentifierProblem
 * reports the first rule a name breaks, while SanitiseIdentifier reshapes its input and leaves
 * clashes with reserved names to UnreservedName.
 */
#include "Identifiers.h"

#include <algorithm>
#include <cctype>

#include "ReservedNames.h"

namespace core {

namespace {

bool IsWordChar(char c) {
    // Explicit ranges keep the answer independent of the locale and reject the bytes of non-ASCII
    // letters.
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

std::string UnreservedName(std::string name) {
    while (ReservedAs(name) != Reserved::No) name += '_';
    return name;
}

std::string SanitiseIdentifier(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // A run of other bytes becomes a single underscore, and none is added at the start.
        if (IsWordChar(c))
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    // Underscores that stood at the start of the input are still there: "__a" becomes "a".
    out.erase(0, out.find_first_not_of('_'));
    // This fallback is itself a keyword, so UnreservedName turns it into "char_".
    if (out.empty()) out = "char";
    if (std::isdigit(static_cast<unsigned char>(out[0]))) out = "char_" + out;
    if (out.size() > 63) out.resize(63);
    return UnreservedName(out);
}

}  // namespace core

/*
 * Converts font modes to their display and option spellings and back.
 */
#include "LcdChar.h"

namespace core {

const char* ModeText(FontMode mode) {
    return mode == FontMode::Font5x10 ? "5 x 10" : "5 x 7";
}

const char* ModeTag(FontMode mode) {
    return mode == FontMode::Font5x10 ? "5x10" : "5x7";
}

bool ParseModeTag(const std::string& text, FontMode& mode) {
    if (text == "5x7" || text == "5 x 7") {
        mode = FontMode::Font5x7;
        return true;
    }
    if (text == "5x10" || text == "5 x 10") {
        mode = FontMode::Font5x10;
        return true;
    }
    // The caller's mode is left untouched here, so the result must be checked before mode is used.
    return false;
}

}  // namespace core

/*
 * Builds the snapshot text by appending one member after another from the model's const accessors,
 * so taking a snapshot leaves the model and its counters as they were. The member helpers put a
 * comma first, which means they can only follow a member already written. Names and the bus text
 * go in unescaped, so they must hold no quotes or backslashes.
 */
#include "ModelJson.h"

namespace sim {

namespace {

// Two lowercase digits a byte, leading zero kept, so byte i starts at digit 2 * i.
std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

std::string JsonFlag(const char* name, bool value) {
    return std::string(",\"") + name + "\":" + (value ? "true" : "false");
}

std::string JsonNumber(const char* name, std::uint64_t value) {
    return std::string(",\"") + name + "\":" + std::to_string(value);
}

std::string ModelJson(const SnapshotContext& at, const Hd44780Model& m) {
    // Written without JsonNumber() because the first member takes no comma, and because a negative
    // mark would turn into a huge unsigned number there.
    std::string json = "{\"mark\":" + std::to_string(at.mark);
    json += JsonNumber("cycle", at.cycle);
    json += ",\"display\":\"" + std::to_string(at.columns) + "x" + std::to_string(at.rows) + "\"";
    json += std::string(",\"bus\":\"") + at.bus + "\"";
    json += JsonFlag("eight_bit", m.EightBit()) + JsonFlag("two_lines", m.TwoLines());
    json += JsonFlag("font_5x10", m.Font5x10()) + JsonFlag("font_flag", m.FontFlag());
    json += JsonFlag("display_on", m.DisplayOn()) + JsonFlag("cursor", m.CursorOn()) +
            JsonFlag("blink", m.BlinkOn());
    json += JsonFlag("increment", m.Increment()) + JsonFlag("entry_shift", m.EntryShift());
    json += JsonNumber("shift", m.Shift());
    json += JsonFlag("in_cgram", m.InCgram()) + JsonNumber("address", m.Address());
    json += ",\"lines\":[";
    for (int line = 0; line < at.rows; ++line) {
        std::string codes;
        for (int column = 0; column < at.columns; ++column) {
            const int value = m.DdramAt(m.ShownAddress(column, line, at.columns));
            // An address that the line mode has not is shown as a space, which keeps each line at
            // two digits a column.
            const std::uint8_t code = std::uint8_t(value < 0 ? 0x20 : value);
            codes += Hex(&code, 1);
        }
        json += (line ? ",\"" : "\"") + codes + "\"";
    }
    // DDRAM goes out in storage order, unaffected by the display shift: with two lines, address
    // 0x40 is byte 40.
    json += "],\"ddram\":\"" + Hex(m.Ddram().data(), m.Ddram().size()) + "\"";
    json += ",\"cgram\":\"" + Hex(m.Cgram().data(), m.Cgram().size()) + "\"";
    const Hd44780Model::Counters& c = m.Count();
    json += JsonNumber("bytes", c.bytes) + JsonNumber("cgram_writes", c.cgramWrites) +
            JsonNumber("too_soon", c.tooSoon);
    json += JsonNumber("first_write", c.firstWrite) + JsonNumber("last_write", c.lastWrite);
    return json;
}

}  // namespace sim

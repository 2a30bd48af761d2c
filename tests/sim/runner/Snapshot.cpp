#include "Snapshot.h"

#include "Wiring.h"

namespace sim {

namespace {

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::string Flag(const char* name, bool value) {
    return std::string(",\"") + name + "\":" + (value ? "true" : "false");
}

std::string Number(const char* name, std::uint64_t value) {
    return std::string(",\"") + name + "\":" + std::to_string(value);
}

}  // namespace

std::string SnapshotJson(const SnapshotContext& at, const Wiring& wiring) {
    const Hd44780Model& m = wiring.Model();
    std::string json = "{\"mark\":" + std::to_string(at.mark);
    json += Number("cycle", at.cycle);
    json += ",\"display\":\"" + std::to_string(at.columns) + "x" + std::to_string(at.rows) + "\"";
    json += std::string(",\"bus\":\"") + at.bus + "\"";
    json += Flag("eight_bit", m.EightBit()) + Flag("two_lines", m.TwoLines());
    json += Flag("font_5x10", m.Font5x10()) + Flag("font_flag", m.FontFlag());
    json += Flag("display_on", m.DisplayOn()) + Flag("cursor", m.CursorOn()) +
            Flag("blink", m.BlinkOn());
    json += Flag("increment", m.Increment()) + Flag("entry_shift", m.EntryShift());
    json += Number("shift", m.Shift());
    json += Flag("in_cgram", m.InCgram()) + Number("address", m.Address());
    json += ",\"lines\":[";
    for (int line = 0; line < at.rows; ++line) {
        std::string codes;
        for (int column = 0; column < at.columns; ++column) {
            const int value = m.DdramAt(m.ShownAddress(column, line, at.columns));
            const std::uint8_t code = std::uint8_t(value < 0 ? 0x20 : value);
            codes += Hex(&code, 1);
        }
        json += (line ? ",\"" : "\"") + codes + "\"";
    }
    json += "],\"ddram\":\"" + Hex(m.Ddram().data(), m.Ddram().size()) + "\"";
    json += ",\"cgram\":\"" + Hex(m.Cgram().data(), m.Cgram().size()) + "\"";
    const Hd44780Model::Counters& c = m.Count();
    json += Number("bytes", c.bytes) + Number("cgram_writes", c.cgramWrites) +
            Number("too_soon", c.tooSoon);
    json += Number("first_write", c.firstWrite) + Number("last_write", c.lastWrite);
    if (const Pcf8574* expander = wiring.Expander()) {
        json += Number("i2c_bytes", expander->BytesWritten());
        json += Flag("backlight", wiring.Backlight());
    }
    json += Flag("part_agrees", wiring.PartAgrees());
    return json + "}";
}

}  // namespace sim

// Stands in for ESPHome's LCDDisplay (lcd_base, ESPHome 2025.2), the `it` of a display
// lambda, on a host model of the controller, from its documented interface: print(column,
// row, text) into the display buffer (the text ends at its NUL), loadchar(location,
// charmap) writing a CGRAM slot at once, and update(), which clears the buffer, runs the
// lambda and writes the buffer out as display() does (lines 0 and 2 from address 0x00,
// lines 1 and 3 from 0x40). After each update the model's state is a snapshot line in the
// JSON of celvora-sim.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define id(x) x

class LCDDisplay {
public:
    LCDDisplay(int columns, int rows) : columns_(columns), rows_(rows) {
        std::memset(ddram_, 0x20, sizeof ddram_);
        std::memset(cgram_, 0, sizeof cgram_);
        command(0x20 | (rows > 1 ? 0x08 : 0));
        command(0x0C);
        command(0x01);
        command(0x06);
    }

    void print(uint8_t column, uint8_t row, const char* str) {
        int at = column + row * columns_;
        for (; *str; ++str) {
            if (at >= columns_ * rows_) std::abort();  // ESPHome warns and stops
            buffer_[at++] = static_cast<uint8_t>(*str);
        }
    }
    void loadchar(uint8_t location, uint8_t charmap[]) {
        command(0x40 | (location & 7) << 3);
        for (int i = 0; i < 8; ++i) data(charmap[i]);
    }

    template <typename Writer>
    void update(Writer writer) {
        std::memset(buffer_, ' ', sizeof buffer_);
        writer(*this);
        const int starts[2] = {0x00, 0x40};
        for (int half = 0; half < 2 && half < rows_; ++half) {
            command(0x80 | starts[half]);
            for (int line = half; line < rows_; line += 2)
                for (int c = 0; c < columns_; ++c) data(buffer_[line * columns_ + c]);
        }
    }

    void snapshot(int mark) {
        std::string lines;
        for (int line = 0; line < rows_; ++line) {
            lines += line ? ",\"" : "\"";
            const int base = (line & 1 ? 0x40 : 0) + (line & 2 ? columns_ : 0);
            for (int c = 0; c < columns_; ++c) lines += Hex(ddram_[rows_ > 1 ? base + c : c]);
            lines += "\"";
        }
        std::string cgram;
        for (uint8_t b : cgram_) cgram += Hex(b);
        std::printf(
            "{\"mark\":%d,\"display\":\"%dx%d\",\"two_lines\":%s,\"font_5x10\":false,"
            "\"display_on\":true,\"in_cgram\":%s,\"address\":%d,\"lines\":[%s],\"cgram\":\"%s\","
            "\"cgram_writes\":%d}\n",
            mark, columns_, rows_, rows_ > 1 ? "true" : "false", inCgram_ ? "true" : "false",
            address_, lines.c_str(), cgram.c_str(), cgramWrites_);
        cgramWrites_ = 0;
    }

private:
    static std::string Hex(uint8_t b) {
        char text[3];
        std::snprintf(text, sizeof text, "%02x", b);
        return text;
    }
    void command(uint8_t value) {
        if (value & 0x80) {
            inCgram_ = false;
            address_ = value & 0x7F;
        } else if (value & 0x40) {
            inCgram_ = true;
            address_ = value & 0x3F;
        } else if (value == 0x01) {
            std::memset(ddram_, 0x20, sizeof ddram_);
            inCgram_ = false;
            address_ = 0;
        }
    }
    void data(uint8_t value) {
        if (inCgram_) {
            cgram_[address_] = value;
            address_ = (address_ + 1) & 0x3F;
            ++cgramWrites_;
            return;
        }
        ddram_[address_] = value;
        if (rows_ == 1)
            address_ = address_ == 0x4F ? 0 : address_ + 1;
        else
            address_ = address_ == 0x27 ? 0x40 : address_ == 0x67 ? 0 : address_ + 1;
    }

    int columns_, rows_;
    uint8_t buffer_[80] = {};
    uint8_t ddram_[128];
    uint8_t cgram_[64];
    int address_ = 0;
    bool inCgram_ = false;
    int cgramWrites_ = 0;
};

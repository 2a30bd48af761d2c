#pragma once
// What the I2C backpack libraries' stand-ins share: an HD44780 driven in 4-bit mode through
// a PCF8574 port expander over Wire, as those libraries drive it. Every nibble is three
// writes of the port (the nibble, then with E high, then with E low), waiting 50 us after
// each enable pulse and 2 ms more after clear and home; the initialisation is by
// instruction (three function sets after 50 ms of power-up). The pin map is the
// expander's pin of each line, so a wrong map drives the display as wrongly as the real
// libraries do.
#include <Arduino.h>
#include <Wire.h>
#include <avr/pgmspace.h>

struct CelvoraPinMap {
    uint8_t rs, rw, e, d4, d5, d6, d7;
    int8_t backlight;  // -1: none
};
// P0 RS, P1 R/W, P2 E, P3 backlight, P4 to P7 D4 to D7: what nearly every backpack is wired as.
static const CelvoraPinMap kCelvoraUsualPins = {0, 1, 2, 4, 5, 6, 7, 3};

class CelvoraBackpack {
public:
    explicit CelvoraBackpack(uint8_t address, CelvoraPinMap pins = kCelvoraUsualPins)
        : address_(address), pins_(pins) {}

    void setAddress(uint8_t address) { address_ = address; }

    void start(uint8_t cols, uint8_t rows, bool font5x10) {
        Wire.begin();
        cols_ = cols;
        rows_ = rows;
        uint8_t function = rows > 1 ? 0x08 : 0x00;
        if (font5x10 && rows == 1) function |= 0x04;
        delay(50);
        port(0);
        nibble(0x3);
        delayMicroseconds(4500);
        nibble(0x3);
        delayMicroseconds(4500);
        nibble(0x3);
        delayMicroseconds(150);
        nibble(0x2);
        command(0x20 | function);
        command(0x0C);  // display on, no cursor, no blink
        clear();
        command(0x06);  // left to right
    }

    void command(uint8_t value) { send(value, false); }
    void data(uint8_t value) { send(value, true); }
    void clear() {
        command(0x01);
        delayMicroseconds(2000);
    }
    void home() {
        command(0x02);
        delayMicroseconds(2000);
    }
    void setCursor(uint8_t col, uint8_t row) {
        const uint8_t offsets[4] = {0x00, 0x40, cols_, uint8_t(0x40 + cols_)};
        if (row >= rows_) row = rows_ - 1;
        if (row > 3) row = 3;
        command(0x80 | (col + offsets[row]));
    }
    // createChar as the libraries have it: the slot's CGRAM address, then 8 bytes.
    void loadFromRam(uint8_t location, const uint8_t* rows) {
        command(0x40 | ((location & 0x7) << 3));
        for (uint8_t i = 0; i < 8; ++i) data(rows[i]);
    }
    void loadFromFlash(uint8_t location, const uint8_t* rows) {
        command(0x40 | ((location & 0x7) << 3));
        for (uint8_t i = 0; i < 8; ++i) data(pgm_read_byte(rows + i));
    }
    void setBacklight(bool on) {
        backlight_ = on;
        port(0);
    }

private:
    void send(uint8_t value, bool isData) {
        rs_ = isData;
        nibble(value >> 4);
        nibble(value & 0x0F);
    }
    // The nibble on D4 to D7 with RS as it is, and an enable pulse.
    void nibble(uint8_t value) {
        uint8_t bits = 0;
        if (value & 1) bits |= 1 << pins_.d4;
        if (value & 2) bits |= 1 << pins_.d5;
        if (value & 4) bits |= 1 << pins_.d6;
        if (value & 8) bits |= 1 << pins_.d7;
        if (rs_) bits |= 1 << pins_.rs;
        port(bits);
        port(bits | (1 << pins_.e));
        delayMicroseconds(1);
        port(bits);
        delayMicroseconds(50);
    }
    void port(uint8_t bits) {
        if (backlight_ && pins_.backlight >= 0) bits |= 1 << pins_.backlight;
        Wire.beginTransmission(address_);
        Wire.write(bits);
        Wire.endTransmission();
    }

    uint8_t address_;
    CelvoraPinMap pins_;
    uint8_t cols_ = 16, rows_ = 2;
    bool rs_ = false;
    bool backlight_ = false;
};

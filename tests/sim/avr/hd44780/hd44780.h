// Stands in for the base class of Bill Perry's hd44780 library 1.3.2, from its documented
// interface: begin(cols, rows, charsize) returning a status, write() for a uint8_t and (from
// 2017 on) for an int, and four createChar overloads: uint8_t[] and char[] read RAM, const
// uint8_t[] and const char[] read program memory. With CELVORA_HD44780_EARLY it is the
// interface before the int write() and the char[] overload came.
#ifndef hd44780_h
#define hd44780_h

#include <Arduino.h>
#include <Print.h>
#include <inttypes.h>

#include "celvora_backpack.h"

#define HD44780_VERSION 10302
#define HD44780_VERSIONSTR "1.3.2"

class hd44780 : public Print {
public:
    static const int RV_ENOERR = 0;
    static const uint8_t HD44780_5x10DOTS = 0x04;
    static const uint8_t HD44780_5x8DOTS = 0x00;

    int begin(uint8_t cols, uint8_t rows, uint8_t charsize = HD44780_5x8DOTS);
    int clear();
    int home();
    int setCursor(uint8_t col, uint8_t row);
    size_t write(uint8_t value);
#ifndef CELVORA_HD44780_EARLY
    inline size_t write(unsigned int value) {
        return write((uint8_t)value);
    }
    inline size_t write(int value) {
        return write((uint8_t)value);
    }
#endif
    using Print::write;
    int createChar(uint8_t charval, uint8_t charmap[]);
#ifndef CELVORA_HD44780_EARLY
    inline int createChar(uint8_t charval, char charmap[]) {
        return createChar(charval, (uint8_t*)charmap);
    }
#endif
    int createChar(uint8_t charval, const uint8_t charmap[]);
    inline int createChar(uint8_t charval, const char charmap[]) {
        return createChar(charval, (const uint8_t*)charmap);
    }
    int command(uint8_t);
    int backlight(void);
    int noBacklight(void);

protected:
    explicit hd44780(uint8_t address) : bus_(address) {}
    // The address the backpack answers at, found by the I/O class.
    virtual uint8_t ioAddress() = 0;
    CelvoraBackpack bus_;
};

#endif

/*
 * Forwards each display call to bus_ and returns a fixed result, RV_ENOERR or a count of 1 from
 * write(). begin() comes first, since it settles the address and starts the bus.
 */
#include "hd44780.h"

#include "hd44780ioClass/hd44780_I2Cexp.h"

// ioAddress() is virtual and needs the complete derived object, so it is called here and not in
// the base constructor.
int hd44780::begin(uint8_t cols, uint8_t rows, uint8_t charsize) {
    bus_.setAddress(ioAddress());
    bus_.start(cols, rows, charsize != HD44780_5x8DOTS);
    bus_.setBacklight(true);
    return RV_ENOERR;
}
int hd44780::clear() {
    bus_.clear();
    return RV_ENOERR;
}
int hd44780::home() {
    bus_.home();
    return RV_ENOERR;
}
int hd44780::setCursor(uint8_t col, uint8_t row) {
    bus_.setCursor(col, row);
    return RV_ENOERR;
}
size_t hd44780::write(uint8_t value) {
    bus_.data(value);
    return 1;
}
int hd44780::createChar(uint8_t charval, uint8_t charmap[]) {
    bus_.loadFromRam(charval, charmap);
    return RV_ENOERR;
}
int hd44780::createChar(uint8_t charval, const uint8_t charmap[]) {
    bus_.loadFromFlash(charval, charmap);
    return RV_ENOERR;
}
int hd44780::command(uint8_t value) {
    bus_.command(value);
    return RV_ENOERR;
}
int hd44780::backlight(void) {
    bus_.setBacklight(true);
    return RV_ENOERR;
}
int hd44780::noBacklight(void) {
    bus_.setBacklight(false);
    return RV_ENOERR;
}

// The PCF8574's addresses (0x20 to 0x27) and the PCF8574A's (0x38 to 0x3F): the first that
// answers.
uint8_t hd44780_I2Cexp::ioAddress() {
    // A nonzero address, passed in or found by an earlier scan, skips the search.
    if (address_) return address_;
    Wire.begin();
    const uint8_t bases[2] = {0x20, 0x38};
    for (uint8_t base : bases)
        for (uint8_t address = base; address < base + 8; ++address) {
            Wire.beginTransmission(address);
            if (Wire.endTransmission() == 0) return address_ = address;
        }
    // Nothing acknowledged: 0x27 is returned but not stored in address_, so the next call scans
    // again.
    return 0x27;
}

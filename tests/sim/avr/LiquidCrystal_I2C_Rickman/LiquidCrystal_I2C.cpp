/*
 * Forwards the sketch's calls to a CelvoraBackpack on the usual pin map. Either init() or begin()
 * must run before other output; neither switches the backlight on, which takes a call of
 * backlight().
 */
#include "LiquidCrystal_I2C.h"

LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t lcd_cols, uint8_t lcd_rows)
    : bus_(lcd_Addr), cols_(lcd_cols), rows_(lcd_rows) {}

void LiquidCrystal_I2C::init(TwoWire&) {
    begin(cols_, rows_);
}
void LiquidCrystal_I2C::begin(uint8_t cols, uint8_t rows, uint8_t charsize) {
    // Kept so that a later init() repeats this size, not the constructor's.
    cols_ = cols;
    rows_ = rows;
    bus_.start(cols, rows, charsize != LCD_5x8DOTS);
}
void LiquidCrystal_I2C::clear() {
    bus_.clear();
}
void LiquidCrystal_I2C::home() {
    bus_.home();
}
void LiquidCrystal_I2C::noBacklight() {
    bus_.setBacklight(false);
}
void LiquidCrystal_I2C::backlight() {
    bus_.setBacklight(true);
}
void LiquidCrystal_I2C::createChar(uint8_t location, uint8_t charmap[]) {
    bus_.loadFromRam(location, charmap);
}
void LiquidCrystal_I2C::createChar(uint8_t location, const char* charmap) {
    bus_.loadFromFlash(location, reinterpret_cast<const uint8_t*>(charmap));
}
void LiquidCrystal_I2C::setCursor(uint8_t col, uint8_t row) {
    // On a 20 x 4 display, column 3 of row 2 is DDRAM address 0x14 + 3 = 0x17, sent as 0x97.
    bus_.setCursor(col, row);
}
size_t LiquidCrystal_I2C::write(uint8_t value) {
    bus_.data(value);
    return 1;
}
void LiquidCrystal_I2C::command(uint8_t value) {
    bus_.command(value);
}

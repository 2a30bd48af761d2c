/*
 * Passes the sketch's calls on to one CelvoraBackpack, which turns them into port writes over
 * Wire. begin() has to come first, since it starts Wire and the controller and hands over the size
 * given to the constructor.
 */
#include "LiquidCrystal_I2C.h"

LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_addr, uint8_t lcd_cols, uint8_t lcd_rows,
                                     uint8_t charsize)
    : bus_(lcd_addr), cols_(lcd_cols), rows_(lcd_rows), charsize_(charsize) {}

void LiquidCrystal_I2C::begin() {
    // The taller font takes effect with one row only: for rows_ 2, start() sends function set 0x28
    // whatever charsize_ holds.
    bus_.start(cols_, rows_, charsize_ != LCD_5x8DOTS);
    bus_.setBacklight(true);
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
void LiquidCrystal_I2C::setCursor(uint8_t col, uint8_t row) {
    bus_.setCursor(col, row);
}
size_t LiquidCrystal_I2C::write(uint8_t value) {
    bus_.data(value);
    return 1;
}
void LiquidCrystal_I2C::command(uint8_t value) {
    bus_.command(value);
}

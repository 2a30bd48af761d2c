/*
 * Implements the LCD base class on the backpack that the derived class hands out through bus(), so
 * text, cursor and character calls live once in LCD, while LiquidCrystal_I2C supplies the pin map
 * and the backlight switch. The constructors only record the address and pins; begin() must run
 * before other output, as it starts Wire and the controller.
 */
#include "LiquidCrystal_I2C.h"

namespace {

// The library's defaults: EN P6, RW P5, RS P4, D4 to D7 on P0 to P3, no backlight pin.
CelvoraPinMap Pins(uint8_t en, uint8_t rw, uint8_t rs, uint8_t d4 = 0, uint8_t d5 = 1,
                   uint8_t d6 = 2, uint8_t d7 = 3, int8_t backlight = -1) {
    // The struct lists RS before E, the reverse of the parameters: Pins(6, 5, 4) gives {4, 5, 6,
    // 0, 1, 2, 3, -1}.
    return CelvoraPinMap{rs, rw, en, d4, d5, d6, d7, backlight};
}

}  // namespace

LCD::LCD() {}
void LCD::begin(uint8_t cols, uint8_t rows, uint8_t charsize) {
    bus().start(cols, rows, charsize != LCD_5x8DOTS);
    backlight();
}
void LCD::clear() {
    bus().clear();
}
void LCD::home() {
    bus().home();
}
// Leaves the controller's address counter in CGRAM, so setCursor, clear or home must follow before
// text is written.
void LCD::createChar(uint8_t location, uint8_t charmap[]) {
    bus().loadFromRam(location, charmap);
}
void LCD::createChar(uint8_t location, const char* charmap) {
    bus().loadFromFlash(location, reinterpret_cast<const uint8_t*>(charmap));
}
void LCD::setCursor(uint8_t col, uint8_t row) {
    bus().setCursor(col, row);
}
void LCD::backlight(void) {
    // Goes through the virtual setBacklight to the derived class, where 255 just means on, as does
    // every value but 0.
    setBacklight(255);
}
void LCD::noBacklight(void) {
    setBacklight(0);
}
size_t LCD::write(uint8_t value) {
    bus().data(value);
    return 1;
}
void LCD::command(uint8_t value) {
    bus().command(value);
}

LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_Addr) : bus_(lcd_Addr, Pins(6, 5, 4)) {}
LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t backlighPin, t_backlightPol)
    : bus_(lcd_Addr, Pins(6, 5, 4, 0, 1, 2, 3, backlighPin)) {}
LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs)
    : bus_(lcd_Addr, Pins(En, Rw, Rs)) {}
LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs,
                                     uint8_t backlighPin, t_backlightPol)
    : bus_(lcd_Addr, Pins(En, Rw, Rs, 0, 1, 2, 3, backlighPin)) {}
LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs,
                                     uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
    : bus_(lcd_Addr, Pins(En, Rw, Rs, d4, d5, d6, d7)) {}
LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs,
                                     uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7,
                                     uint8_t backlighPin, t_backlightPol)
    : bus_(lcd_Addr, Pins(En, Rw, Rs, d4, d5, d6, d7, backlighPin)) {}
void LiquidCrystal_I2C::setBacklightPin(uint8_t, t_backlightPol) {}
void LiquidCrystal_I2C::setBacklight(uint8_t value) {
    // With no backlight pin in the map (-1) the port is still written, but no bit is set for the
    // light.
    bus_.setBacklight(value != 0);
}

// Stands in for Frank de Brabander's LiquidCrystal_I2C 1.1.2 ("LiquidCrystal I2C" in the
// Library Manager), from its documented interface: the font and the size only in the
// constructor, begin() without arguments, and one createChar, reading RAM.
#ifndef FDB_LIQUID_CRYSTAL_I2C_H
#define FDB_LIQUID_CRYSTAL_I2C_H

#include <Print.h>
#include <Wire.h>
#include <inttypes.h>

#include "celvora_backpack.h"

#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00

class LiquidCrystal_I2C : public Print {
public:
    LiquidCrystal_I2C(uint8_t lcd_addr, uint8_t lcd_cols, uint8_t lcd_rows,
                      uint8_t charsize = LCD_5x8DOTS);
    void begin();
    void clear();
    void home();
    void noBacklight();
    void backlight();
    void createChar(uint8_t, uint8_t[]);
    void setCursor(uint8_t, uint8_t);
    virtual size_t write(uint8_t);
    void command(uint8_t);

private:
    CelvoraBackpack bus_;
    uint8_t cols_, rows_, charsize_;
};

#endif

// Stands in for John Rickman's LiquidCrystal_I2C 1.1.2 (the YWROBOT line, and Marco
// Schwartz's copy of it), from its documented interface: the size in the constructor,
// init() or begin(cols, rows, charsize), and two createChar overloads, the second reading
// its bytes from program memory (a const char array in RAM shows garbage).
#ifndef LiquidCrystal_I2C_h
#define LiquidCrystal_I2C_h

#include <Print.h>
#include <Wire.h>
#include <inttypes.h>

#include "celvora_backpack.h"

#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00

class LiquidCrystal_I2C : public Print {
public:
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t lcd_cols, uint8_t lcd_rows);
    void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS);
    void clear();
    void home();
    void noBacklight();
    void backlight();
    void createChar(uint8_t, uint8_t[]);
    void createChar(uint8_t location, const char* charmap);
    void setCursor(uint8_t, uint8_t);
    virtual size_t write(uint8_t);
    void command(uint8_t);
    void init(TwoWire& i2c_bus = Wire);

private:
    CelvoraBackpack bus_;
    uint8_t cols_, rows_;
};

#endif

// Stands in for LiquidCrystal_I2C of F. Malpartida's NewLiquidCrystal 1.5.1, from its
// documented constructors: the address alone (the library's own default pin map, not the
// usual backpack's), or with the expander's pins of E, R/W, RS, D4 to D7 and the backlight.
#ifndef LiquidCrystal_I2C_h
#define LiquidCrystal_I2C_h

#include <Wire.h>
#include <inttypes.h>

#include "LCD.h"

class LiquidCrystal_I2C : public LCD {
public:
    LiquidCrystal_I2C(uint8_t lcd_Addr);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t backlighPin, t_backlightPol pol);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs, uint8_t backlighPin,
                      t_backlightPol pol);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs, uint8_t d4, uint8_t d5,
                      uint8_t d6, uint8_t d7);
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t En, uint8_t Rw, uint8_t Rs, uint8_t d4, uint8_t d5,
                      uint8_t d6, uint8_t d7, uint8_t backlighPin, t_backlightPol pol);
    void setBacklightPin(uint8_t value, t_backlightPol pol) override;
    void setBacklight(uint8_t value) override;

protected:
    CelvoraBackpack& bus() override { return bus_; }

private:
    CelvoraBackpack bus_;
};

#endif

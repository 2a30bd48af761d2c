// Stands in for the base class of F. Malpartida's NewLiquidCrystal 1.5.1, from its documented
// interface: begin(cols, lines, dotsize), createChar from RAM and, on the AVR, a second
// createChar that reads a const char* from program memory.
#ifndef _LCD_H_
#define _LCD_H_

#include <Print.h>
#include <inttypes.h>

#include "celvora_backpack.h"

#define LCD_5x10DOTS 0x04
#define LCD_5x8DOTS 0x00

typedef enum { POSITIVE, NEGATIVE } t_backlightPol;

class LCD : public Print {
public:
    LCD();
    virtual void begin(uint8_t cols, uint8_t rows, uint8_t charsize = LCD_5x8DOTS);
    void clear();
    void home();
    void createChar(uint8_t location, uint8_t charmap[]);
#ifdef __AVR__
    void createChar(uint8_t location, const char* charmap);
#endif
    void setCursor(uint8_t col, uint8_t row);
    void backlight(void);
    void noBacklight(void);
    virtual void setBacklightPin(uint8_t, t_backlightPol) {}
    virtual void setBacklight(uint8_t) {}
    virtual size_t write(uint8_t value);
    using Print::write;
    void command(uint8_t value);

protected:
    virtual CelvoraBackpack& bus() = 0;
};

#endif

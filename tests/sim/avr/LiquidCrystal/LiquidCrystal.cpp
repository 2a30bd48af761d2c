// The stand-in's behaviour, as the library's documentation and the controller's data sheet
// give it: the initialisation by instruction (three function sets 4.5 ms, 4.5 ms and
// 150 us apart after 50 ms of power-up), the display on with cursor and blink off, a
// clear, left-to-right entry; every byte sent as one (8-bit) or two (4-bit) enable pulses
// with a 100 us wait after each pulse; clear and home wait 2 ms more.
#include "LiquidCrystal.h"

LiquidCrystal::LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2,
                             uint8_t d3, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7) {
    init(0, rs, 255, enable, d0, d1, d2, d3, d4, d5, d6, d7);
}

LiquidCrystal::LiquidCrystal(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1,
                             uint8_t d2, uint8_t d3, uint8_t d4, uint8_t d5, uint8_t d6,
                             uint8_t d7) {
    init(0, rs, rw, enable, d0, d1, d2, d3, d4, d5, d6, d7);
}

LiquidCrystal::LiquidCrystal(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0, uint8_t d1,
                             uint8_t d2, uint8_t d3) {
    init(1, rs, rw, enable, d0, d1, d2, d3, 0, 0, 0, 0);
}

LiquidCrystal::LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2,
                             uint8_t d3) {
    init(1, rs, 255, enable, d0, d1, d2, d3, 0, 0, 0, 0);
}

void LiquidCrystal::init(uint8_t fourbitmode, uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d0,
                         uint8_t d1, uint8_t d2, uint8_t d3, uint8_t d4, uint8_t d5, uint8_t d6,
                         uint8_t d7) {
    rs_ = rs;
    rw_ = rw;
    enable_ = enable;
    const uint8_t pins[8] = {d0, d1, d2, d3, d4, d5, d6, d7};
    for (uint8_t i = 0; i < 8; ++i) data_[i] = pins[i];
    function_ = (fourbitmode ? LCD_4BITMODE : LCD_8BITMODE) | LCD_1LINE | LCD_5x8DOTS;
    control_ = 0;
    mode_ = 0;
    lines_ = 1;
}

void LiquidCrystal::begin(uint8_t cols, uint8_t lines, uint8_t dotsize) {
    if (lines > 1) function_ |= LCD_2LINE;
    lines_ = lines;
    setRowOffsets(0x00, 0x40, 0x00 + cols, 0x40 + cols);
    // The taller font exists with one display line only.
    if (dotsize != LCD_5x8DOTS && lines == 1) function_ |= LCD_5x10DOTS;

    pinMode(rs_, OUTPUT);
    if (rw_ != 255) pinMode(rw_, OUTPUT);
    pinMode(enable_, OUTPUT);
    const uint8_t width = (function_ & LCD_8BITMODE) ? 8 : 4;
    for (uint8_t i = 0; i < width; ++i) pinMode(data_[i], OUTPUT);

    delayMicroseconds(50000);
    digitalWrite(rs_, LOW);
    digitalWrite(enable_, LOW);
    if (rw_ != 255) digitalWrite(rw_, LOW);

    if (!(function_ & LCD_8BITMODE)) {
        // The controller may be in either mode: three 8-bit function sets bring it to a
        // known state, then one half byte switches it to 4 bits.
        writeBits(0x03, 4);
        delayMicroseconds(4500);
        writeBits(0x03, 4);
        delayMicroseconds(4500);
        writeBits(0x03, 4);
        delayMicroseconds(150);
        writeBits(0x02, 4);
    } else {
        command(LCD_FUNCTIONSET | function_);
        delayMicroseconds(4500);
        command(LCD_FUNCTIONSET | function_);
        delayMicroseconds(150);
        command(LCD_FUNCTIONSET | function_);
    }
    command(LCD_FUNCTIONSET | function_);
    control_ = LCD_DISPLAYON | LCD_CURSOROFF | LCD_BLINKOFF;
    display();
    clear();
    mode_ = LCD_ENTRYLEFT | LCD_ENTRYSHIFTDECREMENT;
    command(LCD_ENTRYMODESET | mode_);
}

void LiquidCrystal::setRowOffsets(int row0, int row1, int row2, int row3) {
    rowOffsets_[0] = row0;
    rowOffsets_[1] = row1;
    rowOffsets_[2] = row2;
    rowOffsets_[3] = row3;
}

void LiquidCrystal::clear() {
    command(LCD_CLEARDISPLAY);
    delayMicroseconds(2000);
}

void LiquidCrystal::home() {
    command(LCD_RETURNHOME);
    delayMicroseconds(2000);
}

void LiquidCrystal::setCursor(uint8_t col, uint8_t row) {
    const uint8_t rows = sizeof rowOffsets_ / sizeof rowOffsets_[0];
    if (row >= rows) row = rows - 1;
    if (row >= lines_) row = lines_ - 1;
    command(LCD_SETDDRAMADDR | (col + rowOffsets_[row]));
}

void LiquidCrystal::noDisplay() {
    control_ &= ~LCD_DISPLAYON;
    command(LCD_DISPLAYCONTROL | control_);
}
void LiquidCrystal::display() {
    control_ |= LCD_DISPLAYON;
    command(LCD_DISPLAYCONTROL | control_);
}
void LiquidCrystal::noCursor() {
    control_ &= ~LCD_CURSORON;
    command(LCD_DISPLAYCONTROL | control_);
}
void LiquidCrystal::cursor() {
    control_ |= LCD_CURSORON;
    command(LCD_DISPLAYCONTROL | control_);
}
void LiquidCrystal::noBlink() {
    control_ &= ~LCD_BLINKON;
    command(LCD_DISPLAYCONTROL | control_);
}
void LiquidCrystal::blink() {
    control_ |= LCD_BLINKON;
    command(LCD_DISPLAYCONTROL | control_);
}

void LiquidCrystal::scrollDisplayLeft() {
    command(LCD_CURSORSHIFT | LCD_DISPLAYMOVE | LCD_MOVELEFT);
}
void LiquidCrystal::scrollDisplayRight() {
    command(LCD_CURSORSHIFT | LCD_DISPLAYMOVE | LCD_MOVERIGHT);
}

void LiquidCrystal::leftToRight() {
    mode_ |= LCD_ENTRYLEFT;
    command(LCD_ENTRYMODESET | mode_);
}
void LiquidCrystal::rightToLeft() {
    mode_ &= ~LCD_ENTRYLEFT;
    command(LCD_ENTRYMODESET | mode_);
}
void LiquidCrystal::autoscroll() {
    mode_ |= LCD_ENTRYSHIFTINCREMENT;
    command(LCD_ENTRYMODESET | mode_);
}
void LiquidCrystal::noAutoscroll() {
    mode_ &= ~LCD_ENTRYSHIFTINCREMENT;
    command(LCD_ENTRYMODESET | mode_);
}

// Eight locations of eight rows; the address counter is left in CGRAM.
void LiquidCrystal::createChar(uint8_t location, uint8_t charmap[]) {
    location &= 0x7;
    command(LCD_SETCGRAMADDR | (location << 3));
    for (int i = 0; i < 8; i++) write(charmap[i]);
}

void LiquidCrystal::command(uint8_t value) {
    send(value, LOW);
}

size_t LiquidCrystal::write(uint8_t value) {
    send(value, HIGH);
    return 1;
}

void LiquidCrystal::send(uint8_t value, uint8_t mode) {
    digitalWrite(rs_, mode);
    if (rw_ != 255) digitalWrite(rw_, LOW);
    if (function_ & LCD_8BITMODE) {
        writeBits(value, 8);
    } else {
        writeBits(value >> 4, 4);
        writeBits(value, 4);
    }
}

void LiquidCrystal::pulseEnable() {
    digitalWrite(enable_, LOW);
    delayMicroseconds(1);
    digitalWrite(enable_, HIGH);
    delayMicroseconds(1);  // the pulse must be at least 450 ns
    digitalWrite(enable_, LOW);
    delayMicroseconds(100);  // instructions need more than 37 us
}

void LiquidCrystal::writeBits(uint8_t value, uint8_t count) {
    for (uint8_t i = 0; i < count; ++i) digitalWrite(data_[i], (value >> i) & 0x01);
    pulseEnable();
}

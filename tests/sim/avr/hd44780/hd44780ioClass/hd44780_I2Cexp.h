// Stands in for the hd44780 library's I/O class hd44780_I2Cexp, for a PCF8574 backpack with
// the usual pin map: without an address it finds the backpack on the bus itself.
#ifndef hd44780_I2Cexp_h
#define hd44780_I2Cexp_h

#include <Wire.h>
#include <hd44780.h>

class hd44780_I2Cexp : public hd44780 {
public:
    hd44780_I2Cexp() : hd44780(0), address_(0) {}
    explicit hd44780_I2Cexp(uint8_t i2c_addr) : hd44780(i2c_addr), address_(i2c_addr) {}

protected:
    uint8_t ioAddress() override;

private:
    uint8_t address_;
};

#endif

#include "../../hd44780/hd44780ioClass/hd44780_I2Cexp.h"

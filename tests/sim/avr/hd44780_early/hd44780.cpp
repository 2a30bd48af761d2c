#define CELVORA_HD44780_EARLY
#include "../hd44780/hd44780.cpp"

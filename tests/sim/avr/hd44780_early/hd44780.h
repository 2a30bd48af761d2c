// The hd44780 library's interface before 2017's additions (no int write(), no char[]
// createChar): the same stand-in with those left out.
#define CELVORA_HD44780_EARLY
#include "../hd44780/hd44780.h"

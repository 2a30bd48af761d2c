"""A display driver with the interface of lcd_api.py's LcdApi (MicroPython), for running
generated MicroPython code under CPython against the controller model: instead of driving
an I2C backpack, HostLcd writes the enable pulses of the display's 4-bit bus, one a line
("w RS XX") on the standard output, for celvora-hostlcd. It starts the display as the
backpack driver does (reset by instruction, 4-bit bus, then LcdApi's start-up and the
function set with the number of lines)."""
import sys


class LcdApi:
    LCD_CLR = 0x01
    LCD_ENTRY_MODE = 0x04
    LCD_ENTRY_INC = 0x02
    LCD_ON_CTRL = 0x08
    LCD_ON_DISPLAY = 0x04
    LCD_FUNCTION = 0x20
    LCD_FUNCTION_2LINES = 0x08
    LCD_FUNCTION_RESET = 0x30
    LCD_CGRAM = 0x40
    LCD_DDRAM = 0x80

    def __init__(self, num_lines, num_columns):
        self.num_lines = min(num_lines, 4)
        self.num_columns = min(num_columns, 40)
        self.cursor_x = 0
        self.cursor_y = 0
        self.implied_newline = False
        self.hal_write_command(self.LCD_ON_CTRL)  # display off
        self.clear()
        self.hal_write_command(self.LCD_ENTRY_MODE | self.LCD_ENTRY_INC)
        self.hal_write_command(self.LCD_ON_CTRL | self.LCD_ON_DISPLAY)

    def clear(self):
        self.hal_write_command(self.LCD_CLR)
        self.cursor_x = 0
        self.cursor_y = 0

    def move_to(self, cursor_x, cursor_y):
        self.cursor_x = cursor_x
        self.cursor_y = cursor_y
        addr = cursor_x & 0x3F
        if cursor_y & 1:
            addr += 0x40
        if cursor_y & 2:
            addr += self.num_columns
        self.hal_write_command(self.LCD_DDRAM | addr)

    def putchar(self, char):
        if char == "\n":
            if not self.implied_newline:
                self.cursor_x = self.num_columns
        else:
            self.hal_write_data(ord(char))
            self.cursor_x += 1
        if self.cursor_x >= self.num_columns:
            self.cursor_x = 0
            self.cursor_y += 1
            self.implied_newline = char != "\n"
        if self.cursor_y >= self.num_lines:
            self.cursor_y = 0
        self.move_to(self.cursor_x, self.cursor_y)

    def putstr(self, string):
        for char in string:
            self.putchar(char)

    def custom_char(self, location, charmap):
        self.hal_write_command(self.LCD_CGRAM | (location & 0x7) << 3)
        for row in range(8):
            self.hal_write_data(charmap[row])
        self.move_to(self.cursor_x, self.cursor_y)


class HostLcd(LcdApi):
    def __init__(self, num_lines, num_columns, out=sys.stdout):
        self.out = out
        for _ in range(3):
            self.hal_write_init_nibble(self.LCD_FUNCTION_RESET)
        self.hal_write_init_nibble(self.LCD_FUNCTION)  # 4-bit bus from here on
        LcdApi.__init__(self, num_lines, num_columns)
        cmd = self.LCD_FUNCTION
        if num_lines > 1:
            cmd |= self.LCD_FUNCTION_2LINES
        self.hal_write_command(cmd)

    def _pulse(self, rs, value):
        self.out.write("w %d %02X\n" % (rs, value & 0xF0))

    def hal_write_init_nibble(self, nibble):
        self._pulse(0, nibble)

    def hal_write_command(self, cmd):
        self._pulse(0, cmd)
        self._pulse(0, cmd << 4)

    def hal_write_data(self, data):
        self._pulse(1, data)
        self._pulse(1, data << 4)

    def checkpoint(self, mark):
        """Has celvora-hostlcd write the controller's state."""
        self.out.write("m %d\n" % mark)

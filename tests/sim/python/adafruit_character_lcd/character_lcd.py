"""Stands in for adafruit_character_lcd.character_lcd (Adafruit CircuitPython CharLCD 3.5),
from its documented interface, on the controller model of hd44780_model: create_char
(location & 7, 8 rows, the address counter left in CGRAM), cursor_position(column, row)
with the library's fixed line offsets, the message property (each character's code, a
line break going to the next line, starting where cursor_position put it), clear, home.
The library sets up the 5 x 8 font only."""

import hd44780_model

_LCD_ROW_OFFSETS = (0x00, 0x40, 0x14, 0x54)


class Character_LCD:
    def __init__(self, rs, en, d4, d5, d6, d7, columns, lines):
        self.columns, self.lines = columns, lines
        self._model = hd44780_model.Hd44780(columns, lines)
        self._model.command(0x20 | (0x08 if lines > 1 else 0))
        self._model.command(0x0C)
        self.clear()
        self._model.command(0x06)
        self.row = self.column = 0
        self._message = None

    def clear(self):
        self._model.command(0x01)

    def home(self):
        self._model.command(0x02)

    def cursor_position(self, column, row):
        if row >= self.lines:
            row = self.lines - 1
        if column >= self.columns:
            column = self.columns - 1
        self._model.command(0x80 | (column + _LCD_ROW_OFFSETS[row]))
        self.row, self.column = row, column

    def create_char(self, location, pattern):
        location &= 0x7
        self._model.command(0x40 | (location << 3))
        for i in range(8):
            self._model.data(pattern[i])

    @property
    def message(self):
        return self._message

    @message.setter
    def message(self, message):
        self._message = message
        line = self.row
        first = True
        for character in message:
            if first:
                self.cursor_position(self.column, line)
                first = False
            if character == '\n':
                line += 1
                self.cursor_position(0, line)
            else:
                self._model.data(ord(character))
        self.column, self.row = 0, 0


class Character_LCD_Mono(Character_LCD):
    def __init__(self, rs, en, db4, db5, db6, db7, columns, lines, backlight_pin=None,
                 backlight_inverted=False):
        super().__init__(rs, en, db4, db5, db6, db7, columns, lines)

"""Stands in for RPLCD.i2c's CharLCD (RPLCD 1.3): the documented constructor, create_char
(locations 0 to 7, exactly 8 rows, the cursor put back where it was), cursor_pos (a
(row, col) tuple, checked), write (a raw byte, skipped where the cell already holds it, the
cursor moving on and wrapping to the next line), write_string for ASCII, clear and home."""

import hd44780_model


class CharLCD:
    def __init__(self, i2c_expander, address, expander_params=None, port=1, cols=20, rows=4,
                 dotsize=8, charmap='A02', auto_linebreaks=True, backlight_enabled=True):
        assert i2c_expander in ('PCF8574', 'MCP23008', 'MCP23017'), i2c_expander
        assert dotsize in (8, 10), 'The ``dotsize`` argument should be either 8 or 10.'
        assert charmap in ('A00', 'A02', 'ST0B')
        self.address, self.cols, self.rows = address, cols, rows
        self.auto_linebreaks = auto_linebreaks
        self._model = hd44780_model.Hd44780(cols, rows)
        function = 0x20 | (0x08 if rows in (2, 4) else 0) | (0x04 if dotsize == 10 else 0)
        self.command(function)
        self.command(0x0C)
        self.clear()
        self.command(0x06)

    def command(self, value):
        self._model.command(value)

    def _send_data(self, value):
        self._model.data(value)

    def clear(self):
        self.command(0x01)
        self._cursor_pos = (0, 0)
        self._content = [[0x20] * self.cols for _ in range(self.rows)]

    def home(self):
        self.command(0x02)
        self._cursor_pos = (0, 0)

    @property
    def cursor_pos(self):
        return self._cursor_pos

    @cursor_pos.setter
    def cursor_pos(self, value):
        if not hasattr(value, '__getitem__') or len(value) != 2:
            raise ValueError('Cursor position should be determined by a 2-tuple.')
        if value[0] not in range(self.rows) or value[1] not in range(self.cols):
            raise ValueError('Cursor position %r invalid' % (value,))
        offsets = [0x00, 0x40, self.cols, 0x40 + self.cols]
        self._cursor_pos = tuple(value)
        self.command(0x80 | offsets[value[0]] + value[1])

    def create_char(self, location, bitmap):
        assert 0 <= location <= 7, 'Only locations 0-7 are valid.'
        assert len(bitmap) == 8, 'Bitmap should have exactly 8 rows.'
        pos = self.cursor_pos
        self.command(0x40 | location << 3)
        for row in bitmap:
            self._send_data(row)
        self.cursor_pos = pos

    def write(self, value):
        row, col = self._cursor_pos
        if self._content[row][col] != value:
            self._send_data(value)
            self._content[row][col] = value
            unchanged = False
        else:
            unchanged = True
        if not self.auto_linebreaks or col < self.cols - 1:
            if unchanged:
                self.cursor_pos = (row, col + 1)
            else:
                self._cursor_pos = (row, col + 1)
        else:
            self.cursor_pos = (row + 1 if row < self.rows - 1 else 0, 0)

    def write_string(self, value):
        for char in value:
            assert 0x20 <= ord(char) < 0x7F, 'the stand-in writes ASCII only'
            self.write(ord(char))

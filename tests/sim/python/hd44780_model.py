"""The display controller as the Python stand-ins drive it: instructions and data bytes
into DDRAM and CGRAM, with the address counter, as the HD44780 data sheet gives them; and
its state as the JSON line of celvora-sim's snapshots, for the tests to draw (at the end of
the program too, with CELVORA_SNAPSHOT_AT_EXIT set)."""

import atexit
import json
import os


class Hd44780:
    def __init__(self, columns, rows):
        self.columns, self.rows = columns, rows
        self.ddram = [0x20] * 0x80
        self.cgram = [0] * 64
        self.address = 0
        self.in_cgram = False
        self.increment = True
        self.two_lines = False
        self.font_flag = False
        self.display_on = False
        self.bytes = 0
        self.cgram_writes = 0
        # For a program run as it is (an export's example): its display at the end.
        if os.environ.get('CELVORA_SNAPSHOT_AT_EXIT'):
            atexit.register(lambda: print(self.snapshot(0), flush=True))

    def font_5x10(self):
        return self.font_flag and not self.two_lines

    def command(self, value):
        assert 0 <= value <= 0xFF, value
        self.bytes += 1
        if value & 0x80:
            self.in_cgram, self.address = False, value & 0x7F
        elif value & 0x40:
            self.in_cgram, self.address = True, value & 0x3F
        elif value & 0x20:
            self.two_lines, self.font_flag = bool(value & 0x08), bool(value & 0x04)
        elif value & 0x10:
            raise NotImplementedError('cursor or display shift')
        elif value & 0x08:
            self.display_on = bool(value & 0x04)
        elif value & 0x04:
            self.increment = bool(value & 0x02)
            assert not value & 0x01, 'display shift on entry'
        elif value & 0x02:
            self.in_cgram, self.address = False, 0
        elif value & 0x01:
            self.ddram = [0x20] * 0x80
            self.in_cgram, self.address, self.increment = False, 0, True

    def data(self, value):
        assert 0 <= value <= 0xFF, value
        self.bytes += 1
        step = 1 if self.increment else -1
        if self.in_cgram:
            self.cgram[self.address] = value
            self.cgram_writes += 1
            self.address = (self.address + step) & 0x3F
            return
        self.ddram[self.address] = value
        self.address = self._next_ddram(self.address, step)

    def _next_ddram(self, address, step):
        if not self.two_lines:
            return (address + step) % 80
        line, column = address & 0x40, (address & 0x3F) + step
        if column > 0x27:
            return 0x40 - line
        if column < 0:
            return (0x40 - line) + 0x27
        return line + column

    def shown_address(self, column, line):
        base = (0x40 if line & 1 else 0) + (self.columns if line & 2 else 0)
        return base + column if self.two_lines else line * self.columns + column

    def snapshot(self, mark):
        lines = []
        for line in range(self.rows):
            codes = bytes(self.ddram[self.shown_address(c, line)] for c in range(self.columns))
            lines.append(codes.hex())
        return json.dumps({
            'mark': mark, 'display': '%dx%d' % (self.columns, self.rows),
            'eight_bit': False, 'two_lines': self.two_lines, 'font_5x10': self.font_5x10(),
            'display_on': self.display_on, 'increment': self.increment,
            'in_cgram': self.in_cgram, 'address': self.address, 'lines': lines,
            'cgram': bytes(self.cgram).hex(), 'bytes': self.bytes,
            'cgram_writes': self.cgram_writes, 'too_soon': 0})

    def checkpoint(self, mark):
        print(self.snapshot(mark), flush=True)
        self.bytes = self.cgram_writes = 0

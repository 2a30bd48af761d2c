"""Stands in for ESPHome's lcd_pcf8574 and lcd_gpio display components (ESPHome 2025.2)
for a configuration celvora wrote: python3 esphome_lcd.py CONFIG.yaml [--gpio]
[--lambda FILE].

With --lambda the configuration is checked and the display's lambda written to FILE, for
the C++ stand-in of LCDDisplay (esphome_lcd_display.h) to run; nothing else is done.

The configuration is checked against esphome_lcd_schema.json (written from the components'
documentation); with --gpio the lcd_pcf8574 entry is first made an lcd_gpio one as the
export's comment says (platform: lcd_gpio, data_pins, enable_pin and rs_pin in place of
address). Then, on the controller model, the display is set up and the user characters
loaded as LCDDisplay's setup does (checkpoint 1), and the lambda's it.print calls run on
the display buffer, their string literals read as a C++ compiler reads them, and the buffer
written out as LCDDisplay's display() writes it (checkpoint 2). Each checkpoint is a
snapshot line on standard output; a fault is an exception and a non-zero exit."""

import json
import os
import re
import string
import sys

import jsonschema
import yaml

import hd44780_model

_SIMPLE = {'n': 10, 't': 9, 'r': 13, '0': 0, '\\': 92, '"': 34, "'": 39, '?': 63, 'a': 7,
           'b': 8, 'f': 12, 'v': 11}


def c_string(literals):
    """The bytes of adjacent C string literals, as far as the first NUL (where the string
    ends for it.print)."""
    codes = []
    for body in re.findall(r'"((?:[^"\\]|\\.)*)"', literals):
        at = 0
        while at < len(body):
            if body[at] != '\\':
                codes.append(ord(body[at]))
                at += 1
                continue
            kind = body[at + 1]
            if kind == 'x':
                end = at + 2
                while end < len(body) and body[end] in string.hexdigits:
                    end += 1
                value = int(body[at + 2:end], 16)
                if value > 0xFF:
                    raise ValueError('hex escape sequence out of range: ' + body[at:end])
                codes.append(value)
                at = end
            elif kind in '01234567':
                end = at + 1
                while end < len(body) and end < at + 4 and body[end] in '01234567':
                    end += 1
                codes.append(int(body[at + 1:end], 8))
                at = end
            else:
                codes.append(_SIMPLE[kind])
                at += 2
    return codes[:codes.index(0)] if 0 in codes else codes


def as_gpio(entry):
    gpio = {'platform': 'lcd_gpio'}
    for key, value in entry.items():
        if key == 'platform':
            continue
        if key == 'address':
            gpio.update({'data_pins': ['GPIO12', 'GPIO14', 'GPIO27', 'GPIO26'],
                         'enable_pin': 'GPIO25', 'rs_pin': 'GPIO33'})
            continue
        gpio[key] = value
    return gpio


def main():
    with open(sys.argv[1], encoding='utf-8') as f:
        config = yaml.safe_load(f)
    if '--gpio' in sys.argv:
        config['display'] = [as_gpio(e) for e in config['display']]
    with open(os.path.join(os.path.dirname(__file__), 'esphome_lcd_schema.json')) as f:
        jsonschema.validate(config, json.load(f))
    entry = config['display'][0]
    if '--lambda' in sys.argv:
        with open(sys.argv[sys.argv.index('--lambda') + 1], 'w', encoding='utf-8') as f:
            f.write(entry['lambda'] + '\n')
        print(entry['dimensions'])
        return
    columns, rows = map(int, entry['dimensions'].split('x'))
    positions = [c['position'] for c in entry.get('user_characters', [])]
    assert len(positions) == len(set(positions)), 'a position twice'

    model = hd44780_model.Hd44780(columns, rows)
    model.command(0x20 | (0x08 if rows > 1 else 0))
    model.command(0x0C)
    model.command(0x01)
    model.command(0x06)
    for character in entry.get('user_characters', []):
        model.command(0x40 | character['position'] << 3)
        for row in character['data']:
            model.data(row)
    model.checkpoint(1)

    buffer = [0x20] * (columns * rows)
    calls = re.findall(r'it\.print\((\d+),\s*(\d+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\);',
                       entry.get('lambda', ''))
    assert calls, 'the lambda prints nothing'
    for column, row, literals in calls:
        at = int(column) + int(row) * columns
        for code in c_string(literals):
            if code == 10:
                at = (at // columns + 1) * columns
                continue
            assert at < len(buffer), 'printed past the display'
            buffer[at] = code
            at += 1
    # display(): lines 0 and 2 from address 0, lines 1 and 3 from 0x40.
    for start, lines in ((0x00, (0, 2)), (0x40, (1, 3))):
        if lines[0] >= rows:
            continue
        model.command(0x80 | start)
        for line in lines:
            if line < rows:
                for column in range(columns):
                    model.data(buffer[line * columns + column])
    model.checkpoint(2)


if __name__ == '__main__':
    main()

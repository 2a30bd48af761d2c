"""Stands in for Adafruit CircuitPython CharLCD 3.5: see character_lcd.py."""

"""Stands in for RPLCD 1.3 (Danilo Bargen's), from its documented interface, on the
controller model of hd44780_model: see RPLCD/i2c.py."""

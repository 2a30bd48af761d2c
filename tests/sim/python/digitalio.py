"""Stands in for CircuitPython's digitalio: DigitalInOut(pin) keeps its pin."""


class DigitalInOut:
    def __init__(self, pin):
        self.pin = pin

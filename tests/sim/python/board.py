"""Stands in for CircuitPython's board module: the pin names D0 to D40."""
for _n in range(41):
    globals()['D%d' % _n] = 'D%d' % _n

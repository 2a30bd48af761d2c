"""Prints the program's accessibility tree (a debugging aid: run.sh BIN dump_tree)."""
import unittest

from celvora_e2e import App


def dump(node, depth=0):
    try:
        ext = node.queryComponent().getExtents(0)
    except NotImplementedError:
        ext = type("E", (), dict(x=-1, y=-1, width=0, height=0))
    print("  " * depth + "%s [%s] %r (%d,%d %dx%d)" % (
        node.getRoleName(), node.name, App.text_of(node) if node.getRoleName() in ("text", "label") else "",
        ext.x, ext.y, ext.width, ext.height))
    for i in range(node.childCount):
        dump(node.getChildAtIndex(i), depth + 1)


class Dump(unittest.TestCase):
    def test_dump(self):
        app = App()
        dump(app.app)
        app.close()

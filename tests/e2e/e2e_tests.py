"""End-to-end tests of the program as a user meets it."""
import unittest

from celvora_e2e import App, wait_for


class StartAndDraw(unittest.TestCase):
    def setUp(self):
        self.app = App()

    def tearDown(self):
        self.app.close()

    def test_start_shows_an_empty_untitled_character(self):
        a = self.app
        self.assertEqual(a.text_of(a.find(role="text")),
                         "Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00")
        self.assertTrue(a.find(name="Untitled.LCD"))

    def test_real_click_on_a_cell_lights_it_and_updates_the_texts(self):
        a = self.app
        a.click_cell(4)  # top row, leftmost column
        line = a.find(role="text")
        wait_for(lambda: a.text_of(line).startswith("Char0 DATA $10,"), what="the source line")
        self.assertTrue(a.find(name="$10"))
        self.assertTrue(a.find(name="Modified"))
        ox, oy = a.client_origin()
        self.assertEqual(a.pixel(ox + 24 + 12, oy + 56 + 12), "000000")

    def test_copy_button_puts_the_source_line_on_the_clipboard(self):
        a = self.app
        a.click_cell(0)
        a.click_cell(14)
        copy = a.find(name="Copy", role="push button")
        a.click(copy)
        expected = "Char0 DATA $01,$00,$10,$00,$00,$00,$00,$00"
        self.assertEqual(wait_for(lambda: a.clipboard() == expected and a.clipboard(),
                                  what="the clipboard"), expected)


if __name__ == "__main__":
    unittest.main()

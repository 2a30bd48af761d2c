"""End-to-end tests of the program as a user meets it."""
import os
import signal
import subprocess
import tempfile
import time
import unittest

from celvora_e2e import WORK, App, run, wait_for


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
        self.assertTrue(a.find(name="Row 1: $10"))  # the label of row 1, reading $10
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

    def test_secondary_windows_carry_their_own_captions(self):
        a = self.app
        a.key("alt+h")
        a.key("t")
        # The window system shows the caption exactly, with nothing appended.
        found = run("xdotool", "search", "--sync", "--onlyvisible", "--pid", str(a.proc.pid),
                    "--name", "Tip of the Day")
        names = {run("xdotool", "getwindowname", wid).strip() for wid in found.split()}
        self.assertEqual({n for n in names if "Tip of the Day" in n}, {"Celvora - Tip of the Day"})


class PasteDefinitionFromAnotherProgram(unittest.TestCase):
    """Paste Definition with the clipboard held by another program: read when it answers,
    given up on within a second when it does not."""

    def setUp(self):
        self.app = App()
        self.owner = None

    def tearDown(self):
        if self.owner:
            self.owner.send_signal(signal.SIGCONT)
            self.owner.kill()
            self.owner.wait()
        self.app.close()

    def own_clipboard(self, text):
        # xclip stays in the foreground (-loops 0 is forever) and serves the selection.
        self.owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.owner.stdin.write(text.encode())
        self.owner.stdin.close()
        wait_for(lambda: self.app.clipboard() == text, what="xclip to own the clipboard")

    def test_text_another_program_holds_comes_in(self):
        a = self.app
        self.own_clipboard("14 17 17 31 17 17 17 0")
        a.key("ctrl+shift+v")
        a.wait_line("Char0 DATA $0E,$11,$11,$1F,$11,$11,$11,$00")

    def test_an_owner_that_does_not_answer_is_given_up_on(self):
        a = self.app
        self.own_clipboard("14 17 17 31 17 17 17 0")
        self.owner.send_signal(signal.SIGSTOP)  # holds the clipboard, answers nothing
        started = time.monotonic()
        a.key("ctrl+shift+v")
        self.assertEqual(a.answer_error_box(), "the clipboard did not answer.")
        self.assertLess(time.monotonic() - started, 8)  # Qt's own wait was 15 s
        self.assertEqual(a.source_line(), "Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00")


class SaveAndOpen(unittest.TestCase):
    def setUp(self):
        self.app = App()

    def tearDown(self):
        self.app.close()

    def test_draw_save_as_new_and_open_again(self):
        a = self.app
        for tag in (4, 6, 8, 9):  # row 0: bit 4; row 1: bits 1, 3 and 4
            a.click_cell(tag)
        wait_for(lambda: a.text_of(a.find(role="text")).startswith("Char0 DATA $10,$1A,"),
                 what="the drawing")
        path = os.path.join(a.workdir, "arrow.LCD")
        a.key("alt+f")
        a.key("a")
        a.answer_file_dialog("Save LCD Definition", path)
        wait_for(lambda: os.path.exists(path), what="the file on disk")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), bytes([0x10, 0x1A] + [0] * 9))
        self.assertTrue(a.find(name="arrow.LCD"))

        a.click(a.find(name="New", role="push button"))
        wait_for(lambda: a.text_of(a.find(role="text")) ==
                 "Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00", what="the new document")
        a.click(a.find(name="Open", role="push button"))
        a.answer_file_dialog("Open LCD Definition", path)
        wait_for(lambda: a.text_of(a.find(role="text")) ==
                 "Char0 DATA $10,$1A,$00,$00,$00,$00,$00,$00", what="the opened file")


class HostileFiles(unittest.TestCase):
    def test_opening_a_pipe_whose_writer_stays_idle_keeps_the_window_answering(self):
        a = App()
        self.addCleanup(a.close)
        fifo = os.path.join(a.workdir, "pipe.LCD")
        os.mkfifo(fifo)
        writer = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)  # a writer that never writes
        self.addCleanup(os.close, writer)
        a.click(a.find(name="Open", role="push button"))
        a.answer_file_dialog("Open LCD Definition", fifo)
        self.assertEqual(a.answer_error_box(), "Read beyond end of file.")
        self.assertTrue(a.find(name="Untitled.LCD"))
        a.click_cell(4)  # the window still answers real input
        wait_for(lambda: a.text_of(a.find(role="text")).startswith("Char0 DATA $10,"),
                 what="the source line after a click")

    def test_a_tip_window_of_bad_tips_only_closes_after_its_error_box(self):
        workdir = tempfile.mkdtemp(dir=WORK)
        with open(os.path.join(workdir, "qorda.txt"), "wb") as f:
            f.write(b"%d\r\n")
        a = App(workdir=workdir)
        self.addCleanup(a.close)
        box = "Format '%d' invalid or incompatible with argument."
        a.key("alt+h")
        a.key("t")
        self.assertEqual(a.answer_error_box(), box)
        title = "Celvora - Tip of the Day"
        tip = wait_for(lambda: a.visible_windows(title), what="the tip window")[0]
        # Closed as a user closes it: the window manager's Alt+F4 on the active tip window
        # (which has the focus again once its error box is gone).
        wait_for(lambda: run("xdotool", "getactivewindow").strip() == tip,
                 what="the tip window to be active")
        run("xdotool", "key", "--clearmodifiers", "alt+F4")
        self.assertEqual(a.answer_error_box(), box)
        wait_for(lambda: not a.visible_windows(title), what="the tip window to close")
        self.assertIsNone(a.proc.poll(), "the program ended")
        self.assertEqual(a.visible_windows("Celvora"), [a.wid])


if __name__ == "__main__":
    unittest.main()

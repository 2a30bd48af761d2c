// The display in the Character Set window: it follows every keystroke of the display text,
// every edit of the set, the size, the backlight, the window's size and the program's ROM,
// tells screen readers what it shows, and is, pixel for pixel, what `celvora render` draws
// for the same set, text and options.
#include <QComboBox>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>

#include "CliFixture.h"
#include "DisplayDescription.h"
#include "RomChoice.h"
#include "SetHarness.h"
#include "TestMain.h"

using clitest::Celvora;

Q_DECLARE_METATYPE(core::DisplaySize)

namespace {

// Slot 0 with its cursor line lit (row 7) and a dot in row 8 that 5 x 7 mode hides; slot 1
// with row 10 lit, the cursor line of 5 x 10 mode; slot 7 a frame.
TCharacterSet Sample(FontMode mode) {
    // Slots 2, 4, 5 and 6 are never set here and keep what a new TCharacterSet holds, so the start
    // text \0 to \7 shows drawn and untouched slots side by side.
    TCharacterSet set;
    set.mode = mode;
    set.patterns[0] =
        Art({"#....", ".#...", "..#..", "...#.", "....#", ".....", ".....", "#####", "..#.."});
    // Art takes one string for each row from the top, so these eleven strings are rows 0 to 10,
    // and the last one, "#.#.#", is row 10. The tall-set test follows that row into code 3.
    set.patterns[1] = Art({"..#..", "..#..", ".....", ".....", ".....", ".....", ".....", ".....",
                           ".....", ".....", "#.#.#"});
    set.patterns[3] = Art({"#...#", ".#.#.", "..#..", ".#.#.", "#...#"});
    set.patterns[7] = Art({"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"});
    return set;
}

// findText gives -1 when the text is not in the box, and setCurrentIndex(-1) would clear the
// choice without a word. qFatal ends the program instead, so a renamed entry shows up here and not
// as a puzzling picture mismatch later.
int IndexOf(const QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index < 0) qFatal("no %s in %s", qPrintable(text), qPrintable(box->objectName()));
    return index;
}

// Collects the areas a widget is asked to paint.
class RegionProbe : public QObject {
public:
    // The probe filters the widget's events from construction until it is destroyed. It holds a
    // reference to the caller's region, so that region must be declared before the probe and
    // outlive it.
    RegionProbe(QWidget* widget, QRegion& into) : into_(into) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Regions are added up, not replaced, since one edit may lead to several paint events.
        // They are in the widget's own coordinates.
        if (event->type() == QEvent::Paint) into_ += static_cast<QPaintEvent*>(event)->region();
        // Returning false passes the event on, so the widget still paints itself while it is
        // watched.
        return false;
    }

private:
    QRegion& into_;
};

}  // namespace

// Most tests open a window on Sample through a SetHarness of their own, change one thing, and
// compare the picture with one drawn afresh at the window's scale by the core or the tool. The
// program's ROM choice is shared by the tests, while the harness and window belong to one.
class SetDisplayTest : public QObject {
    Q_OBJECT
private slots:
    // By default Qt asks the application to quit when its last window closes. Each test here lets
    // its window go at its end, and such a request could cut short the event processing of a later
    // one.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Qt Test runs this after every test function and every data row, failed ones too.
    // RomChoice::Current() outlives the window, so without this a test that chose A02 would leave
    // it to the next, which counts on A00.
    void cleanup() { RomChoice::Current().SetRom(RomCode::A00); }

    void itStartsWithTheSlotsOnA16x2GreenDisplay() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        QCOMPARE(window->cboDisplaySize->currentText(), QStringLiteral("16 x 2"));
        QCOMPARE(window->cboBacklight->currentText(), QStringLiteral("Green"));
        QCOMPARE(window->cboDisplaySize->count(), 9);
        // In the C++ source each backslash is doubled: the field holds sixteen characters, \0 to
        // \7, which fill eight cells of the first line.
        QCOMPARE(window->edtDisplayText->toPlainText(), QStringLiteral("\\0\\1\\2\\3\\4\\5\\6\\7"));
        QCOMPARE(Rgb(window->imgDisplay->Picture()),
                 Rgb(h.expectedDisplay(window->edtDisplayText->toPlainText())));
    }

    void everyKeystrokeRepaintsTheDisplay() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        h.setDisplayText(QString());
        // Fourteen keystrokes: the text passes through unfinished escapes such as \, \x and \x0,
        // and ends on a bare \x. The picture and the description are checked at each of these
        // steps, not just for the finished text.
        const QString typed = QStringLiteral("Hi \\x0F\\\\\n\\1\\x");
        QString text;
        for (const QChar c : typed) {
            // The line break goes in as the Return key, as a user would type it; the field gives
            // it back as '\n', so it still matches the character added to text.
            if (c == QLatin1Char('\n'))
                QTest::keyClick(window->edtDisplayText, Qt::Key_Return);
            else
                QTest::keyClicks(window->edtDisplayText, QString(c));
            text += c;
            QCOMPARE(window->edtDisplayText->toPlainText(), text);
            QCOMPARE(Rgb(window->imgDisplay->Picture()), Rgb(h.expectedDisplay(text)));
            // The description is compared with one built from a fresh parse of the text so far, so
            // a window that repaints but forgets to update its accessible text fails here.
            const core::DisplayText parsed =
                core::ParseDisplayText(text.toStdString(), window->DisplaySize());
            QCOMPARE(window->imgDisplay->accessibleDescription(),
                     QString::fromStdString(
                         core::DescribeDisplay(parsed.lines, RomCode::A00, FontMode::Font5x7)));
        }
    }

    void everyEditOfTheSetRepaintsTheDisplay() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        // Codes 0 to 7 repeat at 8 to 15, so \x0B (11 = 8 + 3) and \3 both show slot 3, and the
        // edit below must reach both cells.
        h.setDisplayText(QStringLiteral("\\x0B\\3"));
        h.selectSlot(3);
        const QImage before = Rgb(window->imgDisplay->Picture());
        h.clickCell(12);
        // Without this check the next comparison would also pass if the click had changed nothing,
        // as both pictures would then show the old slot.
        QVERIFY(Rgb(window->imgDisplay->Picture()) != before);
        QCOMPARE(Rgb(window->imgDisplay->Picture()), Rgb(h.expectedDisplay("\\x0B\\3")));
        h.trigger("mnuEditUndo");
        QCOMPARE(Rgb(window->imgDisplay->Picture()), before);
    }

    void aCharacterWithoutACodeIsShownAsABlankAndNamed() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        h.setDisplayText(QStringLiteral("ok\n\u00e9t\u00e9"));
        // isVisibleTo asks whether the label would show if the window did, so the answer does not
        // hang on whether the window is on screen yet.
        QVERIFY(window->lblTextProblems->isVisibleTo(window));
        QVERIFY2(window->lblTextProblems->text().startsWith(QStringLiteral("Line 2, column 1: ")),
                 qPrintable(window->lblTextProblems->text()));
        QCOMPARE(Rgb(window->imgDisplay->Picture()), Rgb(h.expectedDisplay("ok\n t ")));
        h.setDisplayText(QStringLiteral("ok"));
        QVERIFY(!window->lblTextProblems->isVisibleTo(window));
    }

    // The window parses only the part of the text the display shows: what it shows and
    // lists is what the whole text gives, however the text ends its lines and wherever
    // an escape or a character outside the BMP meets the end of the shown part.
    void theShownPartGivesWhatTheWholeTextGives_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("text");
        const QString pad(157, QLatin1Char('a'));
        QTest::newRow("a long first line")
            << "16 x 2" << QString(5000, QLatin1Char('x')) + "\nnext";
        QTest::newRow("many lines")
            << "20 x 4" << QStringLiteral("l1\nl2\nl3\nl4\nl5\n").repeated(200);
        // Each \x41 is four characters for one cell, so the 40 cells shown take 160 characters of
        // the 240 in the first line. A cut made by counting characters as cells would lose most of
        // them.
        QTest::newRow("escapes to the end of a 40 x 2 line")
            << "40 x 2"
            << QStringLiteral("\\x41").repeated(60) + "\n" + QStringLiteral("\\3").repeated(50);
        // Each of these characters is one character but two QChars, so a cut that counts QChars
        // could fall in the middle of a pair.
        QTest::newRow("characters outside the BMP")
            << "40 x 2" << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(70) + "\nb";
        // 157 + 3 = 160 characters, just as many as forty four-character escapes need on a
        // 40-column line, and the text ends inside an escape at that very place.
        QTest::newRow("an escape cut at the last place") << "40 x 2" << pad + "\\x4";
        // Qt's text fields keep U+2028 inside a paragraph but give it back from toPlainText as
        // '\n', so code that walks the field by paragraphs and code that reads its plain text see
        // different lines.
        QTest::newRow("line separators (Shift+Enter)")
            << "16 x 4"
            << QStringLiteral("one\u2028two\u2028") + QString(300, QLatin1Char('t')) +
                   "\u2028four\nfive";
        QTest::newRow("no-break spaces") << "16 x 2" << QStringLiteral("a\u00a0b\n\u00a0");
        QTest::newRow("short and empty lines") << "20 x 4" << QStringLiteral("\n\n\u00e9");
    }
    void theShownPartGivesWhatTheWholeTextGives() {
        QFETCH(QString, size);
        QFETCH(QString, text);
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        window->cboDisplaySize->setCurrentIndex(IndexOf(window->cboDisplaySize, size));
        h.setDisplayText(text);
        // The whole text is read back from the field, not taken from the text variable, because
        // the field changes some characters: a line separator comes back as a newline and a
        // no-break space as a space.
        const core::DisplayText whole = core::ParseDisplayText(
            window->edtDisplayText->toPlainText().toStdString(), window->DisplaySize());
        QCOMPARE(window->Display().lines, whole.lines);
        // QCOMPARE leaves the test when the counts differ, so the loop below can index both lists
        // by the same i.
        QCOMPARE(window->Display().problems.size(), whole.problems.size());
        for (std::size_t i = 0; i < whole.problems.size(); ++i) {
            QCOMPARE(window->Display().problems[i].line, whole.problems[i].line);
            QCOMPARE(window->Display().problems[i].column, whole.problems[i].column);
            QCOMPARE(window->Display().problems[i].what, whole.problems[i].what);
        }
    }

    // A text longer than the limit (a file pasted by mistake) is cut, and the window says so.
    void aTextPastTheLimitIsCutAndSaysSo() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        const qsizetype limit = qsizetype(core::kDisplayTextLimit);
        // Blanks, so that nothing but the cut is reported (blanks past a line's end show as
        // the display does).
        h.setDisplayText(QString(limit + 1000, QLatin1Char(' ')));
        // A blank is one QChar, so size() equals the limit here. With the character outside the
        // BMP further down, the same limit gives one QChar more.
        QCOMPARE(window->edtDisplayText->toPlainText().size(), limit);
        QVERIFY(window->lblTextProblems->isVisibleTo(window));
        QCOMPARE(
            window->lblTextProblems->text(),
            QStringLiteral("The text is cut to %1 characters; the rest was left out.").arg(limit));
        // At the limit: nothing cut.
        h.setDisplayText(QStringLiteral("y") + QString(limit - 1, QLatin1Char(' ')));
        QVERIFY(!window->lblTextProblems->isVisibleTo(window));
        // A character outside the BMP counts once and is never split.
        h.setDisplayText(QString(limit - 1, QLatin1Char('y')) +
                         QString::fromUtf8("\xF0\x9F\x98\x80") + "yy");
        // limit - 1 letters and one character stored as two QChars make limit characters but limit
        // + 1 QChars. The "yy" after them lies past the limit and is cut.
        QCOMPARE(window->edtDisplayText->toPlainText().size(), limit + 1);
        QVERIFY(
            window->edtDisplayText->toPlainText().endsWith(QString::fromUtf8("\xF0\x9F\x98\x80")));
        // The notice belongs to the last text set: a short text after a cut one must take it away
        // again.
        h.setDisplayText(QStringLiteral("short"));
        QVERIFY(!window->lblTextProblems->isVisibleTo(window));
    }

    // However many characters lack a code, the list stays a few lines long and the window
    // fits the screen.
    void theProblemListStaysShort() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        window->cboDisplaySize->setCurrentIndex(IndexOf(window->cboDisplaySize, "40 x 2"));
        h.setDisplayText(QString(40, QChar(0xe9)) + "\n" +
                         QString(40, QChar(0xe8)));  // none on A00
        // The window keeps all 80 problems, two lines of 40 characters; it is the label alone that
        // is shortened.
        QCOMPARE(window->Display().problems.size(), std::size_t(80));
        const QStringList lines = window->lblTextProblems->text().split(QLatin1Char('\n'));
        // Six problems are listed, then one closing line counts the rest: 80 - 6 = 74.
        QCOMPARE(lines.size(), 7);
        QVERIFY(lines.first().startsWith(QStringLiteral("Line 1, column 1: ")));
        QCOMPARE(lines.last(),
                 QStringLiteral("... and 74 more characters without a code on the display."));
        // The label adds to the least height the window can take, so an unbounded list would push
        // it past these 924 pixels.
        QVERIFY(window->minimumSizeHint().height() <= 1024 - 100);
        // Seven problems are the fewest that need the closing line: six are listed and one is left
        // over, which also tries the singular wording.
        h.setDisplayText(QString(7, QChar(0xe9)));
        QCOMPARE(window->lblTextProblems->text().split(QLatin1Char('\n')).last(),
                 QStringLiteral("... and 1 more character without a code on the display."));
    }

    // An edit of one slot paints again only the cells that show it: the picture is the
    // whole one all the same, and only those cells are repainted.
    void anEditOfOneSlotRepaintsOnlyItsCells() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        window->cboDisplaySize->setCurrentIndex(IndexOf(window->cboDisplaySize, "40 x 2"));
        h.setDisplayText(QStringLiteral("\\3 ab \\x0B\n\\0\\1 zz"));
        h.selectSlot(3);
        // The first full paint has to be over before the probe is installed. If it came later, the
        // region would cover the whole display and the check for untouched cells would fail.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        DisplayView* view = window->imgDisplay;
        // Declared before the probe, so it is destroyed after it: the probe's reference stays
        // valid for as long as events can arrive.
        QRegion repainted;
        RegionProbe probe(view, repainted);
        h.clickCell(12);
        // Widget updates are queued, so the paint that the click asks for reaches the probe only
        // when events are processed.
        QCoreApplication::processEvents();
        QCOMPARE(Rgb(view->Picture()),
                 Rgb(h.expectedDisplay(window->edtDisplayText->toPlainText())));
        // The centre of one dot in the given cell, moved by the picture's origin into the widget's
        // coordinates, since the repainted region is given in those. It stays right when the
        // picture does not start at the widget's corner.
        const auto centre = [&](int column, int line) {
            return core::DisplayDotRect(column, line, 3, 2, view->Scale(), FontMode::Font5x7)
                .translated(view->PictureOrigin())
                .center();
        };
        QVERIFY(repainted.contains(centre(0, 0)));  // \3
        QVERIFY(repainted.contains(centre(5, 0)));  // \x0B: slot 3 too
        // A blank beside slot 3, the cells of slots 0 and 1 on the second line, and a blank far
        // past the text: none shows slot 3.
        for (const QPoint& other : {centre(1, 0), centre(0, 1), centre(1, 1), centre(20, 0)})
            QVERIFY2(!repainted.contains(other),
                     qPrintable(QStringLiteral("%1,%2").arg(other.x()).arg(other.y())));
    }

    // The largest picture that fits, whatever the size chosen and the window's size.
    // The controller shows 8-row cells on two lines or more whatever the font: so does the
    // display, and it says why beside it.
    void aTallSetOnTwoLinesShowsAsTheControllerShowsIt_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("cellRows");
        QTest::addColumn<bool>("said");
        const int m7 = int(FontMode::Font5x7), m10 = int(FontMode::Font5x10);
        QTest::newRow("5 x 10 on 16 x 2") << m10 << "16 x 2" << 8 << true;
        QTest::newRow("5 x 10 on 20 x 4") << m10 << "20 x 4" << 8 << true;
        // The one row where 11-row cells are expected: the tall font holds on a single line, so
        // there is nothing to explain and the label stays hidden.
        QTest::newRow("5 x 10 on 16 x 1") << m10 << "16 x 1" << 11 << false;
        QTest::newRow("5 x 7 on 16 x 2") << m7 << "16 x 2" << 8 << false;
    }
    void aTallSetOnTwoLinesShowsAsTheControllerShowsIt() {
        QFETCH(int, mode);
        QFETCH(QString, size);
        QFETCH(int, cellRows);
        QFETCH(bool, said);
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode(mode)));
        window->cboDisplaySize->setCurrentIndex(IndexOf(window->cboDisplaySize, size));
        h.setDisplayText(QStringLiteral("\\2\\3"));
        const core::DisplaySize shown = window->DisplaySize();
        // The cell height follows from the font and the line count together, so the expected size
        // uses the font whose cells are really shown, not the set's own mode.
        const FontMode cells = cellRows == 8 ? FontMode::Font5x7 : FontMode::Font5x10;
        const int scale = window->imgDisplay->Scale();
        QCOMPARE(window->imgDisplay->Picture().size(),
                 core::DisplayPictureSize(shown, cells, scale));
        // Code 2 shows the top 8 rows of slot 1, code 3 its rows 8 to 10 on 8-row cells.
        TCharacterSet expected = Sample(FontMode(mode));
        if (said) {
            // Copied out before expected is replaced on the next line, because the rows are still
            // needed to fill codes 2 and 3.
            const TCharPattern tall = expected.patterns[1];
            // A fresh set drops the 5 x 10 mode along with the other slots. The text shows just
            // codes 2 and 3, so those two patterns are enough for the expected picture.
            expected = TCharacterSet{};
            for (int row = 0; row < 8; ++row) expected.patterns[2][row] = tall[row];
            // Rows 8, 9 and 10 become rows 0, 1 and 2 of code 3, so the cursor row "#.#.#" that
            // Sample draws in row 10 of slot 1 shows in the third row of that cell.
            for (int row = 8; row <= 10; ++row) expected.patterns[3][row - 8] = tall[row];
        }
        QCOMPARE(Rgb(window->imgDisplay->Picture()),
                 Rgb(core::RenderDisplay(window->Display().lines, expected, RomCode::A00,
                                         core::Backlight::Green, scale)));
        QCOMPARE(window->lblDisplayFont->isVisibleTo(window), said);
        if (said)
            QVERIFY2(window->lblDisplayFont->text().contains(QStringLiteral("5 x 8 cells")),
                     qPrintable(window->lblDisplayFont->text()));
    }

    void thePictureFitsTheControl_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QSize>("window");
        QTest::newRow("16 x 2 in a small window") << "16 x 2" << QSize(500, 420);
        QTest::newRow("16 x 2 in a big window") << "16 x 2" << QSize(1400, 900);
        QTest::newRow("40 x 2") << "40 x 2" << QSize(900, 520);
        QTest::newRow("8 x 1") << "8 x 1" << QSize(720, 520);
        QTest::newRow("20 x 4") << "20 x 4" << QSize(720, 700);
    }
    void thePictureFitsTheControl() {
        QFETCH(QString, size);
        QFETCH(QSize, window);
        SetHarness h;
        TfrmCharacterSet* w = h.openWith(Sample(FontMode::Font5x7));
        w->cboDisplaySize->setCurrentIndex(IndexOf(w->cboDisplaySize, size));
        w->resize(window);
        // Until the window is exposed and its events are processed, the layout may not have given
        // the view its final size, and the scale checked below is worked out from that size.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        DisplayView* view = w->imgDisplay;
        const core::DisplaySize display = w->DisplaySize();
        // Ties the box's text to the size the window really uses, so that the picture checks below
        // cannot pass for a wrong size.
        QCOMPARE(QStringLiteral("%1 x %2").arg(display.columns).arg(display.rows), size);
        QCOMPARE(view->Scale(), core::DisplayScaleToFit(display, FontMode::Font5x7, view->size()));
        QCOMPARE(view->Picture().size(),
                 core::DisplayPictureSize(display, FontMode::Font5x7, view->Scale()));
        QVERIFY(view->Picture().width() <= view->width());
        QCOMPARE(Rgb(view->Picture()), Rgb(h.expectedDisplay(w->edtDisplayText->toPlainText())));
    }

    // A character typed beyond ASCII is the ROM's own glyph for it, on whichever ROM the
    // program shows: "\u00e4" is code 0xE1 on A00 and 0xE4 on A02; "\u00e9", which A00 has
    // not, is a blank and a problem there only.
    void typedCharactersFollowTheProgramsRom() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        h.setDisplayText(QStringLiteral("\u00e4\u00e9"));
        // The expected cells are given as codes, without the text parser, so a wrong mapping from
        // character to code cannot hide by being wrong on both sides. Cells that are not given
        // stay 0x20, a blank.
        const auto shows = [&](std::initializer_list<int> codes, RomCode rom) {
            std::vector<core::DisplayLine> lines(2, core::DisplayLine(16, 0x20));
            std::copy(codes.begin(), codes.end(), lines[0].begin());
            return Rgb(core::RenderDisplay(lines, Sample(FontMode::Font5x7), rom,
                                           core::Backlight::Green, window->imgDisplay->Scale()));
        };
        QCOMPARE(Rgb(window->imgDisplay->Picture()), shows({0xE1, 0x20}, RomCode::A00));
        QVERIFY2(window->lblTextProblems->text().startsWith(QStringLiteral("Line 1, column 2: ")),
                 qPrintable(window->lblTextProblems->text()));
        // The text is not set again: the open window has to notice the change of ROM by itself and
        // map the same typed characters anew, from 0xE1 and a blank to 0xE4 and 0xE9.
        RomChoice::Current().SetRom(RomCode::A02);
        QCOMPARE(Rgb(window->imgDisplay->Picture()), shows({0xE4, 0xE9}, RomCode::A02));
        QVERIFY(!window->lblTextProblems->isVisibleTo(window));
    }

    void theDisplayFollowsTheProgramsRom() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(Sample(FontMode::Font5x7));
        h.setDisplayText(QStringLiteral("\\x5C~"));  // Yen and arrow in A00, \ and ~ in A02
        const QImage a00 = Rgb(window->imgDisplay->Picture());
        RomChoice::Current().SetRom(RomCode::A02);
        const core::DisplayText parsed = core::ParseDisplayText("\\x5C~", window->DisplaySize());
        QCOMPARE(Rgb(window->imgDisplay->Picture()),
                 Rgb(core::RenderDisplay(parsed.lines, Sample(FontMode::Font5x7), RomCode::A02,
                                         core::Backlight::Green, window->imgDisplay->Scale())));
        // Shows that the two ROMs really draw this text differently; otherwise a window that
        // ignored the change could pass.
        QVERIFY(Rgb(window->imgDisplay->Picture()) != a00);
        // The description gives the code in decimal: 0x5C is 92.
        QVERIFY(window->imgDisplay->accessibleDescription().contains(QStringLiteral("92 ")));
    }

    // The window's picture and the tool's, from the set the window saved.
    void theWindowDrawsWhatCelvoraRenderDraws_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("backlight");
        QTest::addColumn<QString>("rom");
        QTest::addColumn<QString>("text");
        const int m7 = int(FontMode::Font5x7), m10 = int(FontMode::Font5x10);
        // \x08 is slot 0 again (8 - 8), \x0F slot 7 and \x0B slot 3, each near its short form in
        // the text.
        QTest::newRow("5 x 7: ROM glyphs, slots, aliases, the cursor line")
            << m7 << "16 x 2"
            << "Green"
            << "A00"
            << "A\\0\\x08 \\x0F\\7\n\\3\\x0Bg";
        // In 5 x 10 mode two codes share a slot and the low bit does not count: \x02, \x03, \x0A
        // and \x0B are all slot 1, \0 and \1 are slot 0, and \x0F is slot 3.
        QTest::newRow("5 x 10 on one line: a slot in all 11 rows and its aliases, g's descender")
            << m10 << "16 x 1"
            << "Blue"
            << "A00"
            << "\\x02\\x03\\x0A\\x0B g\\0\\1 \\x0F";
        QTest::newRow("5 x 10 on 4 lines: 8-row cells, as the controller shows them")
            << m10 << "20 x 4"
            << "Blue"
            << "A00"
            << "\\x02\\x03\\x0A\\x0B g\n\\0\\1\n\n\\x0F";
        // The first line is 37 digits and XYZ, exactly 40 cells, so its last letter stands in the
        // last column. The second holds an escaped backslash and a backslash before q, which
        // window and tool must read alike.
        QTest::newRow("40 x 2, amber, a line to the edge")
            << m7 << "40 x 2"
            << "Amber"
            << "A00"
            << "0123456789012345678901234567890123456XYZ\n\\\\ \\q";
        // \x10 is a code for which A02 has a glyph and A00 has none, so this row would differ if
        // the ROM choice reached just one side.
        QTest::newRow("8 x 1, A02") << m7 << "8 x 1"
                                    << "Green"
                                    << "A02"
                                    << "\\x5C~\\x10\\7";
        QTest::newRow("5 x 10, 16 x 4, A02") << m10 << "16 x 4"
                                             << "Amber"
                                             << "A02"
                                             << "\\xE7\\3";
        QTest::newRow("A02: typed Latin-1 letters")
            << m7 << "16 x 2"
            << "Green"
            << "A02"
            << "Gr\u00fc\u00dfe \u00e4 \u00e9\n\u00f1o \u00bf\\1";
        QTest::newRow("A00: typed ROM characters") << m7 << "16 x 2"
                                                   << "Blue"
                                                   << "A00"
                                                   << "21\u00b0C 5\u00b5m\n\u03a9 \u00e4 \u00a5";
    }
    void theWindowDrawsWhatCelvoraRenderDraws() {
        QFETCH(int, mode);
        QFETCH(QString, size);
        QFETCH(QString, backlight);
        QFETCH(QString, rom);
        QFETCH(QString, text);
        SetHarness h;
        // Set before the window opens, so this covers starting on A02, where the tests above
        // change the ROM under an open window. A00 needs no call, because cleanup puts it back
        // after each row.
        if (rom == QLatin1String("A02")) RomChoice::Current().SetRom(RomCode::A02);
        TfrmCharacterSet* window = h.openWith(Sample(FontMode(mode)));
        window->cboDisplaySize->setCurrentIndex(IndexOf(window->cboDisplaySize, size));
        window->cboBacklight->setCurrentIndex(IndexOf(window->cboBacklight, backlight));
        h.setDisplayText(text);
        // The tool reads the set from disk, so the save must come before the run; the picture then
        // also depends on the file holding the mode and the slots as the window has them.
        h.saveAs(h.path("sample.lcdset"));
        // Read after the size and text are set, then passed as --scale: the window picks its scale
        // to fit the control, and the pictures can match only if both use the same one.
        const int scale = window->imgDisplay->Scale();
        // The box says "16 x 2" where the tool is given 16x2, so the blanks are taken out.
        const QString sizeTag = QString(size).remove(QLatin1Char(' '));
        const clitest::Run r = Celvora({"render", "sample.lcdset", "--display", sizeTag, "--text",
                                        text, "--backlight", backlight.toLower(), "--rom", rom,
                                        "--scale", QString::number(scale), "-o", "tool.png"},
                                       h.dir.path());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QImage tool(h.path("tool.png"));
        // QImage reports a file it cannot load by being null, not by an error, so this tells a
        // missing or unreadable picture from one that differs.
        QVERIFY(!tool.isNull());
        QCOMPARE(Rgb(window->imgDisplay->Picture()), Rgb(tool));
    }
};

CELVORA_PROGRAM_TEST_MAIN(SetDisplayTest)
#include "test_set_display.moc"

// The main window as it comes up: places, captions, menus, tool bar, start state,
// fonts that fit and the focus.
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QToolBar>

#include "TestMain.h"
#include "WindowHarness.h"

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void componentsStandAtTheirPlaces_data();
    void componentsStandAtTheirPlaces();
    void windowHasAFixedClientAreaAndNoMaximiseButton();
    void captionsAndHints_data();
    void captionsAndHints();
    void captionsFitTheirBoxes();
    void menusHoldTheirItemsInOrder_data();
    void menusHoldTheirItemsInOrder();
    void toolBarButtonsStandInOrderWithEightPixelGaps();
    void startStateIsAnEmptyUntitledCharacter();
    void firstShowFocusesTheStandardFontAndTabWalksTheControls();
    void toolButtonsRunTheirMenuCommands_data();
    void toolButtonsRunTheirMenuCommands();
    void noTwoItemsOfAMenuShareAnAccelerator();
};

void MainWindowTest::componentsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    const QString client = QStringLiteral("ClientArea");
    QTest::newRow("ToolBar1") << "ToolBar1" << client << QRect(0, 0, 441, 30);
    QTest::newRow("Bevel1") << "Bevel1" << client << QRect(8, 40, 201, 317);
    // Tag 5 * row + bit; bit 0 is the rightmost column.
    const int cellLeft[5] = {128, 102, 76, 50, 24};                                 // by bit
    const int cellTop[11] = {56, 82, 108, 134, 160, 186, 212, 238, 264, 290, 316};  // by row
    for (int tag = 0; tag < 55; ++tag) {
        const QString name = QStringLiteral("Shape%1").arg(tag + 1);
        QTest::newRow(qPrintable(name))
            << name << client << QRect(cellLeft[tag % 5], cellTop[tag / 5], 25, 25);
    }
    const int labelTop[11] = {61, 87, 113, 139, 165, 191, 217, 243, 269, 295, 321};
    for (int n = 1; n <= 11; ++n) {
        const QString name = QStringLiteral("lblLine%1").arg(n);
        QTest::newRow(qPrintable(name)) << name << client << QRect(168, labelTop[n - 1], 21, 14);
    }
    QTest::newRow("lblAsterisk") << "lblAsterisk" << client << QRect(16, 242, 4, 13);
    QTest::newRow("lblCursorNote") << "lblCursorNote" << client << QRect(224, 343, 159, 13);
    QTest::newRow("GroupBox1") << "GroupBox1" << client << QRect(224, 35, 209, 73);
    QTest::newRow("rbFontNorm") << "rbFontNorm"
                                << "GroupBox1" << QRect(14, 22, 185, 17);
    QTest::newRow("rbFont5x10") << "rbFont5x10"
                                << "GroupBox1" << QRect(14, 40, 185, 17);
    QTest::newRow("GroupBox2") << "GroupBox2" << client << QRect(224, 115, 209, 98);
    QTest::newRow("updnLead") << "updnLead"
                              << "GroupBox2" << QRect(14, 24, 16, 24);
    QTest::newRow("lblLeadChar") << "lblLeadChar"
                                 << "GroupBox2" << QRect(38, 30, 52, 13);
    QTest::newRow("updnFollow") << "updnFollow"
                                << "GroupBox2" << QRect(14, 56, 16, 24);
    QTest::newRow("lblFollowChar") << "lblFollowChar"
                                   << "GroupBox2" << QRect(38, 62, 58, 13);
    QTest::newRow("Bevel2") << "Bevel2"
                            << "GroupBox2" << QRect(123, 28, 65, 48);
    QTest::newRow("imgPreviewScreen") << "imgPreviewScreen"
                                      << "GroupBox2" << QRect(128, 32, 54, 39);
    QTest::newRow("edtSourceLine") << "edtSourceLine" << client << QRect(8, 368, 425, 22);
    QTest::newRow("StatusBar1") << "StatusBar1" << client << QRect(0, 399, 441, 19);
}

void MainWindowTest::componentsStandAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    WindowHarness h;
    QWidget* widget = h.find(name.toLatin1().constData());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    if (name.startsWith(QLatin1String("Shape"))) {
        const int tag = name.mid(5).toInt() - 1;
        QCOMPARE(static_cast<platform::TShape*>(widget)->Tag(), tag);
        // Column 1 is the leftmost dot, bit 4.
        const int column[5] = {5, 4, 3, 2, 1};  // by bit
        QCOMPARE(widget->accessibleName(),
                 QStringLiteral("Dot, row %1, column %2").arg(tag / 5 + 1).arg(column[tag % 5]));
    }
}

void MainWindowTest::windowHasAFixedClientAreaAndNoMaximiseButton() {
    WindowHarness h;
    QVERIFY(h.show());
    QCOMPARE(h.w->windowTitle(), QStringLiteral("Celvora"));
    QCOMPARE(h.w->centralWidget()->size(), QSize(441, 418));
    QCOMPARE(h.w->centralWidget()->y(), h.w->menuBar()->height());
    QCOMPARE(h.w->minimumSize(), h.w->maximumSize());
    h.w->resize(600, 600);
    QCOMPARE(h.w->centralWidget()->size(), QSize(441, 418));
    const Qt::WindowFlags flags = h.w->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    h.w->showMinimized();
    QTRY_VERIFY(h.w->isMinimized());
}

void MainWindowTest::captionsAndHints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("lblAsterisk") << "lblAsterisk"
                                 << "*";
    QTest::newRow("lblCursorNote") << "lblCursorNote"
                                   << "* Normally used as the cursor line.";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << " Font ";
    QTest::newRow("rbFontNorm") << "rbFontNorm"
                                << "5 x 7 Font (standard; 8 characters)";
    QTest::newRow("rbFont5x10") << "rbFont5x10"
                                << "5 x 10 Font (4 characters)";
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << " Preview ";
    QTest::newRow("lblLeadChar") << "lblLeadChar"
                                 << "Lead #: 32";
    QTest::newRow("lblFollowChar") << "lblFollowChar"
                                   << "Follow #: 32";
    const char* hints[][2] = {
        {"tbNew", "New"},           {"tbOpen", "Open"},         {"tbSave", "Save"},
        {"tbCopy", "Copy"},         {"tbPaste", "Paste"},       {"tbClear", "Clear All"},
        {"tbFill", "Fill All"},     {"tbInvert", "Invert All"}, {"tbMirror", "Mirror Visible"},
        {"tbFlip", "Flip Visible"}, {"tbHelp", "Help"}};
    for (auto& hint : hints) QTest::newRow(hint[0]) << hint[0] << hint[1];
}

// What a user reads, and what a screen reader says for the picture-only buttons.
void MainWindowTest::captionsAndHints() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    WindowHarness h;
    QObject* o = h.find<QObject>(name.toLatin1().constData());
    if (auto* label = qobject_cast<QLabel*>(o)) {
        QCOMPARE(label->text(), text);
    } else if (auto* box = qobject_cast<QGroupBox*>(o)) {
        QCOMPARE(box->title(), text);
    } else if (auto* button = qobject_cast<QToolButton*>(o)) {
        QCOMPARE(button->toolTip(), text);
        QCOMPARE(button->accessibleName(), text);
        QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->icon().actualSize(QSize(16, 16)), QSize(16, 16));
    } else {
        QCOMPARE(qobject_cast<QAbstractButton*>(o)->text(), text);
    }
}

// The longest text each box can get must fit it in the window's own fonts.
void MainWindowTest::captionsFitTheirBoxes() {
    WindowHarness h;
    auto fits = [&](const char* name, const QString& text, int room) {
        QWidget* widget = h.find(name);
        const QFontMetrics fm(widget->font());
        const int width = fm.horizontalAdvance(text);
        if (width > room || fm.height() > widget->height())
            qWarning("%s: '%s' needs %dx%d, has %dx%d", name, qPrintable(text), width, fm.height(),
                     room, widget->height());
        return width <= room && fm.height() <= widget->height();
    };
    QVERIFY(fits("lblAsterisk", "*", 4));
    QVERIFY(fits("lblCursorNote", "* Normally used as the cursor line.", 159));
    QVERIFY(fits("lblLeadChar", "Lead #: 255", 52));
    QVERIFY(fits("lblFollowChar", "Follow #: 255", 58));
    for (int row = 0; row < 11; ++row) {
        const QByteArray name = "lblLine" + QByteArray::number(row + 1);
        QVERIFY(fits(name.constData(), "$FF", 21));
    }
    auto* radio = h.find<QRadioButton>("rbFontNorm");
    QStyleOptionButton option;
    option.initFrom(radio);
    const int indicator =
        radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, radio) +
        radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, radio);
    QVERIFY(fits("rbFontNorm", radio->text(), 185 - indicator));
    QVERIFY(fits("rbFont5x10", h.find<QRadioButton>("rbFont5x10")->text(), 185 - indicator));
    QVERIFY(QFontMetrics(h.find("GroupBox1")->font()).horizontalAdvance(" Preview ") < 209 - 16);
    // The longest source line: 54 characters in the read-only box.
    auto* edit = h.find<QLineEdit>("edtSourceLine");
    QVERIFY(QFontMetrics(edit->font()).horizontalAdvance(QString(54, 'W')) <= 425 - 8);
    QVERIFY(QFontInfo(edit->font()).fixedPitch());
    QVERIFY(fits("StatusPanel0", "Untitled.LCD", 100 - 4));
    QVERIFY(fits("StatusPanel1", "Modified", 50 - 4));
}

void MainWindowTest::menusHoldTheirItemsInOrder_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    // name|caption|shortcut|glyph|enabled, one item a string; "-" items are separators.
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "mnuFile"
                          << "&File"
                          << QStringList{
                                 "mnuFileNew|&New|Ctrl+N|1|1",   "mnuFileOpen|&Open...|Ctrl+O|1|1",
                                 "mnuFileSave|&Save|Ctrl+S|1|0", "mnuFileSaveAs|Save &As...||0|1",
                                 "mnuFileSep1|-||0|1",           "mnuFileExit|E&xit||0|1"};
    QTest::newRow("Edit") << "mnuEdit"
                          << "&Edit"
                          << QStringList{"mnuEditUndo|&Undo|Ctrl+Z|0|0",
                                         "mnuEditRedo|Re&do|Ctrl+Shift+Z|0|0",
                                         "mnuEditSep0|-||0|1",
                                         "mnuEditCopy|&Copy|Ctrl+C|1|1",
                                         "mnuEditPaste|P&aste|Ctrl+V|1|0",
                                         "mnuEditPasteDef|Paste D&efinition|Ctrl+Shift+V|0|1",
                                         "mnuEditSep1|-||0|1",
                                         "mnuEditClear|Clea&r||1|1",
                                         "mnuEditFill|&Fill||1|1",
                                         "mnuEditInvert|&Invert||1|1",
                                         "mnuEditMirror|&Mirror||1|1",
                                         "mnuEditFlip|Fli&p||1|1",
                                         "mnuEditSep2|-||0|1",
                                         "mnuEditLoadChar|&Load Character...||0|1",
                                         "mnuEditCharSet|Character Se&t...||0|1",
                                         "mnuEditScreens|&Screens...||0|1",
                                         "mnuEditCharRom|Character R&OM...||0|1"};
    QTest::newRow("Help") << "mnuHelp"
                          << "&Help" << QStringList{"mnuHelpTOD|&Tip of the Day...||1|1",
                                                    "mnuHelpSep1|-||0|1",
                                                    "mnuHelpContents|&Contents|F1|1|1",
                                                    "mnuHelpVarnello|&Varnello Online...||1|1",
                                                    "mnuHelpEmail|&E-mail Support...||1|1",
                                                    "mnuHelpSep2|-||0|1",
                                                    "mnuHelpAbout|&About...||0|1"};
}

void MainWindowTest::menusHoldTheirItemsInOrder() {
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    WindowHarness h;
    auto* m = h.find<QMenu>(menu.toLatin1().constData());
    QCOMPARE(m->title(), caption);
    QVERIFY(h.w->menuBar()->actions().contains(m->menuAction()));
    const QList<QAction*> actions = m->actions();
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QStringList f = items[i].split('|');
        QAction* a = actions[i];
        QCOMPARE(a->objectName(), f[0]);
        if (f[1] == QLatin1String("-")) {
            QVERIFY(a->isSeparator());
            continue;
        }
        QCOMPARE(a->text(), f[1]);
        QCOMPARE(a->shortcut().toString(), f[2]);
        QCOMPARE(!a->icon().isNull(), f[3] == QLatin1String("1"));
        QCOMPARE(a->isEnabled(), f[4] == QLatin1String("1"));
    }
}

void MainWindowTest::toolBarButtonsStandInOrderWithEightPixelGaps() {
    WindowHarness h;
    QVERIFY(h.show());
    const QStringList order{"tbNew",   "tbOpen",  "tbSave", "tbSep1",   "tbCopy",
                            "tbPaste", "tbClear", "tbFill", "tbInvert", "tbMirror",
                            "tbFlip",  "tbSep2",  "tbHelp"};
    int right = -1;
    for (const QString& name : order) {
        QWidget* item = h.find(name.toLatin1().constData());
        QCOMPARE(item->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
        QVERIFY2(item->isVisible(), qPrintable(name));
        QVERIFY2(item->x() > right, qPrintable(name));
        right = item->geometry().right();
        if (name.startsWith(QLatin1String("tbSep")))
            QCOMPARE(item->width(), 8);
        else
            QCOMPARE(item->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(right < 441);
    QVERIFY(!h.find<QToolButton>("tbSave")->isEnabled());
    QVERIFY(!h.find<QToolButton>("tbPaste")->isEnabled());
    QVERIFY(h.find<QToolButton>("tbCopy")->isEnabled());
}

void MainWindowTest::startStateIsAnEmptyUntitledCharacter() {
    WindowHarness h;
    QVERIFY(h.show());
    QCOMPARE(h.sourceLine(), QStringLiteral("Char0 DATA $00,$00,$00,$00,$00,$00,$00,$00"));
    QCOMPARE(h.disagreementWith(TCharPattern{}), QString());
    QCOMPARE(h.w->CopyBuffer, TCharPattern{});
    for (int row = 0; row < 11; ++row) QCOMPARE(h.rowLabel(row)->text(), QStringLiteral("$00"));
    for (int tag = 0; tag < 55; ++tag) QCOMPARE(h.cell(tag)->isVisible(), tag < 40);
    for (int row = 0; row < 11; ++row) QCOMPARE(h.rowLabel(row)->isVisible(), row < 8);
    QCOMPARE(h.find("lblAsterisk")->y(), 242);
    QVERIFY(h.find<QRadioButton>("rbFontNorm")->isChecked());
    QVERIFY(!h.saveEnabled());
    QVERIFY(!h.pasteEnabled());
    QCOMPARE(h.panel(0), QStringLiteral("Untitled.LCD"));
    QCOMPARE(h.panel(1), QString());
    auto* edit = h.find<QLineEdit>("edtSourceLine");
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(h.find<QLabel>("lblLeadChar")->text(), QStringLiteral("Lead #: 32"));
    QCOMPARE(h.find<QLabel>("lblFollowChar")->text(), QStringLiteral("Follow #: 32"));
    QVERIFY(!h.w->TipsShown);
    // All three slots blank on the glass: no placeholder dot survives.
    for (int y = 9; y < 31; ++y)
        for (int x = 10; x < 44; ++x)
            QCOMPARE(h.preview().pixel(x, y) & 0xFFFFFF, LcdRgb(clLcdPixelOff) & 0xFFFFFF);
}

void MainWindowTest::firstShowFocusesTheStandardFontAndTabWalksTheControls() {
    WindowHarness h;
    QVERIFY(h.show());
    QTRY_COMPARE(QApplication::focusWidget(), h.find("rbFontNorm"));
    const QStringList chain{"updnLead", "updnFollow", "grdDots", "edtSourceLine", "rbFontNorm"};
    for (const QString& next : chain) {
        QTest::keyClick(h.w->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QCOMPARE(h.pattern(), TCharPattern{});
}

void MainWindowTest::toolButtonsRunTheirMenuCommands_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<TCharPattern>("expected");
    QTest::newRow("tbClear") << "tbClear" << TCharPattern{};
    QTest::newRow("tbFill") << "tbFill"
                            << Art({"#####", "#####", "#####", "#####", "#####", "#####", "#####",
                                    "#####", "#####", "#####", "#####"});
    QTest::newRow("tbInvert") << "tbInvert"
                              << Art({".####", "..###", "#####", "#####", "#####", "#####", "#####",
                                      "####.", ".####", "#####", "#####"});
    QTest::newRow("tbMirror") << "tbMirror"
                              << Art({"....#", "...##", ".....", ".....", ".....", ".....", ".....",
                                      "#....", "#...."});
    QTest::newRow("tbFlip") << "tbFlip"
                            << Art({"....#", ".....", ".....", ".....", ".....", ".....", "##...",
                                    "#....", "#...."});
}

void MainWindowTest::toolButtonsRunTheirMenuCommands() {
    QFETCH(QString, button);
    QFETCH(TCharPattern, expected);
    WindowHarness h;
    QVERIFY(h.show());
    h.load(Art({"#....", "##...", ".....", ".....", ".....", ".....", ".....", "....#", "#...."}));
    QTest::mouseClick(h.find<QToolButton>(button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(h.disagreementWith(expected), QString());
    QVERIFY(h.modified());
    QVERIFY(h.saveEnabled());
}

namespace {

// Fails on two items of one menu (or two menus of the bar) with one accelerator letter,
// and on two actions anywhere with one shortcut, which Qt would then run neither of.
void CheckAccelerators(const QList<QAction*>& items, const QString& where, QStringList& clashes,
                       QHash<QKeySequence, QString>& shortcuts) {
    QHash<QKeySequence, QString> letters;
    for (QAction* a : items) {
        if (a->isSeparator()) continue;
        const QKeySequence letter = QKeySequence::mnemonic(a->text());
        if (!letter.isEmpty()) {
            if (letters.contains(letter))
                clashes
                    << QStringLiteral("%1: '%2' and '%3'").arg(where, letters[letter], a->text());
            letters.insert(letter, a->text());
        }
        for (const QKeySequence& key : a->shortcuts()) {
            if (shortcuts.contains(key) && shortcuts[key] != a->text())
                clashes << QStringLiteral("%1 on '%2' and '%3'")
                               .arg(key.toString(), shortcuts[key], a->text());
            shortcuts.insert(key, a->text());
        }
        if (a->menu()) CheckAccelerators(a->menu()->actions(), a->text(), clashes, shortcuts);
    }
}

}  // namespace

// Every menu, the menus other windows add included; Undo and Redo are checked while their
// captions name a step.
void MainWindowTest::noTwoItemsOfAMenuShareAnAccelerator() {
    WindowHarness h;
    h.trigger("mnuEditInvert");
    h.trigger("mnuEditMirror");
    h.trigger("mnuEditUndo");
    QCOMPARE(h.find<QAction>("mnuEditUndo")->text(), QStringLiteral("&Undo Invert"));
    QCOMPARE(h.find<QAction>("mnuEditRedo")->text(), QStringLiteral("Re&do Mirror"));
    QStringList clashes;
    QHash<QKeySequence, QString> shortcuts;
    CheckAccelerators(h.w->menuBar()->actions(), QStringLiteral("menu bar"), clashes, shortcuts);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    // The walk reached the items of every menu.
    for (const char* key : {"Ctrl+N", "Ctrl+Z", "Ctrl+Y", "Ctrl+V", "F1"})
        QVERIFY2(shortcuts.contains(QKeySequence(QString::fromLatin1(key))), key);
}

CELVORA_PROGRAM_TEST_MAIN(MainWindowTest)

#include "test_main_window.moc"

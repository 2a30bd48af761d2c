// What screen readers read of the windows follows what they show: the up-downs as spin
// buttons with their code and glyph, the pictures' descriptions after every change, the
// group boxes' captions without padding; and the up-downs show when they have the focus.
#include <QAccessible>
#include <QGroupBox>
#include <QStatusBar>
#include <QToolBar>

#include "DisplayDescription.h"
#include "DotGrid.h"
#include "RomChartView.h"
#include "RomChoice.h"
#include "SetHarness.h"
#include "TestMain.h"
#include "uAboutBox.h"
#include "uCharacterRom.h"

namespace {

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface) qFatal("no accessible interface");
    return iface;
}

// The value text as the bus reads it: the Value text and the text interface agree.
QString valueText(platform::TUpDown* upDown) {
    QAccessibleInterface* iface = accessible(upDown);
    const QString value = iface->text(QAccessible::Value);
    QAccessibleTextInterface* text = iface->textInterface();
    if (!text) return QStringLiteral("<no text interface>");
    const QString read = text->text(0, text->characterCount());
    return read == value ? value : value + QStringLiteral(" <> ") + read;
}

void stepTo(platform::TUpDown* upDown, int code) {
    while (upDown->Position() != code) upDown->Step(platform::UDBtnType::btNext);
}

QString previewDescription(const WindowHarness& h) {
    return h.w->imgPreviewScreen->accessibleDescription();
}

// The window's pixels around the widget, so frames drawn by neighbours or children count.
QImage around(QWidget* widget) {
    QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->grab(area.adjusted(-3, -3, 3, 3)).toImage();
}

}  // namespace

class AccessibleTextsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { RomChoice::Current().SetRom(RomCode::A00); }

    void upDownsReadAsSpinButtonsWithTheirCodeAndGlyph_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        QTest::newRow("lead") << "updnLead"
                              << "Lead character"
                              << "Next lead character"
                              << "Previous lead character";
        QTest::newRow("follow") << "updnFollow"
                                << "Follow character"
                                << "Next follow character"
                                << "Previous follow character";
        QTest::newRow("Load Character") << "updnChar"
                                        << "Char #"
                                        << "Next character"
                                        << "Previous character";
    }
    void upDownsReadAsSpinButtonsWithTheirCodeAndGlyph() {
        QFETCH(QString, which);
        QFETCH(QString, name);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        WindowHarness h;
        auto* upDown = which == QLatin1String("updnChar")
                           ? h.program.frmLoadChar()->updnChar
                           : h.find<platform::TUpDown>(which.toLatin1().constData());
        QAccessibleInterface* iface = accessible(upDown);
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(accessible(upDown->UpButton())->text(QAccessible::Name), next);
        QCOMPARE(accessible(upDown->DownButton())->text(QAccessible::Name), previous);
        QCOMPARE(valueText(upDown), QStringLiteral("32, space"));

        stepTo(upDown, 65);
        QCOMPARE(valueText(upDown), QStringLiteral("65, A"));
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 65);
        QCOMPARE(value->minimumValue().toInt(), upDown->minimum());
        QCOMPARE(value->maximumValue().toInt(), upDown->maximum());
        QCOMPARE(value->minimumStepSize().toInt(), 1);

        // The same code stands for another glyph in the other ROM.
        stepTo(upDown, 92);
        QCOMPARE(valueText(upDown), QStringLiteral("92, Yen sign"));
        RomChoice::Current().SetRom(RomCode::A02);
        QCOMPARE(upDown->Position(), 92);
        QCOMPARE(valueText(upDown), QStringLiteral("92, backslash"));
    }

    // A screen reader that sets the value or presses the actions moves the code as the
    // arrows do: the label and the preview follow.
    void aScreenReaderChangesTheLeadAsTheArrowsDo() {
        WindowHarness h;
        QAccessibleInterface* iface = accessible(h.w->updnLead);
        iface->valueInterface()->setCurrentValue(70);
        QCOMPARE(h.w->updnLead->Position(), 70);
        QCOMPARE(h.w->lblLeadChar->text(), QStringLiteral("Lead #: 70"));
        QVERIFY(previewDescription(h).startsWith(QStringLiteral("Preview: 70 F,")));
        iface->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(h.w->lblLeadChar->text(), QStringLiteral("Lead #: 71"));
        iface->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        iface->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(h.w->lblLeadChar->text(), QStringLiteral("Lead #: 69"));
        QCOMPARE(valueText(h.w->updnLead), QStringLiteral("69, E"));
    }

    void thePreviewDescriptionFollowsEveryChange_data() {
        QTest::addColumn<std::function<void(WindowHarness&)>>("change");
        QTest::addColumn<QString>("description");
        using Change = std::function<void(WindowHarness&)>;
        QTest::newRow("at start") << Change([](WindowHarness&) {})
                                  << "Preview: 32 space, your character (empty), 32 space";
        QTest::newRow("lead") << Change([](WindowHarness& h) { stepTo(h.w->updnLead, 65); })
                              << "Preview: 65 A, your character (empty), 32 space";
        QTest::newRow("follow") << Change([](WindowHarness& h) {
            h.w->updnFollow->Step(platform::UDBtnType::btPrev);
        }) << "Preview: 32 space, your character (empty), 255 full block";
        QTest::newRow("dot click")
            << Change([](WindowHarness& h) { h.clickCell(4); })  // row 1, leftmost dot
            << "Preview: 32 space, your character (rows $10,$00,$00,$00,$00,$00,$00,$00), "
               "32 space";
        QTest::newRow("undo") << Change([](WindowHarness& h) {
            h.clickCell(4);
            h.trigger("mnuEditUndo");
        }) << "Preview: 32 space, your character (empty), 32 space";
        QTest::newRow("fill") << Change([](WindowHarness& h) { h.trigger("mnuEditFill"); })
                              << "Preview: 32 space, your character (rows "
                                 "$1F,$1F,$1F,$1F,$1F,$1F,$1F,$1F), 32 space";
        QTest::newRow("5 x 10 mode") << Change([](WindowHarness& h) {
            h.clickCell(50);  // row 11, hidden in 5 x 7 mode
            h.setMode5x10(true);
        })
                                     << "Preview: 32 space, your character (rows "
                                        "$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$01), 32 space";
        QTest::newRow("back to 5 x 7 mode") << Change([](WindowHarness& h) {
            h.setMode5x10(true);
            h.clickCell(50);
            h.setMode5x10(false);
        }) << "Preview: 32 space, your character (empty), 32 space";
        QTest::newRow("ROM switch") << Change([](WindowHarness& h) {
            stepTo(h.w->updnLead, 92);
            RomChoice::Current().SetRom(RomCode::A02);
        }) << "Preview: 92 backslash, your character (empty), 32 space";
    }
    void thePreviewDescriptionFollowsEveryChange() {
        QFETCH(std::function<void(WindowHarness&)>, change);
        QFETCH(QString, description);
        WindowHarness h;
        change(h);
        QCOMPARE(previewDescription(h), description);
        QCOMPARE(h.w->imgPreviewScreen->accessibleName(), QStringLiteral("LCD preview"));
        QCOMPARE(accessible(h.w->imgPreviewScreen)->role(), QAccessible::Graphic);
    }

    void theLoadCharacterPictureSaysWhichGlyphItShows() {
        WindowHarness h;
        TfrmLoadChar* dialog = h.program.frmLoadChar();
        auto description = [&] { return dialog->imgPreviewLCD->accessibleDescription(); };
        QCOMPARE(description(), QStringLiteral("32 space"));
        stepTo(dialog->updnChar, 65);
        QCOMPARE(description(), QStringLiteral("65 A"));
        dialog->rbExtendedSet->click();  // the same place in the extended set
        QCOMPARE(description(), QString::fromStdString(core::CodeDescription(
                                    RomCode::A00, FontMode::Font5x7, dialog->CurrentCode())));
        dialog->rbStandardSet->click();
        stepTo(dialog->updnChar, 92);
        QCOMPARE(description(), QStringLiteral("92 Yen sign"));
        RomChoice::Current().SetRom(RomCode::A02);
        QCOMPARE(description(), QStringLiteral("92 backslash"));
        QCOMPARE(accessible(dialog->imgPreviewLCD)->role(), QAccessible::Graphic);
    }

    // The slot thumbnails' descriptions follow an edit made in the main window and the
    // set's font mode.
    void slotDescriptionsFollowEditsAndTheMode() {
        SetHarness h;
        h.openWith(NumberedSet());
        h.selectSlot(2);
        h.trigger("mnuEditClear");
        QCOMPARE(h.slotButton(2)->accessibleDescription(), QStringLiteral("Codes 2 and 10; empty"));
        h.clickCell(0);
        QCOMPARE(h.slotButton(2)->accessibleDescription(),
                 QStringLiteral("Codes 2 and 10; rows $01,$00,$00,$00,$00,$00,$00,$00"));
        h.setMode5x10(true);
        QCOMPARE(h.slotButton(2)->accessibleDescription().left(31),
                 QStringLiteral("Codes 4, 5, 12 and 13; rows $01"));
        QCOMPARE(h.slotButton(5)->accessibleDescription(), QStringLiteral("Hidden in 5 x 10 mode"));
    }

    void theDisplayDescriptionFollowsTheTextAndTheRom() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(NumberedSet());
        h.setDisplayText(QStringLiteral("A\\x5C\\1"));
        QCOMPARE(window->imgDisplay->accessibleDescription(),
                 QStringLiteral("Display, line 1: 65 A, 92 Yen sign, 1 slot 1; line 2: blank"));
        RomChoice::Current().SetRom(RomCode::A02);
        QCOMPARE(window->imgDisplay->accessibleDescription(),
                 QStringLiteral("Display, line 1: 65 A, 92 backslash, 1 slot 1; line 2: blank"));
        QCOMPARE(accessible(window->imgDisplay)->role(), QAccessible::Graphic);
    }

    void groupBoxesAreReadWithoutTheirCaptionsPadding_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("font") << "GroupBox1"
                              << " Font "
                              << "Font";
        QTest::newRow("preview") << "GroupBox2"
                                 << " Preview "
                                 << "Preview";
    }
    void groupBoxesAreReadWithoutTheirCaptionsPadding() {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        WindowHarness h;
        auto* group = h.find<QGroupBox>(box.toLatin1().constData());
        QCOMPARE(group->title(), caption);
        QCOMPARE(accessible(group)->text(QAccessible::Name), name);
    }

    // The second panel stays empty while unmodified, yet is read as "Not modified".
    void theModifiedPanelIsReadEvenWhenEmpty() {
        WindowHarness h;
        QLabel* panel = h.find<QLabel>("StatusPanel1");
        auto read = [&] { return accessible(panel)->text(QAccessible::Name); };
        QCOMPARE(panel->text(), QString());
        QCOMPARE(read(), QStringLiteral("Not modified"));
        h.clickCell(0);
        QCOMPARE(panel->text(), QStringLiteral("Modified"));
        QCOMPARE(read(), QStringLiteral("Modified"));
        h.trigger("mnuEditUndo");
        QCOMPARE(panel->text(), QString());
        QCOMPARE(read(), QStringLiteral("Not modified"));
        QCOMPARE(accessible(h.w->ToolBar1)->text(QAccessible::Name), QStringLiteral("Tool bar"));
    }

    void aboutBoxIsNamedForPeople() {
        WindowHarness h;
        QCOMPARE(accessible(h.program.frmAbout())->text(QAccessible::Name),
                 QStringLiteral("About Celvora"));
        QCOMPARE(accessible(h.program.frmAbout()->imgAbout)->text(QAccessible::Name),
                 QStringLiteral("Celvora"));
    }

    // Each control that takes the focus looks different while it has it: the up-downs
    // (whose arrows never take it), the dot grid, the slots and the ROM chart.
    void focusedControlsShowTheFocus_data() {
        QTest::addColumn<std::function<QWidget*(SetHarness&)>>("control");
        using Control = std::function<QWidget*(SetHarness&)>;
        QTest::newRow("lead up-down") << Control([](SetHarness& h) { return h.w->updnLead; });
        QTest::newRow("follow up-down") << Control([](SetHarness& h) { return h.w->updnFollow; });
        QTest::newRow("Load Character up-down")
            << Control([](SetHarness& h) -> QWidget* { return h.program.frmLoadChar()->updnChar; });
        QTest::newRow("dot grid") << Control(
            [](SetHarness& h) -> QWidget* { return h.w->grdDots; });
        QTest::newRow("slot") << Control([](SetHarness& h) -> QWidget* {
            h.open();
            return h.slotButton(2);
        });
        QTest::newRow("ROM chart") << Control([](SetHarness& h) -> QWidget* {
            h.trigger("mnuEditCharRom");
            return h.w->CharacterRomWindow()->grdRom;
        });
    }
    void focusedControlsShowTheFocus() {
        QFETCH(std::function<QWidget*(SetHarness&)>, control);
        SetHarness h;
        QVERIFY(h.show());
        QWidget* widget = control(h);
        QWidget* window = widget->window();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::activeWindow(), window);
        // Somewhere else in the window first.
        QWidget* other = widget->nextInFocusChain();
        while (other == widget || other->focusPolicy() == Qt::NoFocus || !other->isVisible())
            other = other->nextInFocusChain();
        other->setFocus(Qt::TabFocusReason);
        QVERIFY(!widget->hasFocus());
        const QImage unfocused = around(widget);
        widget->setFocus(Qt::TabFocusReason);
        QVERIFY(widget->hasFocus());
        QVERIFY(around(widget) != unfocused);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(around(widget), unfocused);
    }

    // Tab walks to the up-downs; stepping with the keys keeps the frame on show.
    void tabReachesTheUpDownsAndTheirFrameStays() {
        WindowHarness h;
        QVERIFY(h.show());
        h.w->edtSourceLine->setFocus();
        const QImage unfocused = around(h.w->updnLead);
        for (int i = 0; i < 8 && !h.w->updnLead->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(h.w->updnLead->hasFocus());
        QTest::keyClick(h.w->updnLead, Qt::Key_Up);
        QCOMPARE(h.w->lblLeadChar->text(), QStringLiteral("Lead #: 33"));
        const QImage focused = around(h.w->updnLead);
        QVERIFY(focused != unfocused);
        QCOMPARE(h.w->updnLead->UpButton()->focusPolicy(), Qt::NoFocus);
    }
};

CELVORA_PROGRAM_TEST_MAIN(AccessibleTextsTest)
#include "test_accessible_texts.moc"

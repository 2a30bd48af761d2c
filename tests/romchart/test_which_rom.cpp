// Which ROM?: answered as a user would, by clicking the picture that looks like what the
// display shows after the place number the question names; the ROM named, Use taking it
// as the program's choice, and the sketch saved.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "DisplayPicture.h"
#include "ProbeSketch.h"
#include "ScratchRomChoice.h"
#include "ScriptedPrompts.h"
#include "WhichRomDialog.h"
#include "uCharacterRom.h"

// Drives the dialog with mouse clicks and checks its labels, its buttons and the stored choice
// after them. The helpers link the words on screen to pixels: AskedCode turns the place number in
// the question into a character code, and ButtonFor renders that code's glyph and looks for the
// button whose icon matches it. Where the ROM choice matters, it is a scratch object handed to the
// dialog and read back by the test. The last test starts from the chart window instead and ends
// the dialog from a timer.
Q_DECLARE_METATYPE(RomCode)

namespace {

// The code the question is about, from the place number it names.
int AskedCode(const WhichRomDialog& dialog) {
    static const QRegularExpression place(QStringLiteral("after the (\\d+) "));
    const int at = place.match(dialog.lblQuestion->text()).captured(1).toInt();
    // The place counts from 1, so "after the 3 " gives entry 2 of the probe codes. Text that
    // doesn't match captures nothing, toInt makes that 0, and the result is -1.
    return at >= 1 ? RomProbeCodes()[std::size_t(at - 1)] : -1;
}

// The picture button that shows what a display with rom shows there, or nullptr.
QToolButton* ButtonFor(const WhichRomDialog& dialog, RomCode rom) {
    // The match is by exact pixels, so font, backlight and the scale of 5 have to equal those of
    // the dialog's icons. Both sides are converted to RGB32 because QImage finds images of
    // different formats unequal.
    const QImage expected = core::RenderCharacter(RomShownGlyph(rom, AskedCode(dialog)),
                                                  FontMode::Font5x7, core::Backlight::Green, 5);
    for (QToolButton* button : dialog.pictureButtons)
        if (button->icon()
                .pixmap(button->iconSize())
                .toImage()
                .convertToFormat(QImage::Format_RGB32) ==
            expected.convertToFormat(QImage::Format_RGB32))
            return button;
    return nullptr;
}

}  // namespace

class WhichRomTest : public QObject {
    Q_OBJECT
private slots:
    void namesEveryRomAndUseTakesIt_data() {
        QTest::addColumn<RomCode>("rom");
        for (RomCode rom : kRomCodes) QTest::newRow(RomCodeText(rom)) << rom;
    }
    void namesEveryRomAndUseTakesIt() {
        QFETCH(RomCode, rom);
        // Starting from a different ROM makes the change visible: the A02 row begins at A00, the
        // A00 row at A02.
        const RomCode other = rom == RomCode::A00 ? RomCode::A02 : RomCode::A00;
        ScratchRomChoice scratch(other);
        WhichRomDialog dialog(nullptr, &scratch.choice);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int questions = 0;
        while (dialog.lblQuestion->isVisible()) {
            // Two questions must be enough to name a ROM; the limit also keeps the loop from
            // running for ever.
            QVERIFY(++questions <= 2);
            // Looked up afresh each round, since the code asked about changes with the question's
            // place number.
            QToolButton* button = ButtonFor(dialog, rom);
            QVERIFY2(button, qPrintable(dialog.lblQuestion->text()));
            QVERIFY(button->accessibleName().startsWith(QStringLiteral("Picture ")));
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
        }
        QCOMPARE(
            dialog.lblResult->text(),
            QStringLiteral("The display has ROM %1 (%2).").arg(RomCodeText(rom), RomTitle(rom)));
        QVERIFY(dialog.btnUse->isVisible());
        // Naming the ROM must leave the choice alone; it may change only with the click on Use.
        QCOMPARE(scratch.choice.Rom(), other);
        QTest::mouseClick(dialog.btnUse, Qt::LeftButton);
        QCOMPARE(scratch.choice.Rom(), rom);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void noneTwiceNamesNoRomAndAskAgainStartsOver() {
        ScratchRomChoice scratch;
        WhichRomDialog dialog(nullptr, &scratch.choice);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Kept to tell the second question from the first, and to check that asking again returns
        // to it.
        const QString first = dialog.lblQuestion->text();
        QTest::mouseClick(dialog.btnNone, Qt::LeftButton);
        QVERIFY(dialog.lblQuestion->isVisible());
        QVERIFY(dialog.lblQuestion->text() != first);  // another place
        QTest::mouseClick(dialog.btnNone, Qt::LeftButton);
        QVERIFY(!dialog.lblQuestion->isVisible());
        QVERIFY(dialog.lblResult->text().startsWith(
            QStringLiteral("What the display shows matches none of the known ROMs")));
        QVERIFY(!dialog.btnUse->isVisible());
        QTest::mouseClick(dialog.btnAgain, Qt::LeftButton);
        QCOMPARE(dialog.lblQuestion->text(), first);
        QVERIFY(!dialog.pictureButtons.isEmpty());
    }

    void saveSketchWritesTheProbe() {
        const QTemporaryDir dir;
        ScriptedPrompts prompts;
        const QString path = dir.filePath("probe.ino");
        prompts.fileAnswers = {path};
        WhichRomDialog dialog;
        QTest::mouseClick(dialog.btnSaveSketch, Qt::LeftButton);
        QCOMPARE(prompts.saveDialogs.size(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file was opened without the Text flag, so line ends are compared too.
        QCOMPARE(file.readAll().toStdString(), core::RenderProbeSketch());
    }

    // The Character ROM window's button opens it over the window's own ROM choice.
    void theChartsButtonOpensIt() {
        ScratchRomChoice scratch;
        TfrmCharacterRom window(nullptr, &scratch.choice);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.btnWhichRom->text(), QStringLiteral("&Which ROM?"));
        bool opened = false;
        // Queued before the click because the dialog runs its own event loop inside it: the timer
        // fires there, notes that the dialog is visible and rejects it, which lets mouseClick
        // return.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = window.findChild<WhichRomDialog*>();
            opened = dialog && dialog->isVisible();
            if (dialog) dialog->reject();
        });
        QTest::mouseClick(window.btnWhichRom, Qt::LeftButton);
        QVERIFY(opened);
    }
};

QTEST_MAIN(WhichRomTest)
#include "test_which_rom.moc"

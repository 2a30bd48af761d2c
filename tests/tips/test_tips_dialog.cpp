// The Tip of the Day window on its own: what it shows, how it steps and closes, and
// what it reads from and writes to the settings store.
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "AppTitle.h"
#include "ErrorCapture.h"
#include "TipsFile.h"
#include "TipsFixture.h"

using namespace tipsfixture;

namespace {

// The text the label carries until a tip has been formatted successfully. It is expected when no
// tips are found and also when the very first tip shown is broken, so two tests share it.
const QString kMissingText =
    QStringLiteral("Tips file (qorda.txt) is bad or missing.  Please download a fresh copy from ") +
    QStringLiteral(CELVORA_WEBSITE) + QLatin1Char('.');

// The names are the dialog's object names. findChild gives null when no push button has the name,
// and the callers use the result directly, so a renamed button must be renamed here too.
QPushButton* buttonOf(TfrmTipOfTheDay& d, const char* name) {
    return d.findChild<QPushButton*>(QLatin1String(name));
}

// Sends real press and release events to the button instead of calling its slot, so the button's
// enabled state and its connections are tested as well.
void click(TfrmTipOfTheDay& d, const char* name) {
    QTest::mouseClick(buttonOf(d, name), Qt::LeftButton);
}

// The three texts that stay while no tip has been shown. A failing QCOMPARE returns from this
// helper only: the test is marked as failed, but the calling test function runs on.
void verifyDesignedTexts(const TfrmTipOfTheDay& d) {
    QCOMPARE(labelText(d, "lblTipTitle"), QStringLiteral("Sorry..."));
    QCOMPARE(shownTipText(d), kMissingText);
    QCOMPARE(counter(d), QStringLiteral("Tip 0 of 0"));
}

}  // namespace

// Each test function, and each row of its data, runs between init and cleanup, so it starts with
// an empty working folder, an empty settings store and an empty list of captured errors. Qt Test
// runs the slots in the order of their declaration. Most tests write a tips file and the stored
// values first, then build the dialog, because its constructor reads the settings; its destructor
// writes them back, so stored values are compared after the dialog's block has ended.
class TipsDialogTest : public QObject {
    Q_OBJECT
private:
    // Is the current directory during a test. The tips file is written under a relative name, so
    // it lands here and goes away with the folder.
    std::unique_ptr<QTemporaryDir> work_;
    // Collects the error messages in the order they come up; the tests compare both the texts and
    // their number.
    std::unique_ptr<ErrorCapture> errors_;

private slots:
    // The dialog puts the application title in front of its own caption, so the title has to be
    // set before a dialog is built.
    void initTestCase() { platform::SetApplicationTitle(QStringLiteral("Celvora")); }
    void init() {
        // A new folder for each data row matters: a row may leave a directory, a pipe or a link
        // under the name of the tips file.
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
        QVERIFY(QDir::setCurrent(work_->path()));
        resetRegistry();
        errors_ = std::make_unique<ErrorCapture>();
    }
    void cleanup() {
        errors_.reset();
        // Leaves the working folder before it is deleted, so that the process never stands in a
        // directory that no longer exists.
        QDir::setCurrent(QDir::tempPath());
        work_.reset();
    }

    // Runs first, while the store has never held the key.
    void firstRunStandsAtDesignAndStoresDefaults() {
        writeTipsFile(threeTips());
        // Proves that the store is empty before the constructor runs; otherwise the defaults found
        // below could be left-over values.
        QVERIFY(!platform::TRegistry().KeyExists(kKey));
        {
            // The dialog lives in its own block because the values are stored by its destructor,
            // and they are read right after it.
            TfrmTipOfTheDay d;
            // QPoint takes x first: 575 is the value stored as Left and 428 the one stored as Top.
            QCOMPARE(d.pos(), QPoint(575, 428));
            QVERIFY(!d.findChild<QCheckBox*>("chkShowTips")->isChecked());
            QCOMPARE(d.windowTitle(), QStringLiteral("Celvora - Tip of the Day"));
        }
        // storedValue gives an empty optional for a missing value, which is not equal to 0, so
        // this also proves that the value was written.
        QCOMPARE(storedValue("Show On Startup"), 0);
        QCOMPARE(storedValue("Current Tip"), 0);
        QCOMPARE(storedValue("Top"), 428);
        QCOMPARE(storedValue("Left"), 575);
        QVERIFY(errors_->shown.isEmpty());
    }

    void componentsSitWhereTheFormPutsThem() {
        TfrmTipOfTheDay d;
        QCOMPARE(d.size(), QSize(425, 258));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        const Qt::WindowFlags flags = d.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!d.isModal());

        QCOMPARE(d.findChild<QFrame*>("Bevel1")->geometry(), QRect(8, 8, 321, 217));
        auto* panel = d.findChild<QWidget*>("Panel1");
        QCOMPARE(panel->geometry(), QRect(16, 16, 305, 201));
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
        auto* image = d.findChild<QLabel*>("Image1");
        // A geometry is relative to the parent widget, so the parent is checked along with the
        // numbers.
        QCOMPARE(image->parentWidget(), panel);
        QCOMPARE(image->geometry(), QRect(8, 8, 30, 42));
        auto* title = d.findChild<QLabel*>("lblTipTitle");
        QCOMPARE(title->parentWidget(), panel);
        QCOMPARE(title->pos(), QPoint(48, 24));
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pixelSize(), 13);
        auto* text = d.findChild<QLabel*>("lblTipText");
        QCOMPARE(text->parentWidget(), panel);
        QCOMPARE(text->geometry(), QRect(8, 64, 289, 129));
        QVERIFY(text->wordWrap());
        QCOMPARE(text->alignment(), Qt::AlignTop | Qt::AlignLeft);
        auto* xofy = d.findChild<QLabel*>("lblTipXofY");
        // QRect::right() is left + width - 1, hence the + 1. The edge at 329 is also the right
        // edge of Bevel1, 8 + 321. Only the right edge is checked, not the label's width.
        QCOMPARE(xofy->geometry().right() + 1, 329);
        QCOMPARE(xofy->y(), 235);

        auto* check = d.findChild<QCheckBox*>("chkShowTips");
        QCOMPARE(check->geometry(), QRect(8, 233, 121, 17));
        QCOMPARE(check->text(), QStringLiteral("&Show Tips on Startup"));
        QCOMPARE(buttonOf(d, "btnNextTip")->geometry(), QRect(336, 8, 81, 25));
        QCOMPARE(buttonOf(d, "btnPrevTip")->geometry(), QRect(336, 40, 81, 25));
        QCOMPARE(buttonOf(d, "btnCloseTips")->geometry(), QRect(336, 72, 81, 25));
        QCOMPARE(buttonOf(d, "btnNextTip")->text(), QStringLiteral("&Next Tip"));
        QCOMPARE(buttonOf(d, "btnPrevTip")->text(), QStringLiteral("&Previous Tip"));
        QCOMPARE(buttonOf(d, "btnCloseTips")->text(), QStringLiteral("&Close"));
        QVERIFY(buttonOf(d, "btnNextTip")->isDefault());

        // The tab order differs from the order on screen: Close comes before Previous, although
        // Previous stands above it.
        QCOMPARE(check->nextInFocusChain(), buttonOf(d, "btnNextTip"));
        QCOMPARE(buttonOf(d, "btnNextTip")->nextInFocusChain(), buttonOf(d, "btnCloseTips"));
        QCOMPARE(buttonOf(d, "btnCloseTips")->nextInFocusChain(), buttonOf(d, "btnPrevTip"));
    }

    void blankAndEmptyLinesAreDroppedAndTabsKept() {
        // Four lines go in and two tips come out: the empty line and the line of blanks are not
        // counted, so the counter reads "of 2".
        writeTipsFile("   A sentence with blanks.   \r\n\r\n        \r\n\tTabbed line\r\n");
        // The order of the fields is show, current, top, left. The current tip counts from 0,
        // while the counter on the window counts from 1.
        storeTips({0, 0, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        QCOMPARE(labelText(d, "lblTipTitle"), QStringLiteral("Did you know?..."));
        QCOMPARE(shownTipText(d), QStringLiteral("A sentence with blanks."));
        QCOMPARE(counter(d), QStringLiteral("Tip 1 of 2"));
        // The focus starts on Next, although the check box comes before it in the tab order.
        QCOMPARE(d.focusWidget(), buttonOf(d, "btnNextTip"));
        click(d, "btnNextTip");
        // The leading tab is shown as eight blanks. QTextDocument::toPlainText turns non-breaking
        // spaces into plain ones, so this does not tell which kind the label holds.
        QCOMPARE(shownTipText(d), QString(8, QLatin1Char(' ')) + QStringLiteral("Tabbed line"));
        QCOMPARE(counter(d), QStringLiteral("Tip 2 of 2"));
    }

    void storedSettingsTakeEffect_data() {
        QTest::addColumn<int>("tipCount");
        QTest::addColumn<int>("storedIndex");
        QTest::addColumn<QString>("counterShown");
        // An index outside the list wraps around by the number of tips: 7 leaves remainder 1 with
        // three tips, which is the second one.
        QTest::newRow("7 with three tips") << 3 << 7 << "Tip 2 of 3";
        QTest::newRow("in range") << 3 << 2 << "Tip 3 of 3";
        // Negative indexes wrap from the end: -1 + 3 = 2, the third tip, and in the next row -3 +
        // 10 = 7, the eighth.
        QTest::newRow("-1 with three tips") << 3 << -1 << "Tip 3 of 3";
        QTest::newRow("-3 with ten tips") << 10 << -3 << "Tip 8 of 10";
        // -2147483648 leaves remainder -8 by ten, and -8 + 10 = 2 is the third tip. The row guards
        // against negating the index, which would overflow at this value.
        QTest::newRow("lowest 32-bit value") << 10 << int(INT32_MIN) << "Tip 3 of 10";
    }
    void storedSettingsTakeEffect() {
        QFETCH(int, tipCount);
        QFETCH(int, storedIndex);
        QFETCH(QString, counterShown);
        QByteArray file;
        for (int i = 1; i <= tipCount; ++i) file += "Tip number " + QByteArray::number(i) + "\r\n";
        writeTipsFile(file);
        storeTips({5, storedIndex, -300, 4000});  // any nonzero ticks; off-screen stays
        TfrmTipOfTheDay d;
        QVERIFY(d.findChild<QCheckBox*>("chkShowTips")->isChecked());
        // Left 4000 is x and Top -300 is y. The position is taken as stored and not moved back
        // onto the screen.
        QCOMPARE(d.pos(), QPoint(4000, -300));
        d.show();
        QCOMPARE(counter(d), counterShown);
        QVERIFY(errors_->shown.isEmpty());
    }

    void nextAndPreviousWrapAround_data() {
        QTest::addColumn<int>("tipCount");
        QTest::addColumn<QString>("clicks");  // N = Next, P = Previous
        QTest::addColumn<QString>("counterShown");
        // Starts at the first tip: two clicks reach tip 3 and the third wraps to tip 1.
        QTest::newRow("next from the last") << 3 << "NNN"
                                            << "Tip 1 of 3";
        QTest::newRow("previous from the first") << 3 << "P"
                                                 << "Tip 3 of 3";
        // The tips on show are 2, 3, 2 and 3 after the four clicks.
        QTest::newRow("there and back") << 3 << "NNPN"
                                        << "Tip 3 of 3";
        QTest::newRow("single tip, next") << 1 << "N"
                                          << "Tip 1 of 1";
        QTest::newRow("single tip, previous") << 1 << "PP"
                                              << "Tip 1 of 1";
    }
    void nextAndPreviousWrapAround() {
        QFETCH(int, tipCount);
        QFETCH(QString, clicks);
        QFETCH(QString, counterShown);
        QByteArray file;
        // These lines end in a bare LF, unlike the CR LF of the other files, so both line ends are
        // covered.
        for (int i = 1; i <= tipCount; ++i) file += "Tip " + QByteArray::number(i) + "\n";
        writeTipsFile(file);
        storeTips({0, 0, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        for (QChar c : clicks) click(d, c == 'N' ? "btnNextTip" : "btnPrevTip");
        QCOMPARE(counter(d), counterShown);
        // Field 1 of "Tip 3 of 3" is "3", so the text must be "Tip 3": the counter and the tip
        // have to move together.
        QCOMPARE(shownTipText(d), "Tip " + counterShown.section(' ', 1, 1));
    }

    void enterStepsAndEscapeDoesNothing() {
        writeTipsFile(threeTips());
        storeTips({0, 0, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Escape must neither close the window nor change the tip, hence the check of the counter
        // as well as of the visibility.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QCOMPARE(counter(d), QStringLiteral("Tip 1 of 3"));
        // Return acts as a click on Next, the default button.
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(counter(d), QStringLiteral("Tip 2 of 3"));
    }

    void closingStepsToTheNextTipForTheNextShowing() {
        writeTipsFile(threeTips());
        storeTips({0, 0, 428, 575});
        {
            TfrmTipOfTheDay d;
            d.show();
            QCOMPARE(shownTipText(d), QStringLiteral("First tip."));
            click(d, "btnCloseTips");
            QVERIFY(!d.isVisible());
            // The step to the next tip belongs to the closing, not to the next showing: the hidden
            // window already holds tip 2.
            QCOMPARE(counter(d), QStringLiteral("Tip 2 of 3"));
            d.show();
            QCOMPARE(shownTipText(d), QStringLiteral("Second tip."));
            // Closing through the window must step just as the Close button does, so the third tip
            // follows.
            QVERIFY(d.close());  // the close box
            QVERIFY(!d.isVisible());
            d.show();
            QCOMPARE(shownTipText(d), QStringLiteral("Third tip."));
            d.show();  // already visible: no new showing
            QCOMPARE(shownTipText(d), QStringLiteral("Third tip."));
        }
        // Destroyed while open: no step, the tip on show comes first next time.
        QCOMPARE(storedValue("Current Tip"), 2);
    }

    void settingsAreWrittenAtDestruction() {
        writeTipsFile(threeTips());
        storeTips({0, 0, 428, 575});
        {
            TfrmTipOfTheDay d;
            // The stored 0 leaves the box unticked, so one click ticks it and 1 is stored.
            d.findChild<QCheckBox*>("chkShowTips")->click();
            d.show();
            click(d, "btnNextTip");
            d.move(123, 45);
        }
        QCOMPARE(storedValue("Show On Startup"), 1);
        QCOMPARE(storedValue("Current Tip"), 1);
        QCOMPARE(storedValue("Top"), 45);
        QCOMPARE(storedValue("Left"), 123);
        QVERIFY(errors_->shown.isEmpty());
    }

    // Whatever stands in the tips file's place that is no readable tips file counts as
    // missing, and is never waited on or read without end.
    void withoutTipsTheDesignedTextsStay_data() {
        QTest::addColumn<QString>("instead");  // what stands there instead of a file
        QTest::addColumn<QByteArray>("file");  // empty: no file
        QTest::addColumn<bool>("buttonsEnabled");
        QTest::newRow("no file") << "" << QByteArray() << false;
        QTest::newRow("a folder of that name") << "folder" << QByteArray() << false;
        // Opening a pipe for reading normally blocks until a writer opens it, so a plain open
        // would hang the test here.
        QTest::newRow("a pipe without a writer") << "pipe" << QByteArray() << false;
        // Reading this device never reaches an end, so a read without a limit would not return.
        QTest::newRow("a link to an endless device") << "zero" << QByteArray() << false;
        // One byte above the limit, the smallest file that must be refused.
        QTest::newRow("larger than 16 MiB")
            << "" << QByteArray(TipsFile::kMaxFileSize + 1, 'a') << false;
        // This file can be read but holds no tips. Unlike a missing file, it leaves Next and
        // Previous enabled.
        QTest::newRow("blank lines only") << "" << QByteArray("  \r\n\r\n   \n") << true;
    }
    void withoutTipsTheDesignedTextsStay() {
        QFETCH(QString, instead);
        QFETCH(QByteArray, file);
        QFETCH(bool, buttonsEnabled);
        if (instead == "folder") QVERIFY(QDir().mkdir("qorda.txt"));
        if (instead == "pipe") QCOMPARE(::mkfifo("qorda.txt", 0644), 0);
        if (instead == "zero") QVERIFY(QFile::link("/dev/zero", "qorda.txt"));
        // Nothing is written for an empty value: it would create a file in the "no file" row,
        // abort the run on the folder, and wait for a reader on the pipe.
        if (!file.isEmpty()) writeTipsFile(file);
        // Each value differs from the design, so reading any of them would show in the checks
        // below.
        storeTips({1, 2, 10, 20});  // not read: there are no tips
        {
            TfrmTipOfTheDay d;
            auto* check = d.findChild<QCheckBox*>("chkShowTips");
            QVERIFY(!check->isChecked());
            QCOMPARE(d.pos(), QPoint(575, 428));
            QCOMPARE(buttonOf(d, "btnNextTip")->isEnabled(), buttonsEnabled);
            QCOMPARE(buttonOf(d, "btnPrevTip")->isEnabled(), buttonsEnabled);
            QVERIFY(buttonOf(d, "btnCloseTips")->isEnabled());
            QVERIFY(check->isEnabled());
            d.show();
            verifyDesignedTexts(d);
            // With an empty list there is no tip to step to and no count to wrap by; both buttons
            // must still work and change nothing.
            if (buttonsEnabled) {
                click(d, "btnNextTip");
                click(d, "btnPrevTip");
                verifyDesignedTexts(d);
            }
            click(d, "btnCloseTips");
            QVERIFY(!d.isVisible());
            verifyDesignedTexts(d);
        }
        // The destructor replaces the stored 1, 2, 10 and 20 with the dialog's own state, even
        // though they were never read.
        QCOMPARE(storedValue("Show On Startup"), 0);
        QCOMPARE(storedValue("Current Tip"), 0);
        QCOMPARE(storedValue("Top"), 428);
        QCOMPARE(storedValue("Left"), 575);
        QVERIFY(errors_->shown.isEmpty());
    }

    void aFailingReadEndsTheReading_data() {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("counterShown");
        // The rows show the order of reading: Show On Startup, then Current Tip, then Top. What
        // was read before the failure stays in force. Here the box is ticked, but the index stays
        // 0, so the counter reads "Tip 1 of 3".
        QTest::newRow("no Current Tip")
            << "Current Tip"
            << "Failed to get data for 'Current Tip'" << true << "Tip 1 of 3";
        QTest::newRow("Top is text") << "Top"
                                     << "Invalid data type for 'Top'" << true << "Tip 3 of 3";
        // A short text and a longer one in place of the number give different messages, so both
        // are tried.
        QTest::newRow("Top is long text") << "Top long"
                                          << "Failed to get data for 'Top'" << true << "Tip 3 of 3";
        QTest::newRow("no Show On Startup")
            << "Show On Startup"
            << "Failed to get data for 'Show On Startup'" << false << "Tip 1 of 3";
    }
    void aFailingReadEndsTheReading() {
        QFETCH(QString, broken);
        QFETCH(QString, message);
        QFETCH(bool, ticked);
        QFETCH(QString, counterShown);
        writeTipsFile(threeTips());
        storeTips({1, 2, 10, 20});
        {
            platform::TRegistry reg;
            QVERIFY(reg.OpenKey(kKey, false));
            // Writing a string replaces the number of that name. In the last branch the row's text
            // is itself the name of the value to delete.
            if (broken == "Top")
                reg.WriteString("Top", "1");
            else if (broken == "Top long")
                reg.WriteString("Top", "12345");
            else
                QVERIFY(reg.DeleteValue(broken));
        }
        {
            TfrmTipOfTheDay d;
            // The message comes from the constructor, before the window is shown.
            QCOMPARE(errors_->shown, QStringList{message});
            QCOMPARE(d.findChild<QCheckBox*>("chkShowTips")->isChecked(), ticked);
            // The position stays as designed in every row, also when only Top is bad: a readable
            // Left is not applied on its own.
            QCOMPARE(d.pos(), QPoint(575, 428));
            d.show();
            QCOMPARE(counter(d), counterShown);
        }
        // Writing the settings at destruction must add no second message.
        QCOMPARE(errors_->shown.size(), 1);
        // "Top long" is only this test's label for the row; the stored value is called Top.
        const QString name = broken == "Top long" ? QStringLiteral("Top") : broken;
        // storedValue reads a number and gives nothing on an error, so a result proves that the
        // destructor has replaced the missing or wrong value with a number.
        QVERIFY(storedValue(name.toLatin1().constData()).has_value());
    }

    void aFormatErrorKeepsTextAndCounter() {
        writeTipsFile("First tip.\r\nBroken %d tip.\r\nThird tip.\r\n");
        storeTips({0, 0, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        click(d, "btnNextTip");
        // The tip is formatted before the text and the counter are changed, so a failure leaves
        // the first tip on show.
        QCOMPARE(errors_->shown, QStringList{"Format '%d' invalid or incompatible with argument."});
        QCOMPARE(labelText(d, "lblTipTitle"), QStringLiteral("Did you know?..."));
        QCOMPARE(shownTipText(d), QStringLiteral("First tip."));
        QCOMPARE(counter(d), QStringLiteral("Tip 1 of 3"));
        click(d, "btnNextTip");  // the index has moved past the broken tip
        QCOMPARE(shownTipText(d), QStringLiteral("Third tip."));
        QCOMPARE(counter(d), QStringLiteral("Tip 3 of 3"));
    }

    void aClosingThatMeetsAFormatErrorIsAbandoned() {
        // The second tip has more %s than the formatting has arguments for.
        writeTipsFile("First tip.\r\nEleven%s%s%s%s%s%s%s%s%s%s%s\r\nThird tip.\r\n");
        storeTips({0, 0, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        click(d, "btnCloseTips");
        QCOMPARE(errors_->shown, QStringList{"No argument for format '%s'"});
        // Closing first steps to the broken tip; the error stops the closing, but the index has
        // moved on, so the second click reaches the third tip and closes.
        QVERIFY(d.isVisible());
        click(d, "btnCloseTips");
        QVERIFY(!d.isVisible());
        QCOMPARE(counter(d), QStringLiteral("Tip 3 of 3"));
        QCOMPARE(errors_->shown.size(), 1);
    }

    // A file of bad tips only: every closing meets an error, and no later one could show
    // a tip, so the closing goes through after the box (by the Close button or by the
    // window manager's close alike).
    void aClosingWithOnlyBadTipsGoesThroughAfterTheBox_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QStringList>("boxes");  // at showing, then at closing
        const QString d = QStringLiteral("Format '%d' invalid or incompatible with argument.");
        // With a single tip the step at closing wraps back to the same tip, so the same message
        // comes twice.
        QTest::newRow("one tip, Close button") << QByteArray("%d\r\n") << true << QStringList{d, d};
        QTest::newRow("one tip, window manager")
            << QByteArray("%d\r\n") << false << QStringList{d, d};
        // The showing meets the first bad tip and the closing the second, so the two messages
        // differ.
        QTest::newRow("two bad tips")
            << QByteArray("%d\r\nEleven%s%s%s%s%s%s%s%s%s%s%s\r\n") << true
            << QStringList{d, QStringLiteral("No argument for format '%s'")};
    }
    void aClosingWithOnlyBadTipsGoesThroughAfterTheBox() {
        QFETCH(QByteArray, file);
        QFETCH(bool, byButton);
        QFETCH(QStringList, boxes);
        writeTipsFile(file);
        storeTips({0, 0, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        QVERIFY(d.isVisible());
        if (byButton)
            click(d, "btnCloseTips");
        else
            QVERIFY(d.close());
        QVERIFY(!d.isVisible());
        // Exactly two boxes: the closing must not try the remaining tips one by one and report
        // each.
        QCOMPARE(errors_->shown, boxes);
    }

    void aBrokenFirstTipStillShowsTheWindow() {
        writeTipsFile("Fine.\r\n100% wrong\r\n");
        // Index 1 makes the broken second line the first tip to be shown.
        storeTips({0, 1, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        QVERIFY(d.isVisible());
        QCOMPARE(errors_->shown, QStringList{"Format '% ' invalid or incompatible with argument."});
        // The title is changed before the tip is formatted, while the text and the counter only
        // follow a success; so the new title stands beside the designed texts.
        QCOMPARE(labelText(d, "lblTipTitle"), QStringLiteral("Did you know?..."));
        QCOMPARE(shownTipText(d), kMissingText);
        QCOMPARE(counter(d), QStringLiteral("Tip 0 of 0"));
    }

    void tipFormattingReachesTheLabel() {
        // Covers the special signs: %s becomes a line break, && a single ampersand, %% a single
        // percent sign, and a lone % at the end of the line is dropped.
        writeTipsFile("One sentence.%sAnother one.\r\nFill && Clear, 100%% sure%\r\n");
        storeTips({0, 0, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        QCOMPARE(shownTipText(d), QStringLiteral("One sentence.\nAnother one."));
        click(d, "btnNextTip");
        QCOMPARE(shownTipText(d), QStringLiteral("Fill & Clear, 100% sure"));
    }

    void shippedTipsAllShowAndFitTheirLabel() {
        QFile shipped(qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/resources/qorda.txt");
        QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
        const QByteArray bytes = shipped.readAll();
        QVERIFY(!bytes.contains('\0'));
        QVERIFY2(!bytes.contains("\n\n") && bytes.count("\r\n") == bytes.count('\n'),
                 "CR LF line ends, no empty lines");
        // The dialog looks for the file in the working folder, so the shipped one is copied there
        // byte for byte.
        writeTipsFile(bytes);
        storeTips({0, 0, 428, 575});
        TfrmTipOfTheDay d;
        d.show();
        // Fields count from 0, so field 3 of a counter such as "Tip 1 of 25" is the total, 25.
        const int count = counter(d).section(' ', 3).toInt();
        QVERIFY(count >= 20);
        auto* text = d.findChild<QLabel*>("lblTipText");
        for (int i = 1; i <= count; ++i) {
            QCOMPARE(counter(d), QStringLiteral("Tip %1 of %2").arg(i).arg(count));
            // heightForWidth gives the height that the wrapped text needs at the label's width;
            // the designed label is 289 wide and 129 high, and anything taller would be cut off.
            QVERIFY2(text->heightForWidth(text->width()) <= text->height(),
                     qPrintable("cut off: " + shownTipText(d)));
            click(d, "btnNextTip");
        }
        // A tip with a bad format would have left its message here.
        QCOMPARE(errors_->shown, QStringList{});
    }

    void aFailingWriteIsReportedOnceAndEndsTheWriting() {
        writeTipsFile(threeTips());
        // The store's folder is a plain file, so the store cannot be written.
        const QString folder = QFileInfo(platform::RegistryStore::DefaultPath()).absolutePath();
        // The folder has to go first, as a plain file cannot be created under the name of an
        // existing directory.
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        { TfrmTipOfTheDay d; }
        // Asked while the blocking file is still in place, since the answer is only of use under
        // the conditions the dialog met.
        const bool storeStillWrites = platform::TRegistry().OpenKey(kKey, true);
        QFile::remove(folder);
        // Skips only when nothing was reported and the store can still be opened for writing. If
        // the store refuses but no error came up, the comparison below fails as it should.
        if (errors_->shown.isEmpty() && storeStillWrites)
            QSKIP("this settings store cannot be made to fail");
        // Show On Startup is the first value written; one message means that the others were not
        // tried after it failed.
        QCOMPARE(errors_->shown, QStringList{"Failed to set data for 'Show On Startup'"});
    }
};

// QTEST_MAIN creates the QApplication but does not call Program::InitApplication, which is why
// initTestCase sets the title itself.
QTEST_MAIN(TipsDialogTest)
#include "test_tips_dialog.moc"

// Export Code from the Character Set window: for every format, in both modes, the text is
// byte for byte what `celvora export FILE.lcdset --format F --name N` prints for the set
// the window saved; the name is checked as the tool checks --name; Copy and Save... give
// exactly that text.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CliFixture.h"
#include "ExportCodeDialog.h"
#include "ExportExample.h"
#include "Identifiers.h"
#include "SetHarness.h"
#include "TestMain.h"

using clitest::Celvora;

namespace {

// The tool's name of each format, in the order the box lists them.
const QStringList kFormatsInOrder = {
    "arduino",     "arduino-i2c", "arduino-hd44780", "esphome", "basic", "c",
    "micropython", "rplcd",       "circuitpython",   "asm",     "hex",   "binary",
    "json"};

// The Export Code window of window while it is open, else null.
ExportCodeDialog* OpenExportDialog(const TfrmCharacterSet* window) {
    for (auto* dialog : window->findChildren<ExportCodeDialog*>())
        if (dialog->isVisible()) return dialog;
    return nullptr;
}

// Runs Export Code from the window; act runs on the dialog once it is up, then it closes.
bool WithExportDialog(TfrmCharacterSet* window, const std::function<void(ExportCodeDialog&)>& act) {
    QTest::mouseClick(window->btnExportCode, Qt::LeftButton);
    ExportCodeDialog* dialog = OpenExportDialog(window);
    if (!dialog) return false;
    act(*dialog);
    dialog->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

}  // namespace

class ExportCodeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void everyFormatIsTheToolsTextByteForByte_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("5 x 7, the name from the file") << int(FontMode::Font5x7) << QString();
        QTest::newRow("5 x 10, a name of one's own") << int(FontMode::Font5x10) << "glyphs";
    }
    void everyFormatIsTheToolsTextByteForByte() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        SetHarness h;
        TCharacterSet set = NumberedSet(FontMode(mode));
        set.patterns[2][1] |= 0xE0;  // bits the code formats leave out and json keeps
        TfrmCharacterSet* window = h.openWith(set);
        h.saveAs(h.path("battery.lcdset"));
        QStringList compared;
        QVERIFY(WithExportDialog(window, [&](ExportCodeDialog& d) {
            QCOMPARE(d.edtName->text(), QStringLiteral("battery"));
            if (!name.isEmpty()) d.edtName->setText(name);
            const QString used = d.edtName->text();
            QCOMPARE(d.cboFormat->count(), kFormatsInOrder.size());
            QCOMPARE(d.cboFormat->currentIndex(), 0);  // Arduino, the default
            for (int i = 0; i < kFormatsInOrder.size(); ++i) {
                d.cboFormat->setCurrentIndex(i);
                const clitest::Run tool = Celvora(
                    {"export", "battery.lcdset", "--format", kFormatsInOrder[i], "--name", used},
                    h.dir.path());
                if (tool.exitCode != 0) {
                    // A library without the 5 x 10 font: the tool's message, and nothing to
                    // copy or save.
                    QCOMPARE(FontMode(mode), FontMode::Font5x10);
                    QVERIFY(d.Code().empty());
                    QVERIFY(!d.btnCopy->isEnabled());
                    QCOMPARE("celvora: export: " + d.lblNameProblem->text() + "\n", tool.err);
                    compared << kFormatsInOrder[i];
                    continue;
                }
                QCOMPARE(QByteArray::fromStdString(d.Code()), tool.outBytes);
                QCOMPARE(d.txtCode->toPlainText(), tool.out);
                const core::ExportFormat format = d.Format();
                QCOMPARE(d.lblLibrary->text().toStdString(), core::ExportLibraryText(format));
                QVERIFY(!d.lblLibrary->text().isEmpty());
                QCOMPARE(d.chkExample->isEnabled(), core::HasExample(format));
                if (core::HasExample(format)) {
                    // Example gives what --example prints, and back without it.
                    d.chkExample->setChecked(true);
                    const clitest::Run example =
                        Celvora({"export", "battery.lcdset", "--format", kFormatsInOrder[i],
                                 "--name", used, "--example"},
                                h.dir.path());
                    QCOMPARE(example.exitCode, 0);
                    QCOMPARE(QByteArray::fromStdString(d.Code()), example.outBytes);
                    QVERIFY(example.outBytes.contains(tool.outBytes));
                    d.chkExample->setChecked(false);
                    QCOMPARE(QByteArray::fromStdString(d.Code()), tool.outBytes);
                }
                compared << kFormatsInOrder[i];
            }
        }));
        QCOMPARE(compared, kFormatsInOrder);
    }

    // The Name field and the slot make the names; the slots up to the last one drawn are
    // exported; a reserved word gives no "__"; each name has a guard and load routine of
    // its own.
    void theCodeIsNamedAfterTheNameAndHoldsTheSlotsInUse_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");  // typed into the Name field; empty: as it starts
        QTest::addColumn<QString>("guard");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("first");
        QTest::newRow("battery.lcdset") << "battery.lcdset" << QString() << "CELVORA_battery_H"
                                        << "battery_load"
                                        << "battery_0";
        QTest::newRow("a name of one's own") << "battery.lcdset"
                                             << "Battery"
                                             << "CELVORA_Battery_H"
                                             << "Battery_load"
                                             << "Battery_0";
        QTest::newRow("a reserved word") << "int.lcdset" << QString() << "CELVORA_int_2_H"
                                         << "int_2_load"
                                         << "int_2_0";
    }
    void theCodeIsNamedAfterTheNameAndHoldsTheSlotsInUse() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, guard);
        QFETCH(QString, load);
        QFETCH(QString, first);
        SetHarness h;
        TCharacterSet set;
        set.patterns[0][1] = 0x0A;
        set.patterns[2][3] = 0x1F;  // slot 1 between stays empty; 3 to 7 are left out
        TfrmCharacterSet* window = h.openWith(set);
        h.saveAs(h.path(file));
        const QString base = first.left(first.size() - 2);
        QVERIFY(WithExportDialog(window, [&](ExportCodeDialog& d) {
            if (!name.isEmpty()) d.edtName->setText(name);
            QString all;
            for (const QString& format : {"c", "arduino"}) {
                d.SelectFormat(*core::ParseExportFormat(format.toStdString()));
                all += QString::fromStdString(d.Code());
            }
            QVERIFY2(all.contains("#ifndef " + guard + "\n"), qPrintable(all));
            QVERIFY2(all.contains("void " + load + "() {"), qPrintable(all));
            for (int slot = 0; slot < 8; ++slot)
                QCOMPARE(all.contains(QStringLiteral("%1_%2[").arg(base).arg(slot)), slot < 3);
            QVERIFY2(!all.contains(QStringLiteral("__")), qPrintable(all));
        }));
    }

    // Modeless: the set stays editable while it is open, and the code follows every edit,
    // a move and a save under a new name; opened again it comes to the front, one window.
    void theCodeFollowsTheSetWhileOpen() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(NumberedSet());
        h.saveAs(h.path("battery.lcdset"));
        QTest::mouseClick(window->btnExportCode, Qt::LeftButton);
        ExportCodeDialog* dialog = OpenExportDialog(window);
        QVERIFY(dialog);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        dialog->SelectFormat(core::ExportFormat::Hex);
        const auto toolSays = [&](const QString& file) {
            const clitest::Run r = Celvora({"export", file, "--format", "hex"}, h.dir.path());
            return r.outBytes;
        };
        QCOMPARE(QByteArray::fromStdString(dialog->Code()), toolSays("battery.lcdset"));
        h.set()->FillSlot(3, Art({"#####", "#...#"}), QStringLiteral("Fill"));
        QVERIFY(dialog->txtCode->toPlainText().split('\n')[3].startsWith("0x1F, 0x11, 0x00"));
        QVERIFY(h.set()->MoveSlot(3, 0));
        QVERIFY(dialog->txtCode->toPlainText().startsWith("0x1F, 0x11, 0x00"));
        dialog->SelectFormat(core::ExportFormat::C);
        h.saveAs(h.path("meter.lcdset"));
        QCOMPARE(dialog->edtName->text(), QStringLiteral("meter"));
        QCOMPARE(QByteArray::fromStdString(dialog->Code()),
                 Celvora({"export", "meter.lcdset", "--format", "c"}, h.dir.path()).outBytes);
        QTest::mouseClick(window->btnExportCode, Qt::LeftButton);
        QCOMPARE(OpenExportDialog(window), dialog);
        QCOMPARE(window->findChildren<ExportCodeDialog*>().size(), 1);
        dialog->accept();
    }

    void anUntitledSetIsNamedUntitled() {
        SetHarness h;
        TfrmCharacterSet* window = h.openWith(NumberedSet());
        QVERIFY(WithExportDialog(window, [](ExportCodeDialog& d) {
            QCOMPARE(d.edtName->text(), QStringLiteral("Untitled"));
            QVERIFY(QString::fromStdString(d.Code()).contains(QStringLiteral("Untitled_7")));
        }));
    }

    void theNameIsCheckedAsTheToolChecksIt_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        // int and delay are well formed; they are refused because C++ and Arduino already use
        // them.
        QTest::newRow("a keyword") << "int";
        QTest::newRow("a name of the target") << "delay";
        QTest::newRow("a digit first") << "2nd";
        QTest::newRow("a space") << "my set";
        QTest::newRow("an underscore first") << "_set";
    }
    void theNameIsCheckedAsTheToolChecksIt() {
        QFETCH(QString, name);
        // The dialog is never shown. isHidden() still works below, since for a child widget it
        // tells whether it was hidden explicitly, while isVisible() would be false either way.
        ExportCodeDialog d(NumberedSet(), QStringLiteral("battery.lcdset"));
        d.edtName->setText(name);
        // This test saves no set; the tool's message must be about the name all the same.
        const clitest::Run tool =
            Celvora({"export", "battery.lcdset", "--format", "arduino", "--name", name}, ".");
        QCOMPARE(tool.exitCode, 1);
        const QString problem = QString::fromStdString(core::IdentifierProblem(name.toStdString()));
        QVERIFY2(tool.err.contains(problem), qPrintable(tool.err));
        QCOMPARE(d.lblNameProblem->text(), QStringLiteral("The name '%1' %2").arg(name, problem));
        QVERIFY(!d.lblNameProblem->isHidden());
        QVERIFY(d.Code().empty());
        QVERIFY(d.txtCode->toPlainText().isEmpty());
        QVERIFY(!d.btnCopy->isEnabled());
        QVERIFY(!d.btnSave->isEnabled());
        d.edtName->setText(QStringLiteral("fine"));
        QVERIFY(d.lblNameProblem->isHidden());
        QVERIFY(d.btnCopy->isEnabled());
    }

    void copyAndSaveGiveTheTextOnShow() {
        SetHarness h;
        ExportCodeDialog d(NumberedSet(FontMode::Font5x10), QStringLiteral("battery.lcdset"));
        d.SelectFormat(core::ExportFormat::MicroPython);
        const QByteArray code = QByteArray::fromStdString(d.Code());
        QVERIFY(!code.isEmpty());
        // Emptied so that text left by something else cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(d.btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), code);

        // The harness answers the save dialog with this path, so no real dialog opens; the options
        // it was called with are kept in saveDialogs.
        h.prompts.fileAnswers = {h.path("out.py")};
        QTest::mouseClick(d.btnSave, Qt::LeftButton);
        QCOMPARE(h.prompts.saveDialogs.size(), 1);
        const platform::FileDialogOptions& dialog = h.prompts.saveDialogs[0];
        QCOMPARE(dialog.title, QStringLiteral("Save Code"));
        QCOMPARE(dialog.fileName, QStringLiteral("battery.py"));
        QCOMPARE(dialog.defaultExt, QStringLiteral("py"));
        QVERIFY(dialog.overwritePrompt);
        QCOMPARE(readBytes(h.path("out.py")), code);

        // A save that fails says so and leaves the old file as it was.
        writeBytes(h.path("plain"), "a file, not a folder");
        // plain is an ordinary file, so nothing can be created beneath it, whatever the
        // permissions of the user running the test.
        h.prompts.fileAnswers = {h.path("plain/out.py")};
        QTest::mouseClick(d.btnSave, Qt::LeftButton);
        QCOMPARE(h.errors.shown.size(), 1);
        QCOMPARE(readBytes(h.path("plain")), QByteArray("a file, not a folder"));
    }
};

CELVORA_PROGRAM_TEST_MAIN(ExportCodeTest)
#include "test_export_code.moc"

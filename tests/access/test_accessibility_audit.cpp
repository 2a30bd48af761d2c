// Every window of the program, read as a screen reader reads it: nothing focusable or
// actionable without a name, no picture without words, no window named like a component,
// no spin button without its value.
#include <QDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <memory>

#include "AccessibilityAudit.h"
#include "AccessibleClasses.h"
#include "ErrorBox.h"
#include "ExportCodeDialog.h"
#include "HelpFixture.h"
#include "Prompts.h"
#include "SetHarness.h"
#include "TestMain.h"
#include "WhichRomDialog.h"
#include "uAboutBox.h"
#include "uCharacterRom.h"
#include "uTipoftheDay.h"

namespace {

// Builds the window to read, in a running program; owned keeps what the program does not own.
using WindowBuilder =
    std::function<QWidget*(SetHarness& h, std::vector<std::unique_ptr<QWidget>>& owned)>;

// A window of its own class, as the program's modeless windows are.
class LooseWindow : public QWidget {
    Q_OBJECT
public:
    LooseWindow() { setWindowTitle(QStringLiteral("A window")); }
};

template <typename T>
QWidget* keep(std::vector<std::unique_ptr<QWidget>>& owned, std::unique_ptr<T> window) {
    owned.push_back(std::move(window));
    return owned.back().get();
}

}  // namespace

Q_DECLARE_METATYPE(WindowBuilder)

class AccessibilityAuditTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowReadsWell_data();
    void everyWindowReadsWell();
    void theAuditFindsWhatAScreenReaderStumblesOn_data();
    void theAuditFindsWhatAScreenReaderStumblesOn();
    void aPlainWidgetWindowIsReadAsAWindowOnceRegistered();
    void cleanup() { helptest::CloseAll(); }
};

void AccessibilityAuditTest::everyWindowReadsWell_data() {
    QTest::addColumn<WindowBuilder>("build");
    using Owned = std::vector<std::unique_ptr<QWidget>>;
    QTest::newRow("main window") << WindowBuilder([](SetHarness& h, Owned&) { return h.w; });
    QTest::newRow("main window, modified") << WindowBuilder([](SetHarness& h, Owned&) {
        h.clickCell(12);
        return h.w;
    });
    QTest::newRow("main window, 5 x 10 mode") << WindowBuilder([](SetHarness& h, Owned&) {
        h.setMode5x10(true);
        return h.w;
    });
    QTest::newRow("main window with a set") << WindowBuilder([](SetHarness& h, Owned&) {
        h.open();
        return h.w;
    });
    QTest::newRow("Load Character")
        << WindowBuilder([](SetHarness& h, Owned&) -> QWidget* { return h.program.frmLoadChar(); });
    QTest::newRow("Tip of the Day") << WindowBuilder(
        [](SetHarness& h, Owned&) -> QWidget* { return h.program.frmTipOfTheDay(); });
    QTest::newRow("About") << WindowBuilder(
        [](SetHarness& h, Owned&) -> QWidget* { return h.program.frmAbout(); });
    QTest::newRow("help viewer") << WindowBuilder([](SetHarness&, Owned&) -> QWidget* {
        return platform::HelpViewer::Create(helptest::BuiltHelpFile());
    });
    QTest::newRow("save prompt") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return keep(owned,
                    platform::MakeMessageBox(h.w, QStringLiteral("Save changes to Untitled.LCD?"),
                                             QStringLiteral("Celvora"),
                                             platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION));
    });
    QTest::newRow("recovery prompt") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return keep(owned,
                    platform::MakeMessageBox(h.w, QStringLiteral("Restore the unsaved character?"),
                                             QStringLiteral("Celvora"),
                                             platform::MB_YESNO | platform::MB_ICONQUESTION));
    });
    QTest::newRow("error box") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return keep(owned, platform::MakeErrorBox(QStringLiteral("File not found."), h.w));
    });
    QTest::newRow("Character Set")
        << WindowBuilder([](SetHarness& h, Owned&) -> QWidget* { return h.open(); });
    QTest::newRow("Export Code") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return keep(owned, std::make_unique<ExportCodeDialog>(
                               NumberedSet(), QStringLiteral("battery.lcdset"), h.w));
    });
    QTest::newRow("Character ROM") << WindowBuilder([](SetHarness& h, Owned&) -> QWidget* {
        h.trigger("mnuEditCharRom");
        return h.w->CharacterRomWindow();
    });
    QTest::newRow("Which ROM?") << WindowBuilder([](SetHarness& h, Owned& owned) {
        return keep(owned, std::make_unique<WhichRomDialog>(h.w));
    });
    QTest::newRow("Which ROM?, answered") << WindowBuilder([](SetHarness& h, Owned& owned) {
        auto dialog = std::make_unique<WhichRomDialog>(h.w);
        dialog->btnNone->click();
        dialog->btnNone->click();
        return keep(owned, std::move(dialog));
    });
}

void AccessibilityAuditTest::everyWindowReadsWell() {
    QFETCH(WindowBuilder, build);
    SetHarness h;
    h.w->show();
    std::vector<std::unique_ptr<QWidget>> owned;
    QWidget* window = build(h, owned);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList problems = a11y::AuditWindow(window);
    if (!problems.isEmpty()) qWarning("%s", qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(problems.isEmpty());
}

// A window with one fault each, so an audit that lets everything pass cannot go unnoticed.
void AccessibilityAuditTest::theAuditFindsWhatAScreenReaderStumblesOn_data() {
    QTest::addColumn<std::function<void(QWidget&)>>("spoil");
    QTest::addColumn<QString>("problem");
    QTest::newRow("component name as title")
        << std::function<void(QWidget&)>([](QWidget& w) { w.setWindowTitle("frmAbout"); })
        << "component name";
    QTest::newRow("class name as title")
        << std::function<void(QWidget&)>([](QWidget& w) { w.setWindowTitle("QDialog"); })
        << "component name";
    QTest::newRow("no title") << std::function<void(QWidget&)>([](QWidget& w) {
        w.setWindowTitle(QString());
    }) << "window without a name";
    QTest::newRow("nameless button")
        << std::function<void(QWidget&)>([](QWidget& w) { new QPushButton(&w); })
        << "without a name";
    QTest::newRow("picture without words") << std::function<void(QWidget&)>([](QWidget& w) {
        auto* picture = new QLabel(&w);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        picture->setPixmap(pixmap);
    }) << "picture without name or description";
    QTest::newRow("padded name") << std::function<void(QWidget&)>([](QWidget& w) {
        new QGroupBox(QStringLiteral(" Font "), &w);
    }) << "padding";
    QTest::newRow("nameless scroll bar")
        << std::function<void(QWidget&)>([](QWidget& w) { new QScrollBar(&w); })
        << "without a name";
    QTest::newRow("up-down without meaning or name")
        << std::function<void(QWidget&)>([](QWidget& w) { new platform::TUpDown(&w); })
        << "without a name";
}

void AccessibilityAuditTest::theAuditFindsWhatAScreenReaderStumblesOn() {
    QFETCH(std::function<void(QWidget&)>, spoil);
    QFETCH(QString, problem);
    QDialog window;
    window.setWindowTitle(QStringLiteral("A window"));
    new QLabel(QStringLiteral("Fine"), &window);
    QVERIFY(a11y::AuditWindow(&window).isEmpty());
    spoil(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList problems = a11y::AuditWindow(&window);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(problem), qPrintable(problems.first()));
}

void AccessibilityAuditTest::aPlainWidgetWindowIsReadAsAWindowOnceRegistered() {
    LooseWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList problems = a11y::AuditWindow(&window);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QStringLiteral("role")), qPrintable(problems.first()));

    platform::RegisterWindowClass("LooseWindow");
    LooseWindow registered;  // interfaces are made once per object
    registered.show();
    QVERIFY(QTest::qWaitForWindowExposed(&registered));
    QVERIFY2(a11y::AuditWindow(&registered).isEmpty(),
             qPrintable(a11y::AuditWindow(&registered).join(QLatin1Char('\n'))));
    QCOMPARE(QAccessible::queryAccessibleInterface(&registered)->text(QAccessible::Name),
             QStringLiteral("A window"));
}

CELVORA_PROGRAM_TEST_MAIN(AccessibilityAuditTest)
#include "test_accessibility_audit.moc"

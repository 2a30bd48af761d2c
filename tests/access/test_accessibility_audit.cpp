// Every window of the program, read as a screen reader reads it: nothing focusable or
// actionable without a name, no picture without words, no window named like a component,
// no spin button without its value.
#include <QDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include "AccessibilityAudit.h"
#include "AccessibleClasses.h"
#include "EveryWindow.h"
#include "TestMain.h"

namespace {

// A window of its own class, as the program's modeless windows are.
class LooseWindow : public QWidget {
    Q_OBJECT
public:
    LooseWindow() { setWindowTitle(QStringLiteral("A window")); }
};

}  // namespace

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
    everywindow::AddRows();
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

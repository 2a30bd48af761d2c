// Every window reads on a dark desktop as on a light one: each text shows at least 4.5:1
// against the background it stands on, and the tool bar's pictures stand out on the tool
// bar. The desktop comes from CELVORA_DESKTOP: "dark-palette" sets a dark colour scheme as
// a desktop's platform integration does (the application palette), "gtk-dark" expects the
// GTK platform theme with a dark GTK theme to have set it, anything else is the default.
#include <QApplication>
#include <QTextBrowser>
#include <QToolBar>

#include "EveryWindow.h"
#include "TestMain.h"
#include "TextContrast.h"

namespace {

QString Desktop() {
    return qEnvironmentVariable("CELVORA_DESKTOP");
}

// A dark colour scheme as desktops ship them (window, text, base, buttons, links).
QPalette DarkScheme() {
    QPalette p;
    const QColor window(0x31, 0x36, 0x3b), text(0xef, 0xf0, 0xf1), base(0x23, 0x26, 0x29);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(125));
    p.setColor(QPalette::Mid, window.darker(120));
    p.setColor(QPalette::Dark, window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::Link, QColor(0x29, 0x80, 0xb9));
    p.setColor(QPalette::LinkVisited, QColor(0x7f, 0x8c, 0x8d));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, text.darker(150));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6e, 0x71, 0x75));
    return p;
}

bool DarkDesktop() {
    return !platform::IsLightSurface(QGuiApplication::palette().color(QPalette::Window));
}

}  // namespace

class DarkContrastTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextReadsOnItsBackground_data() { everywindow::AddRows(); }
    void everyTextReadsOnItsBackground();
    void toolBarPicturesStandOutOnTheToolBar();
    void theMeasureFindsTextThatDoesNotRead_data();
    void theMeasureFindsTextThatDoesNotRead();
    void cleanup() { helptest::CloseAll(); }
};

void DarkContrastTest::initTestCase() {
    if (Desktop() == QLatin1String("dark-palette")) QApplication::setPalette(DarkScheme());
    if (Desktop() == QLatin1String("gtk-dark"))
        QVERIFY2(DarkDesktop(),
                 "the GTK platform theme gave no dark palette: QT_QPA_PLATFORMTHEME=gtk3 with "
                 "GTK_THEME=Adwaita:dark needs Qt's GTK platform theme (qt6-gtk-platformtheme) "
                 "and an X display for GTK");
    QCOMPARE(DarkDesktop(), Desktop().contains(QLatin1String("dark")));
}

void DarkContrastTest::everyTextReadsOnItsBackground() {
    QFETCH(WindowBuilder, build);
    SetHarness h;
    h.w->show();
    std::vector<std::unique_ptr<QWidget>> owned;
    QWidget* window = build(h, owned);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList weak = contrast::WeakTexts(window);
    QVERIFY2(weak.isEmpty(), qPrintable(weak.join(QLatin1Char('\n'))));
}

// Invert, Mirror and Flip are mostly black: on a dark tool bar only their light outlines
// keep their shapes.
void DarkContrastTest::toolBarPicturesStandOutOnTheToolBar() {
    SetHarness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w));
    const QHash<QString, double> shares = contrast::PictureOutlineShares(h.w->ToolBar1);
    QVERIFY(shares.contains(QStringLiteral("tbInvert")));
    QVERIFY(shares.contains(QStringLiteral("tbFlip")));
    QStringList weak;
    for (auto it = shares.cbegin(); it != shares.cend(); ++it)
        if (it.value() < 0.9)
            weak << QStringLiteral("%1: %2% of its outline")
                        .arg(it.key())
                        .arg(qRound(it.value() * 100));
    QVERIFY2(weak.isEmpty(), qPrintable(weak.join(QLatin1Char('\n'))));
}

// A panel that forces white under light text, and a white page whose link keeps the
// desktop's link colour: the measure must find both, or it would pass anything.
void DarkContrastTest::theMeasureFindsTextThatDoesNotRead_data() {
    QTest::addColumn<std::function<void(QWidget&)>>("spoil");
    QTest::newRow("white panel, palette text")
        << std::function<void(QWidget&)>([](QWidget& window) {
               auto* panel = new QWidget(&window);
               panel->setGeometry(0, 0, 200, 60);
               QPalette white = panel->palette();
               white.setColor(QPalette::Window, Qt::white);
               white.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
               panel->setPalette(white);
               panel->setAutoFillBackground(true);
               (new QLabel(QStringLiteral("Did you know?..."), panel))->setGeometry(8, 8, 180, 20);
           });
    QTest::newRow("pale link on a white page")
        << std::function<void(QWidget&)>([](QWidget& window) {
               auto* page = new QTextBrowser(&window);
               page->setGeometry(0, 0, 200, 60);
               page->setHtml(QStringLiteral(
                   "<body style=\"background-color:#ffffff; color:#000000\">"
                   "<a href=\"x.html\" style=\"color:#9fc5f8\">a pale link</a></body>"));
           });
}

void DarkContrastTest::theMeasureFindsTextThatDoesNotRead() {
    QFETCH(std::function<void(QWidget&)>, spoil);
    QWidget window;
    window.resize(200, 60);
    spoil(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!contrast::WeakTexts(&window).isEmpty());
}

CELVORA_PROGRAM_TEST_MAIN(DarkContrastTest)
#include "test_dark_contrast.moc"

// The LCD preview: where each dot lands, what is never painted, and the two up-downs.
#include <QToolButton>

#include "PreviewPicture.h"
#include "TestMain.h"
#include "WindowHarness.h"
#include "uLCDmap.h"

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void dotLandsAtItsPlace_data();
    void dotLandsAtItsPlace();
    void gapsAndBezelAreNeverPainted();
    void upDownWrapsAndRelabels_data();
    void upDownWrapsAndRelabels();
    void romSlotShowsRowsEightToTenOnlyInFiveByTen_data();
    void romSlotShowsRowsEightToTenOnlyInFiveByTen();
    void fontSwitchRedrawsAllThreeSlots();
    void windowShowsWhatTheToolRenders_data();
    void windowShowsWhatTheToolRenders();
};

void PreviewTest::dotLandsAtItsPlace_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("lead, top left") << 0 << 0 << 4 << QPoint(10, 9);
    QTest::newRow("lead, top right") << 0 << 0 << 0 << QPoint(18, 9);
    QTest::newRow("edited, top left") << 1 << 0 << 4 << QPoint(22, 9);
    QTest::newRow("edited, row 7 middle") << 1 << 7 << 2 << QPoint(26, 23);
    QTest::newRow("edited, bottom right") << 1 << 10 << 0 << QPoint(30, 29);
    QTest::newRow("follow, top left") << 2 << 0 << 4 << QPoint(34, 9);
    QTest::newRow("follow, bottom right") << 2 << 10 << 0 << QPoint(42, 29);
}

// Exactly the 2 x 2 square changes, to black and back to the glass colour.
void PreviewTest::dotLandsAtItsPlace() {
    QFETCH(int, slot);
    QFETCH(int, row);
    QFETCH(int, bit);
    QFETCH(QPoint, topLeft);
    WindowHarness h;
    const QImage before = h.preview().copy();
    h.w->DrawPreviewPixel(slot, row, bit, true);
    const QRect dot(topLeft, QSize(2, 2));
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb want = dot.contains(x, y) ? LcdRgb(clLcdPixelOn) : before.pixel(x, y);
            QCOMPARE(h.preview().pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF);
        }
    h.w->DrawPreviewPixel(slot, row, bit, false);
    QCOMPARE(h.preview(), before);
}

// Everything lit that can be: the gaps between the slots and everything outside the
// glass rectangle keep what the picture had.
void PreviewTest::gapsAndBezelAreNeverPainted() {
    WindowHarness h;
    QVERIFY(h.show());
    const QImage original =
        QImage(QStringLiteral(":/images/preview_screen.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(h.preview().size(), QSize(54, 39));
    h.setMode5x10(true);
    h.find<QAction>("mnuEditFill")->trigger();
    h.find<platform::TUpDown>("updnLead")->DownButton()->click();  // 32 -> 255, full block
    h.find<platform::TUpDown>("updnFollow")->DownButton()->click();
    QTest::keyClick(h.w->windowHandle(), Qt::Key_Left);
    QTest::mouseClick(h.cell(0), Qt::LeftButton);
    QTest::mouseClick(h.cell(54), Qt::LeftButton);
    const QImage& shown = h.preview();
    const QRect glass(QPoint(10, 9), QPoint(43, 30));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool gap = glass.contains(x, y) && (x == 20 || x == 21 || x == 32 || x == 33);
            if (gap)
                QCOMPARE(shown.pixel(x, y) & 0xFFFFFF, LcdRgb(clLcdPixelOff) & 0xFFFFFF);
            else if (!glass.contains(x, y))
                QCOMPARE(shown.pixel(x, y), original.pixel(x, y));
        }
    QCOMPARE(h.previewDot(0, 0, 4), 1);
    QCOMPARE(h.previewDot(1, 0, 0), 0);  // the click on Tag 0 darkened it again
}

void PreviewTest::upDownWrapsAndRelabels_data() {
    QTest::addColumn<QString>("updn");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("tall");
    QTest::newRow("lead 5x7") << "updnLead"
                              << "lblLeadChar" << 0 << false;
    QTest::newRow("lead 5x10") << "updnLead"
                               << "lblLeadChar" << 0 << true;
    QTest::newRow("follow 5x7") << "updnFollow"
                                << "lblFollowChar" << 2 << false;
    QTest::newRow("follow 5x10") << "updnFollow"
                                 << "lblFollowChar" << 2 << true;
}

// 32 stepped down wraps to 255, the full block (rows 0 to 9; rows 8 and 9 only in
// 5 x 10 mode); 255 stepped up wraps back to the blank 32.
void PreviewTest::upDownWrapsAndRelabels() {
    QFETCH(QString, updn);
    QFETCH(QString, label);
    QFETCH(int, slot);
    QFETCH(bool, tall);
    WindowHarness h;
    QVERIFY(h.show());
    h.setMode5x10(tall);
    auto* control = h.find<platform::TUpDown>(updn.toLatin1().constData());
    auto* caption = h.find<QLabel>(label.toLatin1().constData());
    const QString prefix = slot == 0 ? QStringLiteral("Lead #: ") : QStringLiteral("Follow #: ");
    QTest::mouseClick(control->DownButton(), Qt::LeftButton);
    QCOMPARE(control->Position(), 255);
    QCOMPARE(caption->text(), prefix + "255");
    for (int row = 0; row < 11; ++row)
        for (int bit = 0; bit < 5; ++bit)
            QCOMPARE(h.previewDot(slot, row, bit), int(row < (tall ? 10 : 8)));
    QTest::mouseClick(control->UpButton(), Qt::LeftButton);
    QCOMPARE(control->Position(), 32);
    QCOMPARE(caption->text(), prefix + "32");
    for (int row = 0; row < 11; ++row)
        for (int bit = 0; bit < 5; ++bit) QCOMPARE(h.previewDot(slot, row, bit), 0);
    QVERIFY(!h.modified());
}

void PreviewTest::romSlotShowsRowsEightToTenOnlyInFiveByTen_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("tall");
    for (int code : {65, 128, 231, 254})
        for (bool tall : {false, true})
            QTest::addRow("%d %s", code, tall ? "5x10" : "5x7") << code << tall;
}

void PreviewTest::romSlotShowsRowsEightToTenOnlyInFiveByTen() {
    QFETCH(int, code);
    QFETCH(bool, tall);
    WindowHarness h;
    h.setMode5x10(tall);
    auto* lead = h.find<platform::TUpDown>("updnLead");
    while (lead->Position() != code) lead->UpButton()->click();
    QCOMPARE(h.find<QLabel>("lblLeadChar")->text(), QStringLiteral("Lead #: %1").arg(code));
    for (int row = 0; row < 11; ++row)
        for (int bit = 0; bit < 5; ++bit) {
            const bool lit = (row < 8 || tall) && uBitWise::TestBit(CharRom[code][row], bit);
            QCOMPARE(h.previewDot(0, row, bit), int(lit));
        }
}

void PreviewTest::fontSwitchRedrawsAllThreeSlots() {
    WindowHarness h;
    QVERIFY(h.show());
    h.setMode5x10(true);
    h.find<platform::TUpDown>("updnLead")->DownButton()->click();
    h.find<platform::TUpDown>("updnFollow")->DownButton()->click();
    h.load(Art({".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"}));
    QCOMPARE(h.previewDot(0, 9, 2), 1);
    QCOMPARE(h.previewDot(1, 8, 2), 1);
    QCOMPARE(h.previewDot(2, 9, 2), 1);
    QTest::mouseClick(h.find<QRadioButton>("rbFontNorm"), Qt::LeftButton);
    for (int slot = 0; slot < 3; ++slot)
        for (int row = 8; row < 11; ++row) QCOMPARE(h.previewDot(slot, row, 2), 0);
    QCOMPARE(h.previewDot(0, 7, 2), 1);
    QTest::mouseClick(h.find<QRadioButton>("rbFont5x10"), Qt::LeftButton);
    QCOMPARE(h.previewDot(1, 8, 2), 1);
    QCOMPARE(h.previewDot(2, 9, 2), 1);
}

void PreviewTest::windowShowsWhatTheToolRenders_data() {
    QTest::addColumn<bool>("tall");
    QTest::addColumn<int>("leadSteps");  // clicks on the up arrow from 32
    QTest::addColumn<int>("followSteps");
    QTest::addColumn<TCharPattern>("pattern");
    const TCharPattern tall = Art({"#....", ".#...", "..#..", "...#.", "....#", "...#.", "..#..",
                                   ".#...", "#....", "#####", "#.#.#"});
    QTest::newRow("blank, 5 x 7") << false << 0 << 0 << TCharPattern{};
    QTest::newRow("descenders hidden, 5 x 7") << false << 199 << 223 << tall;  // 231, 255
    QTest::newRow("descenders shown, 5 x 10") << true << 199 << 223 << tall;
    QTest::newRow("letters, 5 x 10") << true << 33 << 65 << tall;  // 65 'A', 97 'a'
}

// The window's picture, pixel for pixel, is what `celvora render` draws at scale 1.
void PreviewTest::windowShowsWhatTheToolRenders() {
    QFETCH(bool, tall);
    QFETCH(int, leadSteps);
    QFETCH(int, followSteps);
    QFETCH(TCharPattern, pattern);
    WindowHarness h;
    QTest::mouseClick(h.find<QRadioButton>(tall ? "rbFont5x10" : "rbFontNorm"), Qt::LeftButton);
    auto* lead = h.find<platform::TUpDown>("updnLead");
    auto* follow = h.find<platform::TUpDown>("updnFollow");
    for (int i = 0; i < leadSteps; ++i) lead->UpButton()->click();
    for (int i = 0; i < followSteps; ++i) follow->UpButton()->click();
    h.load(pattern);
    const QImage base(QStringLiteral(":/images/preview_screen.png"));
    const QImage tool =
        core::RenderPreview(base, pattern, tall ? FontMode::Font5x10 : FontMode::Font5x7,
                            lead->Position(), follow->Position(), 1);
    QCOMPARE(h.preview().convertToFormat(QImage::Format_RGB32), tool);
}

CELVORA_PROGRAM_TEST_MAIN(PreviewTest)

#include "test_preview.moc"

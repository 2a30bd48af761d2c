// The Character ROM window's first size on the screen it opens on (the test runs once for
// each screen in screens/, and at twice the scale): all 16 columns show, a dot is at least 3
// pixels, and the window stays inside the screen's free area.
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include "RomChartModel.h"
#include "RomChartView.h"
#include "ScratchRomChoice.h"
#include "uCharacterRom.h"

Q_DECLARE_METATYPE(RomCode)

class RomChartSizeTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithAllSixteenColumnsInsideTheScreen_data() {
        QTest::addColumn<RomCode>("rom");
        QTest::newRow("A00, 5 x 10 pictures") << RomCode::A00;
        QTest::newRow("A02, 5 x 7 pictures") << RomCode::A02;
    }
    void opensWithAllSixteenColumnsInsideTheScreen() {
        QFETCH(RomCode, rom);
        ScratchRomChoice scratch(rom);
        QWidget owner;
        owner.resize(460, 420);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        TfrmCharacterRom window(&owner, &scratch.choice);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QRect room = window.screen()->availableGeometry();
        QVERIFY2(window.frameGeometry().width() <= room.width() &&
                     window.frameGeometry().height() <= room.height(),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
        RomChartView* grid = window.grdRom;
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        const QRect lastColumn = grid->visualRect(grid->ChartModel()->IndexOf(0xF0));
        QVERIFY(lastColumn.right() < grid->viewport()->width());
        const int scale = grid->ChartModel()->Scale();
        QVERIFY(scale >= RomChartView::kMinScale);
        QVERIFY(scale * window.devicePixelRatio() >= 3);
    }

    // However small the window is made, the dots stay at least 3 pixels; the grid scrolls.
    void aSmallWindowScrollsRatherThanShrinkTheDots() {
        ScratchRomChoice scratch;
        TfrmCharacterRom window(nullptr, &scratch.choice);
        window.resize(window.minimumSize());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.grdRom->ChartModel()->Scale(), RomChartView::kMinScale);
        QVERIFY(window.grdRom->horizontalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(RomChartSizeTest)
#include "test_rom_chart_size.moc"

// Where the modeless windows first open: beside the main window, on the screen.
#include <QtTest>

#include "BesideOwner.h"

class BesideOwnerTest : public QObject {
    Q_OBJECT
private slots:
    void placesBesideTheOwnerOnTheScreen_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("room on the right")
            << screen << QRect(100, 100, 451, 470) << QSize(500, 600) << QPoint(551, 100);
        QTest::newRow("just fits on the right")
            << screen << QRect(329, 100, 451, 470) << QSize(500, 600) << QPoint(780, 100);
        QTest::newRow("one pixel short on the right: on the left")
            << screen << QRect(700, 100, 451, 470) << QSize(500, 600) << QPoint(200, 100);
        QTest::newRow("room on neither side: at the right edge, over the owner")
            << screen << QRect(300, 100, 451, 470) << QSize(600, 600) << QPoint(680, 100);
        QTest::newRow("owner low on the screen: moved up")
            << screen << QRect(100, 700, 451, 470) << QSize(500, 600) << QPoint(551, 424);
        QTest::newRow("owner above the screen's top: moved down")
            << screen << QRect(100, -50, 451, 470) << QSize(500, 600) << QPoint(551, 0);
        QTest::newRow("larger than the screen: its top-left corner")
            << screen << QRect(100, 100, 451, 470) << QSize(1400, 1100) << QPoint(0, 0);
        const QRect second(1280, 30, 1920, 1050);  // a second screen, a panel along its top
        QTest::newRow("second screen, right")
            << second << QRect(1300, 40, 451, 470) << QSize(500, 600) << QPoint(1751, 40);
        QTest::newRow("second screen, left")
            << second << QRect(2600, 10, 451, 470) << QSize(500, 600) << QPoint(2100, 30);
    }
    void placesBesideTheOwnerOnTheScreen() {
        QFETCH(QRect, screen);
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QPoint, place);
        QCOMPARE(PlaceBeside(owner, size, screen), place);
    }
};

QTEST_GUILESS_MAIN(BesideOwnerTest)
#include "test_beside_owner.moc"

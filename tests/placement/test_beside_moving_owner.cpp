// Where a window and its owner stand when the window opens: beside each other whenever the
// screen is wide enough for both, the owner moved only when the window fits on neither side.
#include <QtTest>

#include "BesideOwner.h"

// Each data row feeds PlaceBesideMovingOwner a screen, an owner rectangle and a window size, and
// gives the two positions it should return. The test compares both exactly, then rebuilds the
// rectangles to check containment and overlap without relying on the expected numbers. An empty
// optional means that the owner keeps its place, so the type must be known to Qt's meta-type
// system to serve as a column.
Q_DECLARE_METATYPE(std::optional<QPoint>)

class BesideMovingOwnerTest : public QObject {
    Q_OBJECT
private slots:
    void placesThePairSideBySide_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("window");
        QTest::addColumn<std::optional<QPoint>>("ownerMovedTo");
        const QRect laptop(0, 0, 1366, 768);
        const QSize main(451, 449), set(730, 549);
        const std::optional<QPoint> stays;
        // The owner ends at 20 + 451 = 471, and 471 + 730 = 1201 still fits in 1366.
        QTest::newRow("owner at the left: it stays, the window on its right")
            << laptop << QRect(QPoint(20, 40), main) << set << QPoint(471, 40) << stays;
        QTest::newRow("owner at the right: it stays, the window on its left")
            << laptop << QRect(QPoint(900, 40), main) << set << QPoint(170, 40) << stays;
        // Neither side has 730 free: 457 on the left, 458 on the right. The window goes to the
        // right edge, 1366 - 730 = 636, and the owner to 636 - 451 = 185.
        QTest::newRow("owner centred: it moves left, the window on its right")
            << laptop << QRect(QPoint(457, 159), main) << set << QPoint(636, 159)
            << std::optional<QPoint>(QPoint(185, 159));
        QTest::newRow("owner right of centre: it moves right, the window on its left")
            << laptop << QRect(QPoint(600, 100), main) << set << QPoint(0, 100)
            << std::optional<QPoint>(QPoint(730, 100));
        // The widths add up to 1181, more than 1024, so an overlap is accepted and the window
        // starts at 1024 - 730 = 294.
        QTest::newRow("no room for both: the owner stays, the window at the right edge")
            << QRect(0, 0, 1024, 768) << QRect(QPoint(300, 100), main) << set << QPoint(294, 100)
            << stays;
        QTest::newRow("a panel on the left: the pair stays right of it")
            << QRect(48, 0, 1318, 768) << QRect(QPoint(457, 159), main) << set << QPoint(636, 159)
            << std::optional<QPoint>(QPoint(185, 159));
        // 451 + 730 is exactly 1181, so the pair fills the width without a gap.
        QTest::newRow("just room for both")
            << QRect(0, 0, 1181, 768) << QRect(QPoint(300, 0), main) << set << QPoint(451, 0)
            << std::optional<QPoint>(QPoint(0, 0));
    }
    void placesThePairSideBySide() {
        QFETCH(QRect, screen);
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QPoint, window);
        QFETCH(std::optional<QPoint>, ownerMovedTo);
        const PairPlacement place = PlaceBesideMovingOwner(owner, size, screen);
        QCOMPARE(place.window, window);
        QCOMPARE(place.owner, ownerMovedTo);
        const QRect placedOwner(place.owner.value_or(owner.topLeft()), owner.size());
        const QRect placedWindow(place.window, size);
        QVERIFY(screen.contains(placedWindow));
        // When the pair is too wide, only the window has to be inside the screen. Edges that
        // merely touch do not count as intersecting.
        if (owner.width() + size.width() <= screen.width()) {
            QVERIFY(!placedOwner.intersects(placedWindow));
            QVERIFY(screen.contains(placedOwner));
        }
    }
};

QTEST_GUILESS_MAIN(BesideMovingOwnerTest)
#include "test_beside_moving_owner.moc"

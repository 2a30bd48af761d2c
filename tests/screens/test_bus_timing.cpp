// The time a frame's bytes take on each bus, and which frames cannot be sent within their
// duration: the table the tool prints and the window shows.
#include <QtTest>

#include "AnimationClock.h"
#include "BusTiming.h"
#include "PatternArt.h"
#include "TimingReport.h"

namespace {

// Checks the core's bus timing against fixed figures. Project builds a one-screen project of two
// frames with equal durations; its glyph spin has two pictures, so a frame whose text stays the
// same can still cost writes. The timing tests plan such a project with PlanScreens, hand project
// and plan together to ScreenTiming or TimingReport, and compare bytes, milliseconds and notes.
// Two tests need no project: one puts the buses in order by time per byte, the other asks FrameAt
// which frame a clock has reached.
core::ScreenProject Project(core::DisplaySize size, const QStringList& frame0,
                            const QStringList& frame1, int duration) {
    core::ScreenProject p;
    p.display.size = size;
    p.glyphs = {{"spin", std::nullopt, Art({"#"}), {Art({".#"})}}};
    core::Screen s;
    s.name = "anim";
    for (const QString& line : frame0) s.lines.push_back(line.toStdString());
    s.duration = duration;
    core::ScreenFrame next{duration, {}};
    for (const QString& line : frame1) next.lines.push_back(line.toStdString());
    s.moreFrames.push_back(next);
    p.screens.push_back(s);
    return p;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot it is named after.
class TestBusTiming : public QObject {
    Q_OBJECT

private slots:
    // Frame 1 of each project: its bytes, its time on every bus (milliseconds as printed,
    // "!" when over its duration) and the notes of the buses it is too slow for.
    void framesOnEachBus_data() {
        QTest::addColumn<core::DisplaySize>("size");
        QTest::addColumn<QStringList>("frame0");
        QTest::addColumn<QStringList>("frame1");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("bytes");
        // One entry a bus, in the order of core::kLcdBuses. The whole list is compared, so a bus
        // added there needs an entry in every row.
        QTest::addColumn<QStringList>(
            "times");  // 4bit 8bit i2c-100k i2c-400k micropython controller
        QTest::addColumn<QStringList>("reaches");
        const core::DisplaySize s16{16, 2}, s40{40, 2};
        const QString a40(40, 'a'), b40(40, 'b');
        QTest::newRow("nothing changes, 1 ms")
            << s16 << QStringList{"x"} << QStringList{"x"} << 1 << 0
            << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"} << QStringList{};
        // Two bytes: the cell's address and its character. At the controller's 37 microseconds a
        // byte that is 0.074 ms, printed as 0.07.
        QTest::newRow("one cell, 10 ms")
            << s16 << QStringList{"x"} << QStringList{"y"} << 10 << 2
            << QStringList{"0.62", "0.38", "2.82", "1.02", "0.72", "0.07"} << QStringList{};
        // The text is equal in both frames, but spin turns to its second picture and its 8 rows
        // are sent again. The 10 bytes fit in 2 ms on 8bit (1.89) and not on 4bit (3.10). Rates
        // are cut, not rounded: 1000 / 3.60 is 277.7 and reads 277.
        QTest::newRow("a glyph redefined, 2 ms")
            << s16 << QStringList{"{spin}"} << QStringList{"{spin}"} << 2 << 10
            << QStringList{"3.10!", "1.89", "14.12!", "5.12!", "3.60!", "0.37"}
            << QStringList{"4bit 322", "i2c-100k 70.8", "i2c-400k 195", "micropython 277"};
        // All 80 cells change, and 2 more bytes make 82. A 24th of a second is 41.67 ms, held as
        // the whole number 41, so i2c-400k misses it by less than 1 ms.
        QTest::newRow("a whole 40 x 2 display at 24 frames a second")
            << s40 << QStringList{a40, a40} << QStringList{b40, b40} << 41 << 82
            << QStringList{"25.41", "15.50", "115.76!", "41.96!", "29.52", "3.03"}
            << QStringList{"i2c-100k 8.6", "i2c-400k 23.8"};
    }
    void framesOnEachBus() {
        // QFETCH looks a column up by name and type, so these variables must match the addColumn
        // calls above.
        QFETCH(core::DisplaySize, size);
        QFETCH(QStringList, frame0);
        QFETCH(QStringList, frame1);
        QFETCH(int, duration);
        QFETCH(int, bytes);
        QFETCH(QStringList, times);
        QFETCH(QStringList, reaches);
        const core::ScreenProject p = Project(size, frame0, frame1, duration);
        const core::ScreenPlan plan = core::PlanScreens(p);
        QVERIFY(plan.problems.empty());
        const core::FrameTiming t = core::ScreenTiming(p, plan, 0).at(1);
        QCOMPARE(t.writes.Bytes(), bytes);
        QStringList shown, slow;
        for (std::size_t b = 0; b < std::size(core::kLcdBuses); ++b) {
            const double us = t.microseconds[b];
            // The time is bytes times a fixed cost per byte with nothing added, so a frame of 0
            // bytes takes 0 ms and fits even a duration of 1 ms.
            QCOMPARE(us, core::ByteMicroseconds(core::kLcdBuses[b]) * bytes);
            // The first argument is in microseconds, the duration in milliseconds.
            const bool fits = core::FitsInDuration(us, duration);
            shown << QString::fromStdString(core::MillisecondsText(us)) + (fits ? "" : "!");
            if (!fits)
                slow << QString(core::BusTag(core::kLcdBuses[b])) + " " +
                            QString::fromStdString(core::ReachableRate(us));
        }
        QCOMPARE(shown, times);
        QCOMPARE(slow, reaches);
    }

    // The controller is the limit of every library; LiquidCrystal's waits make 4 bits slower
    // than 8, and I2C slower still, the more so at 100 kHz.
    void busesInOrderOfSpeed() {
        using core::ByteMicroseconds;
        using core::LcdBus;
        QVERIFY(ByteMicroseconds(LcdBus::Controller) < ByteMicroseconds(LcdBus::Parallel8Bit));
        QVERIFY(ByteMicroseconds(LcdBus::Parallel8Bit) < ByteMicroseconds(LcdBus::Parallel4Bit));
        QVERIFY(ByteMicroseconds(LcdBus::Parallel4Bit) < ByteMicroseconds(LcdBus::I2c400k));
        QVERIFY(ByteMicroseconds(LcdBus::I2c400k) < ByteMicroseconds(LcdBus::I2c100k));
        // The chain above leaves out the micropython bus; this loop holds it, too, to the
        // controller's 37 microseconds a byte.
        for (LcdBus bus : core::kLcdBuses) QVERIFY(ByteMicroseconds(bus) >= 37);
    }

    // The player's clock: the frame at a time after frame 0 began, and how long it stays;
    // the frames loop.
    void frameAtATime_data() {
        QTest::addColumn<QList<int>>("durations");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("remaining");
        // One loop is 175 ms, with frames beginning at 0, 100 and 150. At 160 the last frame has
        // run for 10 of its 25 ms, which leaves 15.
        const QList<int> d{100, 50, 25};
        QTest::newRow("start") << d << 0 << 0 << 100;
        QTest::newRow("just before frame 1") << d << 99 << 0 << 1;
        QTest::newRow("frame 1 begins") << d << 100 << 1 << 50;
        QTest::newRow("in the last frame") << d << 160 << 2 << 15;
        QTest::newRow("the loop begins again") << d << 175 << 0 << 100;
        // The 1000 whole loops drop out and leave 120 ms: 20 into frame 1, with 30 of its 50 to
        // go.
        QTest::newRow("many loops later") << d << 175 * 1000 + 120 << 1 << 30;
        // A negative time counts as 0. Wrapped round the loop it would be 170 and land in frame 2.
        QTest::newRow("a clock before the start") << d << -5 << 0 << 100;
        // The -1 is this table's own mark for a frame that does not end; the test then asks only
        // for a very large remaining time.
        QTest::newRow("one frame stays") << QList<int>{40} << 1000 << 0 << -1;
    }
    void frameAtATime() {
        QFETCH(QList<int>, durations);
        QFETCH(int, elapsed);
        QFETCH(int, frame);
        QFETCH(int, remaining);
        const core::FrameAtTime at =
            core::FrameAt(std::vector<int>(durations.begin(), durations.end()), elapsed);
        QCOMPARE(at.frame, frame);
        if (remaining >= 0)
            QCOMPARE(at.remaining, (long long)remaining);
        else
            QVERIFY(at.remaining > 1000000000LL);
    }

    // The window's list for one bus.
    void busTimingLines() {
        const core::ScreenProject p = Project({16, 2}, {"{spin}"}, {"{spin}x"}, 5);
        const auto frames = core::ScreenTiming(p, core::PlanScreens(p), 0);
        // The outer parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(core::BusTimingLines(frames, core::LcdBus::Parallel8Bit),
                 (std::vector<std::string>{"frame 0: 5 ms, 11 bytes, 2.08 ms",
                                           "frame 1: 5 ms, 11 bytes, 2.08 ms"}));
        QCOMPARE(core::BusTimingLines(frames, core::LcdBus::I2c100k).back(),
                 std::string("frame 1: 5 ms, 11 bytes, 15.53 ms; too slow: the bus reaches "
                             "64.3 frames a second"));
    }

    // The tool's table: a row a frame, a "!" where a bus is too slow, a note for each.
    void timingReport() {
        const core::ScreenProject p = Project({16, 2}, {"{spin}"}, {"{spin}x"}, 5);
        const core::ScreenPlan plan = core::PlanScreens(p);
        const QString report = QString::fromStdString(core::TimingReport(p, plan));
        QCOMPARE(report.split('\n').first(), QString("screen \"anim\": 2 frames, 10 ms a loop"));
        // Frame 1 redefines spin and adds an x: 2 address commands, 8 glyph rows and 1 character.
        QVERIFY2(report.contains("\n  1      5      11 (2 + 8 + 1)"), qPrintable(report));
        QVERIFY2(report.contains("  frame 1 takes 15.53 ms of its 5 on I2C backpack (PCF8574), "
                                 "100 kHz: that bus reaches 64.3 frames a second\n"),
                 qPrintable(report));
        // Replacing the whole screen drops its second frame. The project still holds spin with two
        // pictures, but no screen uses it, so nothing is animated. The changed project needs a
        // plan of its own.
        core::ScreenProject still = p;
        still.screens[0] = {"still", {"x"}, {}};
        QCOMPARE(core::TimingReport(still, core::PlanScreens(still)),
                 std::string("no screen has frames\n"));
    }
};

QTEST_APPLESS_MAIN(TestBusTiming)
#include "test_bus_timing.moc"

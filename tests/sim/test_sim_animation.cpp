// The Arduino export of an animation, run as firmware on the controller model: after
// NAME_show, NAME_play called from a loop sends every frame in order, each when its time
// comes (millis()), sending what the frame model counts and showing what `celvora render
// --frame` draws; the time from the first to the last byte of each frame is what the bus
// timing model says, within 10 %; a screen shown after it shows as rendered.
#include <QImage>
#include <QTemporaryDir>

#include "AnimationFixture.h"
#include "BusTiming.h"
#include "CliFixture.h"
#include "DisplayPicture.h"
#include "ScreenFile.h"
#include "ScreenFrames.h"
#include "SimHarness.h"

using namespace clitest;

// QTest's columns and QFETCH carry these types in a QVariant, which needs them declared as
// metatypes, outside any namespace.
Q_DECLARE_METATYPE(core::ScreenProject)
Q_DECLARE_METATYPE(simtest::Bus)

namespace {

// Used for the rendered file and for the picture drawn from a snapshot, which must have the same
// size to compare equal.
constexpr int kScale = 2;
// The 16 MHz the runner sets for the AVR; snapshots carry cycle numbers, which this turns into
// time.
constexpr double kCyclesPerUs = 16;

}  // namespace

// Each case writes a project file, exports it as a sketch, builds that with a small main sketch
// and runs it in the simulator. The snapshots are then held against what core computes for the
// same project, and against pictures of it.
class TestSimAnimation : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Counted up before use, so each case works in a folder of its own and no files of an earlier
    // one get into its build.
    int folders_ = 0;

private slots:
    // A failure here makes QTest skip the test functions, which would have nowhere to write.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The columns screen and after are indexes into the project's screens: the animation to play,
    // and the screen shown once it has played. In the last row both are 0, so the animation's own
    // first frame has to come back.
    void playsEveryFrameInTime_data() {
        QTest::addColumn<core::ScreenProject>("project");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("after");
        QTest::addColumn<simtest::Bus>("bus");
        const auto device = animationtest::Device16x2();
        QTest::newRow("16 x 2, 4-bit") << device << 0 << 1 << simtest::Bus::FourBit;
        QTest::newRow("16 x 2, 8-bit") << device << 0 << 1 << simtest::Bus::EightBit;
        QTest::newRow("16 x 2, text alone, 4-bit") << device << 2 << 0 << simtest::Bus::FourBit;
        QTest::newRow("16 x 1, 5 x 10, 8-bit")
            << animationtest::Tall16x1() << 0 << 0 << simtest::Bus::EightBit;
    }
    // Plays one animation past its end. The sketch marks checkpoint 0 after the first show, one
    // checkpoint for each frame sent and one after the final screen; the loop below then checks
    // the frames one at a time.
    void playsEveryFrameInTime() {
        QFETCH(core::ScreenProject, project);
        QFETCH(int, screen);
        QFETCH(int, after);
        QFETCH(simtest::Bus, bus);
        QSKIP_UNLESS_SIMULATOR();
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        // The file is encoded from the same project object that the expected values come from, so
        // firmware and expectations cannot start from different data.
        QVERIFY(WriteBytes(folder + "/dev.lcdscreens",
                           QByteArray::fromStdString(core::EncodeScreenFile(project))));
        const Run exported =
            Celvora({"export", "dev.lcdscreens", "-f", "arduino", "--name", "dev", "-o", "dev.ino"},
                    folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));

        const core::Screen& s = project.screens[screen];
        const int count = core::FrameCount(s);
        // With 4 frames this makes 6 checkpoints, showing frames 1, 2, 3, 0, 1, 2: the step from
        // the last frame back to the first is tested, and the one after it.
        const int frames = count + 2;  // past the loop's end
        const core::DisplaySize size = project.display.size;
        const bool tall = project.display.mode == FontMode::Font5x10;
        // The simulator is given a size and a bus but no pins, so these lists must agree with the
        // runner's default pins for each bus.
        const QByteArray pins =
            bus == simtest::Bus::EightBit ? "12, 11, 2, 3, 4, 5, 6, 7, 8, 9" : "12, 11, 5, 4, 3, 2";
        // All the work is done in setup. dev_play is called over and over, and a checkpoint is
        // marked when it returns true, so shown counts the frames sent and not the calls. A
        // checkpoint number is one byte, so frames + 1 must not pass 255.
        const QByteArray sketch =
            "#include <LiquidCrystal.h>\n#include <celvora_sim.h>\n"
            "LiquidCrystal lcd(" +
            pins + ");\n#include \"dev.ino\"\nvoid setup() {\n    lcd.begin(" +
            QByteArray::number(size.columns) + ", " + QByteArray::number(size.rows) +
            (tall ? ", LCD_5x10DOTS" : "") + ");\n    dev_show(" + QByteArray::number(screen) +
            ");\n    celvora_sim_checkpoint(0);\n"
            "    for (uint8_t shown = 0; shown < " +
            QByteArray::number(frames) +
            ";)\n        if (dev_play()) celvora_sim_checkpoint(++shown);\n    dev_show(" +
            QByteArray::number(after) + ");\n    celvora_sim_checkpoint(" +
            QByteArray::number(frames + 1) + ");\n    celvora_sim_end();\n}\nvoid loop() {}\n";
        QVERIFY(WriteBytes(folder + "/sketch.cpp", sketch));
        const simtest::Build build =
            simtest::BuildSketch(folder, {"sketch.cpp"}, {"LiquidCrystal"});
        QVERIFY2(build.ok, qPrintable(build.log));
        const simtest::Result result = simtest::RunFirmware(build.elf, {size, bus});
        QVERIFY2(result.ok, qPrintable(result.error));
        // Checkpoint 0, one for each frame, and the one after the last dev_show.
        QCOMPARE(int(result.snapshots.size()), frames + 2);

        // Draws with the command line tool. r.png is written anew by each call and loaded at once.
        // A failed render gives a null image, which equals no real picture, so the comparison that
        // uses it fails.
        const auto rendered = [&](const QStringList& what) {
            const Run r = Celvora(QStringList{"render", "dev.lcdscreens", "--scale",
                                              QString::number(kScale), "-o", "r.png"} +
                                      what,
                                  folder);
            return r.exitCode == 0 ? QImage(folder + "/r.png").convertToFormat(QImage::Format_RGB32)
                                   : QImage();
        };
        // Brought to the same pixel format as the rendered image, because QImage's comparison also
        // fails when the formats differ.
        const auto shown = [&](const simtest::Snapshot& snapshot) {
            return simtest::Picture(snapshot, project.display.rom, project.display.backlight,
                                    kScale)
                .convertToFormat(QImage::Format_RGB32);
        };
        const core::ScreenPlan plan = core::PlanScreens(project);
        const core::LcdBus model =
            bus == simtest::Bus::EightBit ? core::LcdBus::Parallel8Bit : core::LcdBus::Parallel4Bit;
        // dev_show must already have put up the animation's first frame, as render draws the
        // screen without --frame.
        QVERIFY(shown(result.snapshots[0]) == rendered({"--screen", QString::number(screen)}));
        const std::uint64_t start = result.snapshots[0].cycle;  // frame 0 shows from here
        double due = 0;                                         // milliseconds after it
        double worst = 0;                                       // the model's largest miss
        for (int i = 1; i <= frames; ++i) {
            const simtest::Snapshot& snap = result.snapshots[i];
            const int k = i % count;
            // Adds the time of the frame before k, which has to pass before k is due. Adding count
            // keeps the index from going negative: for k = 0 it is count - 1, the last frame. The
            // sum runs on from checkpoint 0, so a small delay repeated in each frame adds up and
            // shows.
            due += core::FrameDuration(s, (k + count - 1) % count);
            const QString where = QString("frame %1 (checkpoint %2)").arg(k).arg(i);
            // What sending frame k should cost, given that the frame before it is on the display.
            // The runner resets its counts at each checkpoint, so the snapshot's numbers are for
            // this frame alone.
            const core::FrameWrites w = core::FrameChanges(project, plan, screen, k);
            QVERIFY2(snap.bytes == w.Bytes() && snap.cgramWrites == w.CgramBytes(),
                     qPrintable(where + QString(": %1 bytes (%2 CGRAM), not %3 (%4)")
                                            .arg(snap.bytes)
                                            .arg(snap.cgramWrites)
                                            .arg(w.Bytes())
                                            .arg(w.CgramBytes())));
            QCOMPARE(snap.tooSoon, 0);
            QVERIFY2(!snap.inCgram, qPrintable(where + ": the address counter is left in CGRAM"));
            QVERIFY2(shown(snap) == rendered({"--screen", QString::number(screen), "--frame",
                                              QString::number(k)}),
                     qPrintable(where + ": the display differs from celvora render --frame"));
            // Sent when due by millis(), which steps by 1 or 2 every 1.024 ms: the frame's
            // start and the clock's reading at NAME_show's end are each that coarse.
            const double began = (snap.firstWrite - start) / kCyclesPerUs / 1000;
            // In cycles, 16000 make a millisecond: a first write 3200000 cycles after the start
            // began at 200 ms.
            QVERIFY2(
                std::abs(began - due) <= 1.5,
                qPrintable(where + QString(": began at %1 ms, due at %2").arg(began).arg(due)));
            // From the first enable pulse of the frame to its last.
            if (w.Bytes() < 2) continue;
            // The stamps are cycles of the first and last enable pulse since the checkpoint
            // before, so the wait for the frame's time is not in them. A frame of fewer than two
            // bytes has no span to measure and was passed over above.
            const double measured = (snap.lastWrite - snap.firstWrite) / kCyclesPerUs;
            const double expected = core::EnablePulseSpanMicroseconds(w.Bytes(), model);
            // Kept for the message after the loop. The limit is relative: a span of 2000 us in the
            // model may measure 1800 to 2200.
            worst = std::max(worst, std::abs(measured - expected) / expected);
            QVERIFY2(
                std::abs(measured - expected) <= 0.1 * expected,
                qPrintable(
                    where +
                    QString(": %1 us measured, %2 us in the model").arg(measured).arg(expected)));
        }
        qInfo("the timing model is within %.1f %% of every frame", worst * 100);
        // The last snapshot comes after dev_show(after). It would differ if characters or CGRAM
        // patterns of the animation were left where the new screen needs its own.
        QVERIFY2(shown(result.snapshots.back()) == rendered({"--screen", QString::number(after)}),
                 "the screen shown after the animation differs from celvora render --screen");
    }

    // Behind a PCF8574 backpack, driven as LiquidCrystal_I2C drives it (each half byte
    // written three times: the data, with E high, with E low): the same frames in order,
    // and six bus writes a byte, as the I2C timing counts them. (simavr's TWI takes the same
    // time for a byte at any clock, so the cycles say nothing of the bus's speed.)
    void backpackTakesSixWritesAByte() {
        QSKIP_UNLESS_SIMULATOR();
        const core::ScreenProject project = animationtest::Device16x2();
        const QString folder = dir_.filePath(QString::number(++folders_));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(WriteBytes(folder + "/dev.lcdscreens",
                           QByteArray::fromStdString(core::EncodeScreenFile(project))));
        const Run exported =
            Celvora({"export", "dev.lcdscreens", "-f", "arduino", "--name", "dev", "-o", "dev.ino"},
                    folder);
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        // The sketch below is a fixed text with its own 7 in the loop, so the two must be changed
        // together.
        const int frames = 7;
        // The class offers the calls the export makes, but sends each half byte as three bus
        // writes, with 0x08 added to keep the backlight on. Writing 0x41 as a character sends
        // 0x49, 0x4D, 0x49 for the upper half and 0x19, 0x1D, 0x19 for the lower. The half bytes
        // sent while starting up come before checkpoint 0, so they do not enter the counts checked
        // below.
        const QByteArray sketch = R"(#include <Wire.h>
#include <celvora_sim.h>
// LiquidCrystal_I2C's way with a PCF8574 backpack at 0x27: P0 RS, P2 E, P3 backlight,
// P4 to P7 the data lines.
class BackpackLcd {
public:
    void begin(uint8_t, uint8_t) {
        Wire.begin();
        delay(50);
        expanderWrite(0);
        for (uint8_t i = 0; i < 3; ++i) {
            write4bits(0x30);
            delayMicroseconds(4500);
        }
        write4bits(0x20);
        command(0x28);
        command(0x0C);
        command(0x01);
        delayMicroseconds(2000);
        command(0x06);
    }
    void setCursor(uint8_t column, uint8_t row) { command(0x80 | (column + (row ? 0x40 : 0))); }
    void command(uint8_t value) { send(value, 0); }
    size_t write(uint8_t value) { send(value, 1); return 1; }

private:
    void send(uint8_t value, uint8_t rs) {
        write4bits((value & 0xF0) | rs);
        write4bits(((value << 4) & 0xF0) | rs);
    }
    void write4bits(uint8_t value) {
        expanderWrite(value);
        expanderWrite(value | 0x04);
        delayMicroseconds(1);
        expanderWrite(value & ~0x04);
        delayMicroseconds(50);
    }
    void expanderWrite(uint8_t data) {
        Wire.beginTransmission(0x27);
        Wire.write(data | 0x08);
        Wire.endTransmission();
    }
};
BackpackLcd lcd;
#include "dev.ino"
void setup() {
    lcd.begin(16, 2);
    dev_show(DEV_BUSY);
    celvora_sim_checkpoint(0);
    for (uint8_t shown = 0; shown < 7;)
        if (dev_play()) celvora_sim_checkpoint(++shown);
    celvora_sim_end();
}
void loop() {}
)";
        QVERIFY(WriteBytes(folder + "/sketch.cpp", sketch));
        const simtest::Build build = simtest::BuildSketch(folder, {"sketch.cpp"}, {"Wire"});
        QVERIFY2(build.ok, qPrintable(build.log));
        const simtest::Result result =
            simtest::RunFirmware(build.elf, {project.display.size, simtest::Bus::I2c});
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(int(result.snapshots.size()), frames + 1);
        const core::ScreenPlan plan = core::PlanScreens(project);
        for (int i = 1; i <= frames; ++i) {
            const simtest::Snapshot& snap = result.snapshots[i];
            // The sketch names its screen DEV_BUSY, while the checks use index 0; both must mean
            // the same screen.
            const int k = i % core::FrameCount(project.screens[0]);
            const core::FrameWrites w = core::FrameChanges(project, plan, 0, k);
            QCOMPARE(snap.bytes, w.Bytes());
            // A frame of 10 display bytes must take 60 bus bytes. Each transmission carries one
            // data byte, and the address byte before it is not part of the count.
            QCOMPARE(snap.i2cBytes, 6 * w.Bytes());
            // Compared with a picture drawn in this process from the planned codes and CGRAM, not
            // with a file from the command line tool, so no format conversion is needed.
            QCOMPARE(simtest::Picture(snap, project.display.rom, project.display.backlight, 1),
                     core::RenderDisplay(core::FrameCodes(plan, 0, k),
                                         core::FrameCgram(project, plan, 0, k), project.display.rom,
                                         project.display.backlight, 1));
        }
    }
};

// Makes a QCoreApplication without a window system. The .moc file is included after it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSimAnimation)
#include "test_sim_animation.moc"

#pragma once
// Runs generated code on a model of the controller, for tests: builds an Arduino sketch
// for the Uno (ATmega328P) against this build tree's Arduino core and the library
// stand-ins of tests/sim/avr, runs it in simavr with the display wired as asked
// (celvora-sim), reads back the controller's state at each checkpoint the sketch marks
// (celvora_sim_checkpoint(n) of celvora_sim.h), and draws that state with the program's own
// display picture routine, to compare with `celvora render` pixel for pixel.
//
//     QSKIP_UNLESS_SIMULATOR();
//     const simtest::Build b = simtest::BuildSketch(folder, {"sketch.cpp"}, {"LiquidCrystal"});
//     const simtest::Result r = simtest::RunFirmware(b.elf, {{16, 2}});
//     QCOMPARE(simtest::Picture(r.snapshots.back(), RomCode::A00), expected);
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "CharacterRom.h"
#include "CharacterSet.h"
#include "DisplayPicture.h"
#include "DisplayText.h"

namespace simtest {

// Why sketches cannot be built here (avr-gcc or the Arduino core missing), or empty.
QString FirmwareUnavailable();
// Why they cannot be run here (that, or simavr missing when the tree was configured).
QString SimulatorUnavailable();

#define QSKIP_UNLESS_FIRMWARE()                                                 \
    do {                                                                        \
        if (const QString why = simtest::FirmwareUnavailable(); !why.isEmpty()) \
            QSKIP(qPrintable(why));                                             \
    } while (false)
#define QSKIP_UNLESS_SIMULATOR()                                                 \
    do {                                                                         \
        if (const QString why = simtest::SimulatorUnavailable(); !why.isEmpty()) \
            QSKIP(qPrintable(why));                                              \
    } while (false)

// The Arduino IDE's compiler flags for the Uno (with the include folders of the core, the
// Wire library and tests/sim/avr), as this tree's archives were built with.
QStringList SketchFlags();

// This tree's archive lib<name>.a ("arduino-core", "arduino-wire", or a stand-in's name).
QString ArduinoArchive(const QString& name);
// The folder of a stand-in library of tests/sim/avr ("LiquidCrystal"), to compile with.
QString StandInFolder(const QString& name);

struct Build {
    bool ok = false;
    QString elf;  // folder/sketch.elf
    QString log;  // the compiler's messages
};
// Compiles sources (files in folder, C++ as the IDE compiles a sketch: Arduino.h included
// first; with -Wall -Wextra -Werror)
// and links them with the stand-in libraries named (folders of tests/sim/avr, such as
// "LiquidCrystal"; "Wire" is the core's Wire library) and the core.
Build BuildSketch(const QString& folder, const QStringList& sources,
                  const QStringList& libraries = {});

enum class Bus { FourBit, EightBit, I2c };

struct RunOptions {
    RunOptions() = default;
    RunOptions(core::DisplaySize size, Bus bus = Bus::FourBit, int address = 0x27)
        : size(size), bus(bus), address(address) {}
    core::DisplaySize size = core::kDefaultDisplaySize;
    Bus bus = Bus::FourBit;
    int address = 0x27;  // of the backpack on the I2C bus
    QString pins;        // "rs=12,e=11,d4=5,...": the runner's defaults when empty
    int maxMs = 20000;   // simulated milliseconds before the run counts as hung
};

// The controller's state at one checkpoint (the runner's JSON line).
struct Snapshot {
    int mark = 0;
    std::uint64_t cycle = 0;
    core::DisplaySize size;
    bool eightBit = false, twoLines = false, font5x10 = false;
    bool displayOn = false, cursor = false, blink = false;
    bool increment = true, entryShift = false;
    int shift = 0;
    bool inCgram = false;
    int address = 0;
    std::vector<core::DisplayLine> lines;  // the codes each display line shows
    QByteArray ddram;                      // 80 bytes, as the chip keeps them
    QByteArray cgram;                      // 64 bytes
    int bytes = 0;                         // instruction and data bytes since the last checkpoint
    int cgramWrites = 0;                   // of them, data bytes written to CGRAM
    int tooSoon = 0;                       // bytes begun while the controller was still busy
    std::uint64_t firstWrite = 0, lastWrite = 0;  // cycles (16 per microsecond)
    int i2cBytes = -1;                            // bytes the backpack took; -1 without one
    bool backlight = false;                       // the backpack's P3
    bool partAgrees = false;  // simavr's own HD44780 part holds the same first line
};

struct Result {
    bool ok = false;
    QString error;  // the runner's messages when it failed
    std::vector<Snapshot> snapshots;
};
Result RunFirmware(const QString& elf, const RunOptions& options = {});
// The snapshots of a run, one JSON line each (celvora-sim's, or the Python controller
// model's of tests/sim/python); ok false and error set at a line that is not one.
Result ReadSnapshots(const QString& lines);

// Programs on the host drive the same controller model: C through host/hostlcd.h (an
// 8-bit bus), Python through host/lcd_api_model.py (lcd_api's LcdApi on a 4-bit bus). Each
// writes the enable pulses it sends and its checkpoints, one a line; RunOnHost feeds
// them to celvora-hostlcd and reads the snapshots back.
//
//     gcc -I simtest::HostFolder() main.c -o main; ./main > pulses
//     const simtest::Result r = simtest::RunOnHost(pulses, {20, 4});
QString HostFolder();
Result RunOnHost(const QByteArray& pulses, core::DisplaySize size);

// The controller's CGRAM as a character set, read in the font it shows (5 x 10 slot k at
// CGRAM address 16k, rows 0 to 10; 5 x 8 slot k at 8k, rows 0 to 7).
TCharacterSet CgramSet(const Snapshot& snapshot);
// The bytes of CGRAM slot (0 to 7) in mode: 8, or 11 in 5 x 10 mode (slots 0 to 3).
QByteArray CgramSlot(const Snapshot& snapshot, int slot, FontMode mode);
// The display as the controller shows it (blank while it is switched off), drawn by
// core::RenderDisplay with the CGRAM as the set.
QImage Picture(const Snapshot& snapshot, RomCode rom,
               core::Backlight backlight = core::Backlight::Green, int scale = 4);

}  // namespace simtest

#include "BusTiming.h"

#include <cmath>
#include <cstdio>

namespace core {

namespace {

// The Uno at 16 MHz running the Arduino core, with the wirings of LiquidCrystal's examples
// (4-bit: RS 12, E 11, D4 to D7 on 5, 4, 3, 2; 8-bit: D0 to D7 on 2 to 9). digitalWrite looks
// its pin up in three program memory tables and writes the port with interrupts off; on a
// pin with a timer it first turns the timer's PWM off, which takes longer. delayMicroseconds
// spends about a microsecond on its call besides the wait. A byte's own calls (lcd.write, the
// library's loop over the data pins with its shifts, the exported code's table reads) take
// about 20 us. Cycle counts of the core's code run in simavr, divided by 16.
constexpr double kPinWriteUs = 4.8;
constexpr double kTimerPinWriteUs = 6.1;
constexpr double kShortDelayUs = 1.0;    // delayMicroseconds(1)
constexpr double kEnableWaitUs = 100.6;  // delayMicroseconds(100)
constexpr double kByteCallUs = 19.7;

// LiquidCrystal: each enable pulse writes E (pin 11, a timer's) three times around two
// delayMicroseconds(1) and waits 100 us; a byte writes RS (pin 12), then the data pins and a
// pulse, twice for 4 bits (pins 5 and 3 have timers) or once for 8 (pins 3, 5, 6 and 9 do).
constexpr double kPulseUs = 3 * kTimerPinWriteUs + 2 * kShortDelayUs + kEnableWaitUs;
constexpr double kHalfByteUs = 2 * kTimerPinWriteUs + 2 * kPinWriteUs + kPulseUs;
constexpr double kFourBitUs = kByteCallUs + kPinWriteUs + 2 * kHalfByteUs;
constexpr double kEightBitUs =
    kByteCallUs + kPinWriteUs + 4 * kTimerPinWriteUs + 4 * kPinWriteUs + kPulseUs;

// An I2C write of one byte to the backpack: start, address, data, each 9 bits with its
// acknowledge, and stop, about 20 clock periods; Wire's interrupt-driven transfer adds about
// 15 us. LiquidCrystal_I2C writes each half byte three times (the data, with E high, with E
// low) and waits 1 us and 50 us around the pulse.
constexpr double kWireOverheadUs = 15;
constexpr double I2cWriteUs(double kHz) {
    return 20 * 1000 / kHz + kWireOverheadUs;
}
constexpr double I2cByteUs(double kHz) {
    return 2 * (3 * I2cWriteUs(kHz) + kShortDelayUs + 50) + kByteCallUs;
}

// lcd_api's I2cLcd: four writeto calls a byte (half byte with E high, then low, twice), each
// one byte after the address at 400 kHz; the interpreter takes about 30 us a call on a
// 160 MHz ESP32 and 40 us more for the driver's method. Its gc.collect() after each byte is
// not counted: it depends on the heap.
constexpr double kMicroPythonCallUs = 30;
constexpr double kMicroPythonMethodUs = 40;
constexpr double kMicroPythonUs =
    4 * (20 * 1000 / 400.0 + kMicroPythonCallUs) + kMicroPythonMethodUs;

// The data sheet's execution time of a write or an address instruction at 270 kHz.
constexpr double kControllerUs = 37;

}  // namespace

const char* BusTag(LcdBus bus) {
    switch (bus) {
        case LcdBus::Parallel4Bit:
            return "4bit";
        case LcdBus::Parallel8Bit:
            return "8bit";
        case LcdBus::I2c100k:
            return "i2c-100k";
        case LcdBus::I2c400k:
            return "i2c-400k";
        case LcdBus::MicroPythonI2c:
            return "micropython";
        case LcdBus::Controller:
            break;
    }
    return "controller";
}

const char* BusTitle(LcdBus bus) {
    switch (bus) {
        case LcdBus::Parallel4Bit:
            return "Arduino LiquidCrystal, 4-bit";
        case LcdBus::Parallel8Bit:
            return "Arduino LiquidCrystal, 8-bit";
        case LcdBus::I2c100k:
            return "I2C backpack (PCF8574), 100 kHz";
        case LcdBus::I2c400k:
            return "I2C backpack (PCF8574), 400 kHz";
        case LcdBus::MicroPythonI2c:
            return "MicroPython lcd_api, I2C 400 kHz";
        case LcdBus::Controller:
            break;
    }
    return "The controller's own limit";
}

double ByteMicroseconds(LcdBus bus) {
    switch (bus) {
        case LcdBus::Parallel4Bit:
            return kFourBitUs;
        case LcdBus::Parallel8Bit:
            return kEightBitUs;
        case LcdBus::I2c100k:
            return I2cByteUs(100);
        case LcdBus::I2c400k:
            return I2cByteUs(400);
        case LcdBus::MicroPythonI2c:
            return kMicroPythonUs;
        case LcdBus::Controller:
            break;
    }
    return kControllerUs;
}

double FrameMicroseconds(const FrameWrites& writes, LcdBus bus) {
    return writes.Bytes() * ByteMicroseconds(bus);
}

double EnablePulseSpanMicroseconds(int bytes, LcdBus bus) {
    if (bytes < 1) return 0;
    return (bytes - 1) * ByteMicroseconds(bus) + (bus == LcdBus::Parallel4Bit ? kHalfByteUs : 0);
}

std::vector<FrameTiming> ScreenTiming(const ScreenProject& project, const ScreenPlan& plan,
                                      int screen) {
    std::vector<FrameTiming> frames;
    const Screen& s = project.screens.at(screen);
    for (int k = 0; k < FrameCount(s); ++k) {
        FrameTiming t{k, FrameDuration(s, k), FrameChanges(project, plan, screen, k), {}};
        for (LcdBus bus : kLcdBuses) t.microseconds.push_back(FrameMicroseconds(t.writes, bus));
        frames.push_back(std::move(t));
    }
    return frames;
}

bool FitsInDuration(double microseconds, int duration) {
    return microseconds <= duration * 1000.0;
}

std::string ReachableRate(double microseconds) {
    if (microseconds <= 0) return "any";
    char text[32];
    const double rate = 1e6 / microseconds;
    // Rounded down: the bus reaches no more than that.
    if (rate >= 100)
        std::snprintf(text, sizeof text, "%.0f", std::floor(rate));
    else
        std::snprintf(text, sizeof text, "%.1f", std::floor(rate * 10) / 10);
    return text;
}

}  // namespace core

#pragma once
// How long the code takes to send a frame's bytes (ScreenFrames.h) on each bus the export
// supports, from a model of each library's byte timing: the waits and pin or bus writes its
// code makes per byte, and the controller's own execution time from its data sheet. None
// of the bytes is a clear or home, so instructions and data cost the same.
#include <string>
#include <vector>

#include "ScreenFrames.h"

namespace core {

enum class LcdBus {
    Parallel4Bit,    // Arduino LiquidCrystal, 4 data lines
    Parallel8Bit,    // Arduino LiquidCrystal, 8 data lines
    I2c100k,         // Arduino LiquidCrystal_I2C on a PCF8574 backpack, 100 kHz
    I2c400k,         // the same at 400 kHz
    MicroPythonI2c,  // MicroPython lcd_api's I2cLcd on a PCF8574 backpack, 400 kHz
    Controller,      // the controller alone, waited on by its busy flag
};

inline constexpr LcdBus kLcdBuses[] = {LcdBus::Parallel4Bit,   LcdBus::Parallel8Bit,
                                       LcdBus::I2c100k,        LcdBus::I2c400k,
                                       LcdBus::MicroPythonI2c, LcdBus::Controller};

// "4bit", "8bit", "i2c-100k", "i2c-400k", "micropython", "controller", as options spell them.
const char* BusTag(LcdBus bus);
// "Arduino LiquidCrystal, 4-bit", ..., as the window and the tool's table title them.
const char* BusTitle(LcdBus bus);

// The time one instruction or data byte takes on bus, in microseconds.
double ByteMicroseconds(LcdBus bus);
// The time writes take on bus, in microseconds.
double FrameMicroseconds(const FrameWrites& writes, LcdBus bus);
// What a logic analyser on the enable line sees of bytes sent in a row on a parallel bus:
// the time from the first enable pulse of the first byte to the last pulse of the last (a
// byte's time for each byte after the first, and on 4 data lines the second half of one).
double EnablePulseSpanMicroseconds(int bytes, LcdBus bus);

struct FrameTiming {
    int frame = 0;
    int duration = 0;  // milliseconds
    FrameWrites writes;
    std::vector<double> microseconds;  // per bus of kLcdBuses
};

// Every frame of screen (one for a screen without frames, entered from itself: nothing).
std::vector<FrameTiming> ScreenTiming(const ScreenProject& project, const ScreenPlan& plan,
                                      int screen);

// Whether a frame taking microseconds to send fits in its duration (milliseconds).
bool FitsInDuration(double microseconds, int duration);
// The frames a second a frame that takes microseconds to send reaches, when it is the only
// kind: "12.5".
std::string ReachableRate(double microseconds);

}  // namespace core

#pragma once
// How the display is wired to the AVR: straight to its pins, as the LiquidCrystal library
// drives it (4 or 8 data lines; R/W tied low unless a pin is given for it), or behind a
// PCF8574 I2C backpack with the usual pin map (P0 = RS, P1 = R/W, P2 = E, P3 = backlight,
// P4..P7 = D4..D7). Either way the levels reach the controller model and, as a second
// opinion, simavr's own HD44780 part.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Hd44780Model.h"
#include "Pcf8574.h"

extern "C" {
#include "hd44780.h"
}

namespace sim {

enum class Bus { FourBit, EightBit, I2c };

// Arduino Uno pin numbers of the controller's lines: "rs", "rw", "e", "d0".."d7".
using PinMap = std::map<std::string, int>;
// The pins of the LiquidCrystal examples: 4-bit LiquidCrystal(12, 11, 5, 4, 3, 2), 8-bit
// LiquidCrystal(12, 11, 2, 3, 4, 5, 6, 7, 8, 9).
PinMap DefaultPins(Bus bus);
// The message for a map the bus cannot use (a line missing, a pin twice, a pin the Uno
// has not); nothing when it is sound.
std::optional<std::string> CheckPins(Bus bus, const PinMap& pins);

class Wiring {
public:
    Wiring(avr_t* avr, Bus bus, const PinMap& pins, std::uint8_t i2cAddress, int columns, int rows);
    ~Wiring();
    Wiring(const Wiring&) = delete;
    Wiring& operator=(const Wiring&) = delete;

    const Hd44780Model& Model() const { return model_; }
    const Pcf8574* Expander() const { return expander_.get(); }
    // Starts the counts of a checkpoint (bytes, CGRAM writes, cycle stamps, I2C bytes).
    void ResetCounters();
    bool Backlight() const;
    // Whether simavr's part holds what the model holds on the first line's 40 bytes of
    // DDRAM, the part of its memory that the part keeps apart from CGRAM.
    bool PartAgrees() const;

private:
    struct Line {
        Wiring* wiring;
        int signal;  // 0 rs, 1 rw, 2 e, 3..10 d0..d7
    };
    static void PinChanged(avr_irq_t* irq, std::uint32_t value, void* param);
    void Signal(int signal, bool level, std::uint64_t cycle);
    void ExpanderWrote(std::uint8_t port, std::uint64_t cycle);
    std::uint8_t ExpanderReads(std::uint8_t port);

    avr_t* avr_;
    Bus bus_;
    Hd44780Model model_;
    hd44780_t part_;
    std::unique_ptr<Pcf8574> expander_;
    Line lines_[11];
    bool level_[11] = {};
    std::uint8_t lastPort_ = 0xFF;
};

}  // namespace sim

#pragma once
// A PCF8574 I2C port expander as a part on the AVR's TWI bus: a slave at one 7-bit
// address whose every byte written sets the eight port pins P0..P7, and whose reads give
// the pins' levels (quasi-bidirectional: a pin written 1 is pulled up weakly and reads
// what the device on it drives; a pin written 0 reads 0). Written after the way simavr's
// own I2C parts answer the TWI master: an ACK for the address and each byte written.
#include <cstdint>
#include <functional>

extern "C" {
#include "sim_avr.h"
}

namespace sim {

class Pcf8574 {
public:
    // onWrite: the pins after each byte written, with the cycle. readPins: what the
    // device on the port drives, for the pins left high (called on each read).
    Pcf8574(avr_t* avr, std::uint8_t address,
            std::function<void(std::uint8_t, std::uint64_t)> onWrite,
            std::function<std::uint8_t(std::uint8_t)> readPins);
    // Connects the part to the AVR's TWI master.
    void Attach();

    std::uint8_t Port() const { return port_; }
    std::uint32_t BytesWritten() const { return written_; }
    void ResetCount() { written_ = 0; }

private:
    static void Hook(avr_irq_t* irq, std::uint32_t value, void* param);
    void Message(std::uint32_t value);

    avr_t* avr_;
    std::uint8_t address_;
    avr_irq_t* irq_ = nullptr;
    std::function<void(std::uint8_t, std::uint64_t)> onWrite_;
    std::function<std::uint8_t(std::uint8_t)> readPins_;
    bool selected_ = false;
    std::uint8_t port_ = 0xFF;  // all pins high at power-on
    std::uint32_t written_ = 0;
};

}  // namespace sim

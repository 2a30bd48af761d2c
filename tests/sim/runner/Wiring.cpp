/*
 * Turns what the firmware does to the display's lines into falling enable edges for the controller
 * model, and passes the same levels to simavr's own part. With a parallel bus, a pin change goes
 * through PinChanged to Signal, which remembers the levels in level_. With the backpack, a whole
 * byte arrives in ExpanderWrote, which compares it with lastPort_. A pin map has to pass CheckPins
 * before the constructor gets it.
 */
#include "Wiring.h"

#include <cstring>
#include <set>

extern "C" {
#include "avr_ioport.h"
}

namespace sim {

namespace {

// Signal numbers, which index the three tables below, lines_ and level_ alike, so all of them must
// keep one order. Data line k is kD0 + k: d4 is signal 7.
constexpr int kRs = 0, kRw = 1, kE = 2, kD0 = 3;
const char* const kSignalNames[11] = {"rs", "rw", "e",  "d0", "d1", "d2",
                                      "d3", "d4", "d5", "d6", "d7"};
// The part's input for each signal.
constexpr int kPartIrq[11] = {IRQ_HD44780_RS, IRQ_HD44780_RW, IRQ_HD44780_E,  IRQ_HD44780_D0,
                              IRQ_HD44780_D1, IRQ_HD44780_D2, IRQ_HD44780_D3, IRQ_HD44780_D4,
                              IRQ_HD44780_D5, IRQ_HD44780_D6, IRQ_HD44780_D7};
// The backpack's pins: P0 = RS, P1 = R/W, P2 = E, P3 = backlight, P4..P7 = D4..D7.
constexpr int kExpanderBit[11] = {0, 1, 2, -1, -1, -1, -1, 4, 5, 6, 7};
constexpr int kBacklightBit = 3;

// Gives -1 for an unknown name. CheckPins turns that into a message; the constructor uses the
// result as an index at once.
int SignalOf(const std::string& name) {
    for (int s = 0; s < 11; ++s)
        if (name == kSignalNames[s]) return s;
    return -1;
}

// An Uno pin: 0 to 7 are PD0..PD7, 8 to 13 PB0..PB5, 14 to 19 (A0..A5) PC0..PC5.
bool PortOf(int pin, char* port, int* bit) {
    if (pin < 0 || pin > 19) return false;
    *port = pin < 8 ? 'D' : pin < 14 ? 'B' : 'C';
    *bit = pin < 8 ? pin : pin < 14 ? pin - 8 : pin - 14;
    return true;
}

}  // namespace

PinMap DefaultPins(Bus bus) {
    if (bus == Bus::FourBit)
        return {{"rs", 12}, {"e", 11}, {"d4", 5}, {"d5", 4}, {"d6", 3}, {"d7", 2}};
    if (bus == Bus::EightBit)
        return {{"rs", 12}, {"e", 11}, {"d0", 2}, {"d1", 3}, {"d2", 4},
                {"d3", 5},  {"d4", 6}, {"d5", 7}, {"d6", 8}, {"d7", 9}};
    return {};
}

std::optional<std::string> CheckPins(Bus bus, const PinMap& pins) {
    if (bus == Bus::I2c) {
        if (!pins.empty()) return "the I2C backpack has its own pin map: give no --pins";
        return std::nullopt;
    }
    // Pins seen so far, to catch two lines on one pin; the map's keys already keep a line from
    // being named twice.
    std::set<int> used;
    for (const auto& [name, pin] : pins) {
        const int signal = SignalOf(name);
        if (signal < 0) return "'" + name + "' is no line of the display (rs, rw, e, d0 to d7)";
        if (bus == Bus::FourBit && signal >= kD0 && signal < kD0 + 4)
            return "a 4-bit bus has no " + name + ": it uses d4 to d7";
        char port;
        int bit;
        if (!PortOf(pin, &port, &bit))
            return "pin " + std::to_string(pin) + " of " + name + " is no pin of the Uno (0 to 19)";
        if (!used.insert(pin).second) return "pin " + std::to_string(pin) + " is given twice";
    }
    // R/W is not in the list because it may be left out: its entry in level_ then stays false, as
    // if tied low.
    std::string needed = bus == Bus::FourBit ? "rs e d4 d5 d6 d7" : "rs e d0 d1 d2 d3 d4 d5 d6 d7";
    for (std::size_t at = 0; at < needed.size();) {
        const std::size_t end = std::min(needed.find(' ', at), needed.size());
        const std::string name = needed.substr(at, end - at);
        if (!pins.count(name)) return "no pin given for " + name;
        at = end + 1;
    }
    return std::nullopt;
}

// Hands simavr pointers to elements of lines_, and the expander's callbacks hold this, so the
// object must stay where it was made.
Wiring::Wiring(avr_t* avr, Bus bus, const PinMap& pins, std::uint8_t i2cAddress, int columns,
               int rows)
    : avr_(avr), bus_(bus), model_(avr->frequency / 1000000) {
    hd44780_init(avr, &part_, columns, rows);
    for (int s = 0; s < 11; ++s) lines_[s] = {this, s};
    if (bus == Bus::I2c) {
        expander_ = std::make_unique<Pcf8574>(
            avr, i2cAddress,
            [this](std::uint8_t port, std::uint64_t cycle) { ExpanderWrote(port, cycle); },
            [this](std::uint8_t port) { return ExpanderReads(port); });
        expander_->Attach();
        return;
    }
    for (const auto& [name, pin] : pins) {
        const int signal = SignalOf(name);
        char port = 'D';
        int bit = 0;
        PortOf(pin, &port, &bit);
        // The model hears of a change through the callback, the part through the connected IRQ.
        avr_irq_t* irq = avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), bit);
        avr_irq_register_notify(irq, &Wiring::PinChanged, &lines_[signal]);
        avr_connect_irq(irq, part_.irq + kPartIrq[signal]);
    }
}

Wiring::~Wiring() = default;

void Wiring::PinChanged(avr_irq_t*, std::uint32_t value, void* param) {
    const Line* line = static_cast<const Line*>(param);
    line->wiring->Signal(line->signal, value != 0, line->wiring->avr_->cycle);
}

void Wiring::Signal(int signal, bool level, std::uint64_t cycle) {
    // Worked out before level_ is updated, since it needs the old level of E.
    const bool fell = signal == kE && level_[kE] && !level;
    level_[signal] = level;
    if (!fell) return;
    // A 4-bit bus fills just the upper half: d4 and d6 high give 0x50. Joining two halves into a
    // byte is left to the model.
    std::uint8_t data = 0;
    for (int k = bus_ == Bus::FourBit ? 4 : 0; k < 8; ++k)
        if (level_[kD0 + k]) data |= std::uint8_t(1u << k);
    model_.EnableFell(cycle, level_[kRs], level_[kRw], data);
}

// The controller takes the levels that stood while the enable line was high: those of the
// byte before the one that lowers it.
void Wiring::ExpanderWrote(std::uint8_t port, std::uint64_t cycle) {
    const std::uint8_t before = lastPort_;
    lastPort_ = port;
    // The byte changes its pins together, but the part is told of them one by one. E goes last, so
    // that the part sees the new RS, R/W and data before the edge.
    for (int s = 0; s < 11; ++s)
        if (kExpanderBit[s] >= 0 && s != kE)
            avr_raise_irq(part_.irq + kPartIrq[s], (port >> kExpanderBit[s]) & 1);
    avr_raise_irq(part_.irq + IRQ_HD44780_E, (port >> kExpanderBit[kE]) & 1);
    const std::uint8_t e = 1u << kExpanderBit[kE];
    // Going from 0x4D to 0x49 lowers E: the model gets RS high, R/W low and data 0x40. As
    // lastPort_ starts at 0xFF, a first byte with E low counts as a fall with R/W high.
    if ((before & e) && !(port & e))
        model_.EnableFell(cycle, before & (1u << kExpanderBit[kRs]),
                          before & (1u << kExpanderBit[kRw]), before & 0xF0);
}

// While R/W and E are high the controller drives D7..D4 (P4..P7); the other pins read as
// the backpack holds them.
std::uint8_t Wiring::ExpanderReads(std::uint8_t port) {
    // Just bit 0 of the two shifted values counts: port 0x06 has R/W and E high, and 3 & 1 & 1 is
    // 1.
    const bool reading = (port >> kExpanderBit[kRw]) & (port >> kExpanderBit[kE]) & 1;
    if (!reading) return 0xFF;
    const bool rs = (port >> kExpanderBit[kRs]) & 1;
    return std::uint8_t((model_.ReadValue(avr_->cycle, rs) & 0xF0) | 0x0F);
}

// Both counts restart together, so the display's bytes and the I2C bytes of a snapshot cover the
// same stretch.
void Wiring::ResetCounters() {
    model_.ResetCounters();
    if (expander_) expander_->ResetCount();
}

bool Wiring::Backlight() const {
    return expander_ && ((expander_->Port() >> kBacklightBit) & 1);
}

bool Wiring::PartAgrees() const {
    return std::memcmp(part_.vram, model_.Ddram().data(), 40) == 0;
}

}  // namespace sim

/*
 * Turns enable pulses into controller state. EnableFell() joins 4-bit halves into bytes and passes
 * them to Execute(), which keeps the counters and the busy time and hands the byte to
 * RunInstruction() or WriteData(). Both work on one address counter, ac_, which points into CGRAM
 * or DDRAM as inCgram_ says. ReadValue() changes nothing: a read moves on only when EnableFell()
 * sees its pulse end.
 */
#include "Hd44780Model.h"

namespace sim {

namespace {

// Execution times (data sheet, 270 kHz): clear and return home 1.52 ms, every other
// instruction and each RAM write 37 us. The chip stays busy for 10 ms after power comes up.
constexpr std::uint32_t kLongMicroseconds = 1520;
constexpr std::uint32_t kShortMicroseconds = 37;
constexpr std::uint32_t kPowerOnMicroseconds = 10000;

}  // namespace

Hd44780Model::Hd44780Model(std::uint32_t cyclesPerMicrosecond)
    : cyclesPerMicrosecond_(cyclesPerMicrosecond) {
    ddram_.fill(0x20);
    cgram_.fill(0xFF);
    busyUntil_ = Cycles(kPowerOnMicroseconds);
}

std::uint64_t Hd44780Model::Cycles(std::uint32_t microseconds) const {
    return std::uint64_t(microseconds) * cyclesPerMicrosecond_;
}

// In 4-bit mode a write needs two pulses: data 0x40 and then 0x10 give the byte 0x41. The first
// pulse's cycle is kept because the busy check applies to the start of the byte, while execution
// time runs from its end.
void Hd44780Model::EnableFell(std::uint64_t cycle, bool rs, bool rw, std::uint8_t data) {
    if (rw) {
        // A data read moves the address counter once the whole byte is out.
        const bool last = dl_ || readLow_;
        // last is worked out before this toggle, so the address moves after the low half and not
        // after the high one. Status reads (rs low) leave it alone.
        if (!dl_) readLow_ = !readLow_;
        if (last && rs) MoveAddress(id_);
        return;
    }
    // A write drops a half-finished read, so the next read starts with the high half again.
    readLow_ = false;
    if (dl_) {
        Execute(data, rs, cycle, cycle);
        return;
    }
    if (!lowHalf_) {
        high_ = data & 0xF0;
        highAt_ = cycle;
        lowHalf_ = true;
        return;
    }
    lowHalf_ = false;
    Execute(std::uint8_t(high_ | (data >> 4)), rs, highAt_, cycle);
}

std::uint8_t Hd44780Model::ReadValue(std::uint64_t cycle, bool rs) const {
    std::uint8_t value;
    if (rs)
        value = inCgram_ ? cgram_[ac_] : std::uint8_t(DdramAt(ac_) < 0 ? 0 : DdramAt(ac_));
    else
        value = std::uint8_t((cycle < busyUntil_ ? 0x80 : 0) | ac_);
    // On a 4-bit bus both halves appear on D7..D4: 0x41 is read as 0x40, then 0x10.
    if (dl_) return value;
    return readLow_ ? std::uint8_t(value << 4) : std::uint8_t(value & 0xF0);
}

void Hd44780Model::Instruction(std::uint8_t value, std::uint64_t cycle) {
    Execute(value, false, cycle, cycle);
}

void Hd44780Model::Data(std::uint8_t value, std::uint64_t cycle) {
    Execute(value, true, cycle, cycle);
}

void Hd44780Model::Execute(std::uint8_t value, bool rs, std::uint64_t started,
                           std::uint64_t cycle) {
    // A byte sent too soon is counted but still carried out, and the busy time then restarts from
    // it.
    if (started < busyUntil_) ++counters_.tooSoon;
    if (counters_.bytes == 0) counters_.firstWrite = started;
    counters_.lastWrite = cycle;
    ++counters_.bytes;
    std::uint32_t microseconds = kShortMicroseconds;
    if (rs) {
        WriteData(value);
    } else {
        RunInstruction(value);
        if (value == 0x01 || (value & 0xFE) == 0x02) microseconds = kLongMicroseconds;
    }
    busyUntil_ = cycle + Cycles(microseconds);
}

// The highest set bit picks the instruction, so the tests must run from 0x80 down: 0xC0 also has
// bit 0x40 set, yet it sets DDRAM address 0x40.
void Hd44780Model::RunInstruction(std::uint8_t value) {
    if (value & 0x80) {
        inCgram_ = false;
        ac_ = value & 0x7F;
        // Addresses the line mode has not: as the chip's counter wraps past the end.
        KeepAddressValid();
    } else if (value & 0x40) {
        inCgram_ = true;
        ac_ = value & 0x3F;
    } else if (value & 0x20) {
        const bool wasEightBit = dl_;
        dl_ = value & 0x10;
        n_ = value & 0x08;
        f_ = value & 0x04;
        // The pulse that selects 4-bit mode was taken as a whole byte, so the next pulse must be a
        // high half.
        if (wasEightBit && !dl_) lowHalf_ = false;
        if (!inCgram_) KeepAddressValid();
    } else if (value & 0x10) {
        const bool right = value & 0x04;
        if (value & 0x08) {
            const int span = n_ ? 40 : 80;
            // Adding span - 1 steps back by one without going negative: a right shift from 0 on
            // two lines gives 39.
            shift_ = (shift_ + (right ? span - 1 : 1)) % span;
        } else {
            MoveAddress(right);
        }
    } else if (value & 0x08) {
        d_ = value & 0x04;
        c_ = value & 0x02;
        b_ = value & 0x01;
    } else if (value & 0x04) {
        id_ = value & 0x02;
        s_ = value & 0x01;
    } else if (value & 0x02) {
        inCgram_ = false;
        ac_ = 0;
        shift_ = 0;
    } else if (value & 0x01) {
        ddram_.fill(0x20);
        inCgram_ = false;
        ac_ = 0;
        shift_ = 0;
        id_ = true;
    }
}

void Hd44780Model::WriteData(std::uint8_t value) {
    if (inCgram_) {
        cgram_[ac_] = value;
        ++counters_.cgramWrites;
    } else {
        // The index is never -1 here: KeepAddressValid() and MoveAddress() hold ac_ to addresses
        // that the line mode has.
        ddram_[DdramIndex(ac_)] = value;
        if (s_) {
            const int span = n_ ? 40 : 80;
            shift_ = (shift_ + (id_ ? 1 : span - 1)) % span;
        }
    }
    MoveAddress(id_);
}

void Hd44780Model::MoveAddress(bool forward) {
    if (inCgram_) {
        ac_ = (ac_ + (forward ? 1 : 63)) & 0x3F;
        return;
    }
    if (!n_) {
        ac_ = (ac_ + (forward ? 1 : 79)) % 80;
        return;
    }
    // Two lines: 0x27 is followed by 0x40, and 0x67 by 0x00.
    if (forward)
        ac_ = ac_ == 0x27 ? 0x40 : ac_ == 0x67 ? 0x00 : ac_ + 1;
    else
        ac_ = ac_ == 0x40 ? 0x27 : ac_ == 0x00 ? 0x67 : ac_ - 1;
}

// An address the line mode has not (set, or left from the other line mode) goes where the
// chip's counter goes past the end of a line.
void Hd44780Model::KeepAddressValid() {
    // With two lines, 0x30 becomes 0x40 and 0x70 becomes 0x00; with one line, 0x50 and above
    // become 0x00.
    if (DdramIndex(ac_) < 0) ac_ = n_ && ac_ < 0x40 ? 0x40 : 0x00;
}

// Maps an address to its place in the 80-byte array, or -1. With two lines, 0x40 to 0x67 take
// places 40 to 79.
int Hd44780Model::DdramIndex(int address) const {
    if (!n_) return address < 80 ? address : -1;
    if (address < 0x28) return address;
    if (address >= 0x40 && address < 0x68) return address - 0x40 + 40;
    return -1;
}

int Hd44780Model::DdramAt(int address) const {
    const int index = DdramIndex(address);
    return index < 0 ? -1 : ddram_[index];
}

int Hd44780Model::ShownAddress(int column, int line, int columns) const {
    const int base = (line & 1 ? 0x40 : 0x00) + (line >= 2 ? columns : 0);
    if (!n_) return (base + column + shift_) % 80;
    const int start = base & 0x3F;
    return (base & 0x40) + (start + column + shift_) % 40;
}

}  // namespace sim

#pragma once
// An HD44780 controller as the bus sees it, for the simulator runner: what it does with
// each instruction and data byte (DDRAM, CGRAM, the address counter, the function set,
// display and entry modes, display shift), with the 4-bit interface's two halves of a
// byte, and the execution times of the data sheet, to tell a byte sent while the
// controller was still busy. Plain C++, no simulator: the runner feeds it the levels on
// the enable line's edges.
//
// The memories are kept apart as on the chip: 80 bytes of DDRAM (addresses 0x00 to 0x4F
// with one display line, 0x00 to 0x27 and 0x40 to 0x67 with two) and 64 of CGRAM.
// CGRAM starts all ones (the chip's is undefined at power-on), so a byte never written
// shows.
#include <array>
#include <cstdint>

namespace sim {

class Hd44780Model {
public:
    static constexpr int kDdramSize = 80;
    static constexpr int kCgramSize = 64;

    // cyclesPerMicrosecond: the AVR's clock, to turn execution times into cycles.
    explicit Hd44780Model(std::uint32_t cyclesPerMicrosecond = 16);

    // The enable line fell at cycle with rs, rw and the data lines D7..D0 as given (on a
    // 4-bit interface only D7..D4 are wired; D3..D0 read as 0). A write takes the byte
    // (or half of it); a read moves on as the chip does.
    void EnableFell(std::uint64_t cycle, bool rs, bool rw, std::uint8_t data);
    // What the controller drives on D7..D0 while the enable line is high with R/W high:
    // the busy flag and address counter (rs low) or the RAM at the address (rs high), the
    // high half first on a 4-bit interface.
    std::uint8_t ReadValue(std::uint64_t cycle, bool rs) const;

    // A whole byte, as if sent on an 8-bit bus at cycle (for tests of the model alone).
    void Instruction(std::uint8_t value, std::uint64_t cycle = 0);
    void Data(std::uint8_t value, std::uint64_t cycle = 0);

    const std::array<std::uint8_t, kDdramSize>& Ddram() const { return ddram_; }
    const std::array<std::uint8_t, kCgramSize>& Cgram() const { return cgram_; }
    // The DDRAM byte at address (as the set-DDRAM-address instruction gives it), or -1
    // for an address the current line mode has not.
    int DdramAt(int address) const;

    bool EightBit() const { return dl_; }
    bool TwoLines() const { return n_; }
    // The font the display shows: 5 x 10 only with F set and one line.
    bool Font5x10() const { return f_ && !n_; }
    bool FontFlag() const { return f_; }
    bool DisplayOn() const { return d_; }
    bool CursorOn() const { return c_; }
    bool BlinkOn() const { return b_; }
    bool Increment() const { return id_; }
    bool EntryShift() const { return s_; }
    // How many places the display is shifted to the left (0 to 39, or 0 to 79 with one line).
    int Shift() const { return shift_; }
    bool InCgram() const { return inCgram_; }
    int Address() const { return ac_; }
    // The DDRAM address shown at (column, line) of a display whose lines start at the
    // usual addresses: 0x00, 0x40, then 0x00 + columns and 0x40 + columns.
    int ShownAddress(int column, int line, int columns) const;

    // Counters the runner resets at each checkpoint.
    struct Counters {
        std::uint32_t bytes = 0;        // instruction and data bytes written
        std::uint32_t cgramWrites = 0;  // data bytes that went to CGRAM
        std::uint32_t tooSoon = 0;      // bytes begun while the last one was still executing
        std::uint64_t firstWrite = 0;   // cycle of the first enable pulse of the first byte
        std::uint64_t lastWrite = 0;    // cycle of the last enable pulse of the last byte
    };
    const Counters& Count() const { return counters_; }
    void ResetCounters() { counters_ = {}; }

private:
    void Execute(std::uint8_t value, bool rs, std::uint64_t started, std::uint64_t cycle);
    void RunInstruction(std::uint8_t value);
    void WriteData(std::uint8_t value);
    void MoveAddress(bool forward);
    void KeepAddressValid();
    int DdramIndex(int address) const;
    std::uint64_t Cycles(std::uint32_t microseconds) const;

    std::uint32_t cyclesPerMicrosecond_;
    std::array<std::uint8_t, kDdramSize> ddram_;
    std::array<std::uint8_t, kCgramSize> cgram_;
    // Power-on state: 8-bit interface, one line, 5 x 8 font, display off, increment.
    bool dl_ = true, n_ = false, f_ = false;
    bool d_ = false, c_ = false, b_ = false;
    bool id_ = true, s_ = false;
    bool inCgram_ = false;
    int ac_ = 0;
    int shift_ = 0;
    // The 4-bit interface: whether the next half is the low one, the high half taken,
    // and the cycle its pulse ended.
    bool lowHalf_ = false;
    std::uint8_t high_ = 0;
    std::uint64_t highAt_ = 0;
    // A 4-bit read: whether the next pulse gives the low half.
    bool readLow_ = false;
    std::uint64_t busyUntil_;
    Counters counters_;
};

}  // namespace sim

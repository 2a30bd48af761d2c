// celvora-hostlcd: the controller model driven by a program on the host. It reads the
// enable pulses that program sends, one a line on the standard input ("w RS XX": R/S 0 or
// 1 and D7..D0 in hexadecimal; on a 4-bit bus the half goes on D7..D4), and at each
// checkpoint ("m N") writes the controller's state as celvora-sim does, one JSON object a
// line. The pulses are 2 ms apart, longer than any instruction takes: host code is not
// timed, only what it sends.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "Hd44780Model.h"
#include "ModelJson.h"

namespace {

constexpr char kUsage[] =
    "Usage: celvora-hostlcd [--display WxH] < PULSES\n"
    "Runs an HD44780 model (power-on state: 8-bit bus, one line) on the enable pulses of\n"
    "the standard input, one a line: 'w RS XX' writes with R/S (0 or 1) and D7..D0 (hex),\n"
    "'m N' writes the controller's state as a JSON line (as celvora-sim does).\n"
    "Exit status: 0, or 1 for bad options or a line it cannot read.\n";

constexpr std::uint64_t kCyclesApart = 32000;  // 2 ms at 16 MHz

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "celvora-hostlcd: %s\n", message.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    int columns = 16, rows = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--display" && i + 1 < argc) {
            char x = 0;
            std::istringstream size(argv[++i]);
            if (!(size >> columns >> x >> rows) || x != 'x' || !size.eof())
                Fail("--display takes WxH, such as 16x2");
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            Fail("unknown option " + arg + "\n" + kUsage);
        }
    }
    if (columns < 1 || columns > 40 || rows < 1 || rows > 4 || columns * rows > 80)
        Fail("a display of one controller has at most 80 characters, 40 a line and 4 lines");

    sim::Hd44780Model model;
    std::uint64_t cycle = kCyclesApart;
    std::string text;
    for (int number = 1; std::getline(std::cin, text); ++number) {
        std::istringstream line(text);
        std::string kind;
        line >> kind;
        if (kind == "w") {
            int rs = -1;
            unsigned value = 0x100;
            line >> rs >> std::hex >> value;
            if (!line || (rs != 0 && rs != 1) || value > 0xFF)
                Fail("line " + std::to_string(number) + ": not 'w RS XX': " + text);
            model.EnableFell(cycle, rs == 1, false, std::uint8_t(value));
        } else if (kind == "m") {
            int mark = -1;
            line >> mark;
            if (!line) Fail("line " + std::to_string(number) + ": not 'm N': " + text);
            const sim::SnapshotContext at{mark, cycle, columns, rows, "host"};
            std::cout << sim::ModelJson(at, model) << "}\n";
            model.ResetCounters();
        } else if (!kind.empty()) {
            Fail("line " + std::to_string(number) + ": neither 'w RS XX' nor 'm N': " + text);
        }
        cycle += kCyclesApart;
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

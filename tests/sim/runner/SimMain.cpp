// celvora-sim: runs ATmega328P firmware in simavr with an HD44780 display on its pins
// (or behind a PCF8574 backpack) and writes the controller's state at every checkpoint the
// firmware marks, one JSON object a line. The firmware marks a checkpoint by writing its
// number to GPIOR0 and ends the run by writing to GPIOR1 (celvora_sim.h); the run also
// ends when it sleeps with interrupts off.
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Snapshot.h"
#include "Wiring.h"

extern "C" {
#include "sim_avr.h"
#include "sim_elf.h"
}

namespace {

// Printed to standard output for --help and appended to some of Fail's messages. The defaults it
// names live in main and in DefaultPins, so a change there needs one here too.
constexpr char kUsage[] =
    "Usage: celvora-sim [--display WxH] [--bus 4bit|8bit|i2c] [--pins rs=12,e=11,...]\n"
    "                   [--address 0x27] [--max-ms N] [-o OUT.jsonl] FIRMWARE.elf\n"
    "Runs ATmega328P firmware (16 MHz) in simavr with an HD44780 display of W x H on the\n"
    "Uno's pins, in the LiquidCrystal wirings (4bit: rs=12,e=11,d4=5,d5=4,d6=3,d7=2;\n"
    "8bit: rs=12,e=11,d0=2,...,d7=9; R/W tied low unless rw= is given), or behind a\n"
    "PCF8574 I2C backpack at --address (SDA A4, SCL A5; P0 RS, P1 R/W, P2 E, P3\n"
    "backlight, P4..P7 D4..D7). Writes the controller's state at each checkpoint: the\n"
    "firmware writes the checkpoint's number to GPIOR0, and anything to GPIOR1 to end.\n"
    "Exit status: 0 when the firmware ended, 1 for bad options or firmware, 2 when it\n"
    "crashed or ran past --max-ms (simulated milliseconds, default 20000).\n";

// The AVR's general purpose I/O registers (data addresses), which neither the Arduino core
// nor the libraries use.
constexpr avr_io_addr_t kGpior0 = 0x3E;
// A data address is the I/O address plus 0x20, so GPIOR1 at I/O 0x2A is 0x4A here.
constexpr avr_io_addr_t kGpior1 = 0x4A;

// What main shares with the two register callbacks, which get it as their void pointer. It owns
// neither the wiring nor the stream, and it must stay in place for as long as the AVR runs.
struct Run {
    sim::Wiring* wiring = nullptr;
    sim::SnapshotContext context{};
    FILE* out = nullptr;
    bool ended = false;
};

// Runs while the firmware's write to GPIOR0 executes. A registered write callback takes the place
// of simavr's own store, so the value is put into data memory here, or the firmware would read
// back the old one. The counters are reset after the snapshot is written, so each snapshot counts
// what happened since the checkpoint before it.
void Mark(avr_t* avr, avr_io_addr_t addr, std::uint8_t value, void* param) {
    avr->data[addr] = value;
    Run* run = static_cast<Run*>(param);
    run->context.mark = value;
    run->context.cycle = avr->cycle;
    std::fprintf(run->out, "%s\n", sim::SnapshotJson(run->context, *run->wiring).c_str());
    run->wiring->ResetCounters();
}

// Stops nothing itself: it sets the flag that main's loop tests once avr_run returns. The value is
// not looked at, so writing 0 ends the run as well.
void End(avr_t* avr, avr_io_addr_t addr, std::uint8_t value, void* param) {
    avr->data[addr] = value;
    static_cast<Run*>(param)->ended = true;
}

// simavr's own messages: its errors only, to the error output.
void Logger(avr_t*, const int level, const char* format, va_list ap) {
    if (level <= LOG_ERROR) std::vfprintf(stderr, format, ap);
}

// Leaves through std::exit, so open streams are flushed but the destructors of main's locals do
// not run. Status 1 is for options, files and output; main passes 2 when the firmware crashed or
// did not end.
[[noreturn]] void Fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "celvora-sim: %s\n", message.c_str());
    std::exit(status);
}

// Splits at the first x, so "16x2" gives 16 and 2, while "16x2x1" fails because "2x1" does not
// parse to its end. A sign is accepted here and left to main's range check. The outputs may
// already be changed when it returns false.
bool ParseSize(std::string_view text, int* columns, int* rows) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    char* end = nullptr;
    const std::string w(text.substr(0, x)), h(text.substr(x + 1));
    *columns = int(std::strtol(w.c_str(), &end, 10));
    if (w.empty() || *end) return false;
    *rows = int(std::strtol(h.c_str(), &end, 10));
    return !h.empty() && !*end;
}

// Reads NAME=PIN items between commas: "rs=12,e=11" gives rs 12, then e 11. A comma at the very
// end is accepted, an empty item elsewhere is not, and a name given twice keeps its last pin.
// Whether the names and pins exist is CheckPins's question.
sim::PinMap ParsePins(const std::string& text) {
    sim::PinMap pins;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const std::size_t eq = item.find('=');
        char* end = nullptr;
        const long pin =
            eq == std::string::npos ? -1 : std::strtol(item.c_str() + eq + 1, &end, 10);
        // The test for a missing '=' must come first: strtol was not called then, and end is still
        // null.
        if (eq == std::string::npos || eq + 1 == item.size() || *end)
            Fail("--pins takes NAME=PIN items, not '" + item + "'");
        pins[item.substr(0, eq)] = int(pin);
        at = comma + 1;
    }
    return pins;
}

}  // namespace

int main(int argc, char** argv) {
    int columns = 16, rows = 2;
    std::string busName = "4bit", output, firmware, pinText;
    long address = 0x27, maxMs = 20000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not see it
        // again. A value that starts with '-' is taken as it is.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--display") {
            if (!ParseSize(value(), &columns, &rows)) Fail("--display takes WxH, such as 16x2");
        } else if (arg == "--bus") {
            busName = value();
        } else if (arg == "--pins") {
            pinText = value();
        } else if (arg == "--address") {
            // Base 0 accepts both 0x27 and 39. Text that is no number gives 0, which the range
            // check below refuses; --max-ms relies on its own check in the same way.
            address = std::strtol(value().c_str(), nullptr, 0);
        } else if (arg == "--max-ms") {
            maxMs = std::strtol(value().c_str(), nullptr, 10);
        } else if (arg == "-o" || arg == "--output") {
            output = value();
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            Fail("unknown option " + arg + "\n" + kUsage);
        } else if (firmware.empty()) {
            firmware = arg;
        } else {
            Fail("give one firmware file");
        }
    }
    if (firmware.empty()) Fail(std::string("give the firmware file\n") + kUsage);
    // One controller drives up to 80 characters; bigger displays have two.
    if (columns < 1 || columns > 40 || rows < 1 || rows > 4 || columns * rows > 80)
        Fail("a display of one controller has at most 80 characters, 40 a line and 4 lines");
    sim::Bus bus;
    if (busName == "4bit")
        bus = sim::Bus::FourBit;
    else if (busName == "8bit")
        bus = sim::Bus::EightBit;
    else if (busName == "i2c")
        bus = sim::Bus::I2c;
    else
        Fail("--bus must be 4bit, 8bit or i2c, not '" + busName + "'");
    // A map given with --pins replaces the default one whole: "rw=10" alone is refused, for it
    // leaves rs without a pin.
    const sim::PinMap pins = pinText.empty() ? sim::DefaultPins(bus) : ParsePins(pinText);
    // Wiring's constructor uses the names and pins without checking them again, so no map may
    // reach it before this test.
    if (auto problem = sim::CheckPins(bus, pins)) Fail(*problem);
    if (address < 0x08 || address > 0x77) Fail("--address must be a 7-bit I2C address");
    if (maxMs < 1) Fail("--max-ms must be at least 1");

    // simavr and its display part talk on the standard output; the snapshots get their
    // own copy of it.
    const int saved = dup(STDOUT_FILENO);
    FILE* out = output.empty() ? fdopen(saved, "w") : std::fopen(output.c_str(), "w");
    if (!out) Fail("cannot write " + (output.empty() ? std::string("the output") : output));
    const int devnull = open("/dev/null", O_WRONLY);
    // The copy above has to be made before this, or it would lead to /dev/null too. From here on,
    // messages for the user must go to the error output.
    dup2(devnull, STDOUT_FILENO);
    close(devnull);
    avr_global_logger_set(Logger);

    if (access(firmware.c_str(), R_OK) != 0) Fail("cannot read " + firmware);
    elf_firmware_t elf;
    std::memset(&elf, 0, sizeof elf);
    if (elf_read_firmware(firmware.c_str(), &elf) != 0) Fail(firmware + " is no AVR ELF file");
    avr_t* avr = avr_make_mcu_by_name("atmega328p");
    if (!avr) Fail("simavr has no ATmega328P");
    avr_init(avr);
    // Set before the wiring is made, because Wiring derives the model's cycles per microsecond
    // from it: 16000000 / 1000000 = 16.
    avr->frequency = 16000000;
    avr_load_firmware(avr, &elf);

    sim::Wiring wiring(avr, bus, pins, std::uint8_t(address), columns, rows);
    Run run;
    run.wiring = &wiring;
    run.context = {0, 0, columns, rows, busName.c_str()};
    run.out = out;
    // simavr keeps the pointer to run, and run points to wiring; both live on main's stack until
    // the loop below is over.
    avr_register_io_write(avr, kGpior0, Mark, &run);
    avr_register_io_write(avr, kGpior1, End, &run);

    // The default 20000 ms at 16000 cycles each make 320000000 cycles. The product is taken in 64
    // bits, since 300000 ms would already pass the range of 32.
    const std::uint64_t limit = std::uint64_t(maxMs) * (avr->frequency / 1000);
    int state = cpu_Running;
    // The limit is looked at between calls of avr_run, so a run may go slightly past it.
    while (!run.ended && state != cpu_Done && state != cpu_Crashed && avr->cycle < limit)
        state = avr_run(avr);
    // The output is finished before the run is judged, so the snapshots taken before a crash or a
    // timeout are kept. Errors of buffered writes, such as a full disk, may show only at the flush
    // or the close.
    std::fflush(out);
    const bool ok = std::ferror(out) == 0 && std::fclose(out) == 0;
    if (!ok) Fail("cannot write " + (output.empty() ? std::string("the output") : output));
    if (state == cpu_Crashed)
        Fail("the firmware crashed at cycle " + std::to_string(avr->cycle), 2);
    if (!run.ended && state != cpu_Done)
        Fail("the firmware did not end within " + std::to_string(maxMs) + " ms", 2);
    avr_terminate(avr);
    return 0;
}

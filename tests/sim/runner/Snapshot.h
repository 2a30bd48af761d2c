#pragma once
// One line of the runner's output: the controller's state at a checkpoint, as a JSON
// object on one line (the README's "Controller model" section lists the members).
#include <cstdint>
#include <string>

namespace sim {

class Wiring;

struct SnapshotContext {
    int mark;             // the value the firmware wrote to mark the checkpoint
    std::uint64_t cycle;  // when
    int columns, rows;    // the display's size
    const char* bus;      // "4bit", "8bit" or "i2c"
};

std::string SnapshotJson(const SnapshotContext& at, const Wiring& wiring);

}  // namespace sim

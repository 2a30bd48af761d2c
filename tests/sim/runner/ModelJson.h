#pragma once
// The controller model's state as the members of one snapshot line (the README's
// "Controller model" section lists them), shared by the simulator runner and the host
// runner: everything the model knows, without the closing brace, so that a runner can add
// what its wiring knows.
#include <cstdint>
#include <string>

#include "Hd44780Model.h"

namespace sim {

struct SnapshotContext {
    int mark;             // the value the firmware wrote to mark the checkpoint
    std::uint64_t cycle;  // when
    int columns, rows;    // the display's size
    const char* bus;      // "4bit", "8bit", "i2c", or "host"
};

// "{\"mark\":...,\"last_write\":N": the object up to the model's last member.
std::string ModelJson(const SnapshotContext& at, const Hd44780Model& model);

std::string JsonFlag(const char* name, bool value);
std::string JsonNumber(const char* name, std::uint64_t value);

}  // namespace sim

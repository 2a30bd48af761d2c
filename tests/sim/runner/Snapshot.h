#pragma once
// One line of the runner's output: the controller's state at a checkpoint, as a JSON
// object on one line (the README's "Controller model" section lists the members).
#include <string>

#include "ModelJson.h"

namespace sim {

class Wiring;

std::string SnapshotJson(const SnapshotContext& at, const Wiring& wiring);

}  // namespace sim

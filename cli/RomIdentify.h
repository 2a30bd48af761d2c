#pragma once
// celvora rom --identify: asks what the probe sketch shows (at most two questions, each
// with the candidates' pictures as text art) and names the ROM.
#include <istream>
#include <ostream>

#include "CliArgs.h"

namespace cli {

// Reads the answers from in, one a line, and writes the questions to out. Throws
// UsageError (exit 1) when the answers match no known ROM or the input ends first.
void RunIdentify(const Args& args, std::istream& in, std::ostream& out);

}  // namespace cli

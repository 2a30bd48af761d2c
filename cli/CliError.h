#pragma once
// A usage or input error of the command-line tool: exit code 1, message on standard error.
// (I/O failures are EInOutError from the model and end with exit code 2.)
#include <stdexcept>
#include <string>

namespace cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cli

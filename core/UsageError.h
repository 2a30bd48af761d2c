#pragma once
// Bad input or a request that cannot be met (too many characters for a bank, a row value
// out of range): the message says what and where. The command-line tool ends with exit
// code 1 for it; I/O failures are platform::EInOutError instead.
#include <stdexcept>
#include <string>

namespace core {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace core

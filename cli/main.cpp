// celvora: the command-line companion of the character editor.
#include <cstdio>

#include "Commands.h"
#include "SafeWrite.h"

int main(int argc, char** argv) {
    platform::UseBinaryErrorStream();  // messages end their lines as the output does
    // RunCelvora reports every failure itself; only copying the arguments is left.
    try {
        return cli::RunCelvora(std::vector<std::string>(argv + 1, argv + argc));
    } catch (...) {
        std::fputs("celvora: out of memory\n", stderr);
        return 2;
    }
}

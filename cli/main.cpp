// celvora: the command-line companion of the character editor.
#include "Commands.h"

int main(int argc, char** argv) {
    return cli::RunCelvora(std::vector<std::string>(argv + 1, argv + argc));
}

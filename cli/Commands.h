#pragma once
// The commands of the celvora tool. Each one parses its own arguments and throws
// UsageError (exit 1) or FileError (exit 2); RunCelvora turns those into messages.
#include <string>
#include <vector>

#include "CliArgs.h"

namespace cli {

struct Command {
    const char* name;
    const char* summary;  // one line for the list of commands
    const char* help;     // the whole text of `celvora NAME --help`
    std::vector<OptionSpec> options;
    void (*run)(const Args& args);
};

extern const Command kShowCommand;
extern const Command kExportCommand;
extern const Command kRenderCommand;
extern const Command kImportCommand;
extern const Command kRomCommand;
extern const Command kScreensCommand;

// "celvora 0.95 (Beta)": the product version from the executable's version block.
std::string VersionText();

// The whole program: arguments without the program name; returns the exit code.
int RunCelvora(const std::vector<std::string>& args);

}  // namespace cli

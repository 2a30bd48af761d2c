#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <new>

#include "CliOutput.h"
#include "Commands.h"
#include "UsageError.h"

namespace cli {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitIo = 2;

const Command* const kCommands[] = {&kShowCommand,   &kExportCommand, &kRenderCommand,
                                    &kImportCommand, &kRomCommand,    &kScreensCommand};

std::string MainHelp() {
    std::string text =
        "Usage: celvora COMMAND [OPTIONS] [ARGUMENTS]\n"
        "Works with the .LCD definition files of the Celvora character editor (one user\n"
        "character of an HD44780 character LCD in 11 bytes) and its character sets\n"
        "(.lcdset: the eight user characters of a display), and the screens of a device\n"
        "(.lcdscreens: what its display shows, with as many glyphs as it needs).\n\nCommands:\n";
    for (const Command* c : kCommands) {
        std::string name = c->name;
        name.resize(10, ' ');
        text += "  " + name + c->summary + "\n";
    }
    text +=
        "\n  celvora COMMAND --help   describes a command\n"
        "  celvora --version        prints the version\n\n"
        "Exit status: 0 on success, 1 for a usage error or bad input, 2 for an I/O error\n"
        "or too little memory.\n";
    return text;
}

void Print(const std::string& text) {
    WriteOutput("-", text);
}

int RunCommand(const Command& command, const std::vector<std::string>& words) {
    std::vector<OptionSpec> specs = command.options;
    specs.push_back({"help", 'h', false});
    Args args;
    try {
        args = ParseArgs(words, specs);
    } catch (const core::UsageError& e) {
        throw core::UsageError(std::string(e.what()) + " (celvora " + command.name +
                               " --help describes the options)");
    }
    if (args.Has("help")) {
        Print(command.help);
        return kExitOk;
    }
    command.run(args);
    return kExitOk;
}

}  // namespace

int RunCelvora(const std::vector<std::string>& args) {
    std::string where = "celvora: ";
    try {
        if (args.empty()) {
            std::cerr << MainHelp();
            return kExitUsage;
        }
        const std::string& first = args.front();
        if (first == "--help" || first == "-h" || first == "help") {
            if (first == "help" && args.size() > 1) return RunCelvora({args[1], "--help"});
            Print(MainHelp());
            return kExitOk;
        }
        if (first == "--version") {
            Print(VersionText() + "\n");
            return kExitOk;
        }
        for (const Command* command : kCommands) {
            if (first == command->name) {
                where += std::string(command->name) + ": ";
                return RunCommand(*command, {args.begin() + 1, args.end()});
            }
        }
        throw core::UsageError("unknown command '" + first +
                               "' (celvora --help lists the commands)");
    } catch (const FileError& e) {
        std::cerr << "celvora: " << (e.NamesFile() ? std::string() : e.Path() + ": ") << e.what()
                  << "\n";
        return kExitIo;
    } catch (const core::UsageError& e) {
        std::cerr << where << e.what() << "\n";
        return kExitUsage;
    } catch (const platform::EInOutError& e) {
        std::cerr << where << e.what() << "\n";
        return kExitIo;
    } catch (const std::bad_alloc&) {
        std::cerr << where << "out of memory\n";
        return kExitIo;
    } catch (const std::exception& e) {
        std::cerr << where << e.what() << "\n";
        return kExitIo;
    } catch (...) {
        std::cerr << where << "unexpected failure\n";
        return kExitIo;
    }
}

}  // namespace cli

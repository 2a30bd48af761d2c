// celvora_verblock SCRIPT.rc OUTPUT: writes the binary version block (VS_VERSIONINFO) of
// the script's VERSIONINFO, the same bytes a resource compiler puts into RT_VERSION.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "RcParser.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: celvora_verblock SCRIPT.rc OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::ostringstream script;
    script << in.rdbuf();
    std::vector<std::uint8_t> block;
    try {
        block = verblock::Serialize(verblock::ParseVersionInfo(script.str()));
    } catch (const verblock::RcError& e) {
        std::cerr << argv[1] << ":" << e.line << ": error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": error: " << e.what() << "\n";
        return 1;
    }
    // Written under a temporary name first, so a failed run never leaves a half block.
    const std::string temp = std::string(argv[2]) + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(block.size()));
    out.close();
    if (!out || std::rename(temp.c_str(), argv[2]) != 0) {
        std::cerr << argv[2] << ": cannot write\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}

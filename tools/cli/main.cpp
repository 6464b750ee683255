// rw6810pn-cli: dispatches the command named by the first argument.
#include "CliUsage.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc < 2) {
        cli::PrintUsage(stderr);
        return cli::kExitUsage;
    }
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        cli::PrintUsage(stdout);
        return cli::kExitOk;
    }
    if (command == "--version") {
        cli::PrintVersion(stdout);
        return cli::kExitOk;
    }
    std::fprintf(stderr, "rw6810pn-cli: unknown command '%s'\n", argv[1]);
    cli::PrintUsage(stderr);
    return cli::kExitUsage;
}

// rw6810pn-cli: dispatches the command named by the first argument.
#include "CellCommands.h"
#include "ChannelsCommand.h"
#include "CliUsage.h"
#include "FileCommands.h"
#include "ListCommand.h"
#include "PrintCommand.h"
#include "RadioCommand.h"
#include "ShowCommand.h"

#include "base/FatalErrorTraps.h"
#include "text/TerminalText.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    InstallFatalErrorTraps();
    // With no command, the usage goes to standard error with kExitUsage. Asking for help or the
    // version writes to standard output and succeeds.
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
    // The file commands (new, info, export, import, diff, check), the cell
    // commands (get, set, press), channel editing, show, radio and list.
    const struct {
        std::string_view name;
        int (*run)(int, char**);
    } commands[] = {
        {"new", cli::RunNew},           {"info", cli::RunInfo}, {"export", cli::RunExport},
        {"import", cli::RunImport},     {"diff", cli::RunDiff}, {"check", cli::RunCheck},
        {"get", cli::RunGet},           {"set", cli::RunSet},   {"press", cli::RunPress},
        {"channels", cli::RunChannels}, {"show", cli::RunShow}, {"radio", cli::RunRadio},
        {"print", cli::RunPrint},       {"list", cli::RunList}};
    // Names are matched exactly in table order. The chosen function receives the full argc and
    // argv, so argv[1] is still the command name.
    for (const auto& entry : commands) {
        if (command == entry.name)
            return entry.run(argc, argv);
    }
    // The unknown name is printed through EscapeControls. The table's names then go to
    // NearestCommand, and a suggestion takes the place of the usage text; either way the exit code
    // is kExitUsage.
    std::fprintf(stderr, "rw6810pn-cli: unknown command '%s'\n", EscapeControls(argv[1]).c_str());
    std::vector<std::string_view> names;
    for (const auto& entry : commands)
        names.push_back(entry.name);
    if (const std::optional<std::string> nearest = cli::NearestCommand(command, names)) {
        std::fprintf(stderr, "Did you mean '%s'?\n", nearest->c_str());
        return cli::kExitUsage;
    }
    cli::PrintUsage(stderr);
    return cli::kExitUsage;
}

// rw6810pn-cli check: the sheets that the sheet checks mark, each with its
// sheet reference and "warning" or "error".
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

#include <cstdio>

namespace cli {

int RunCheck(int argc, char** argv) {
    constexpr const char* kUsage =
        "check FILE.qcf [--destination N] [--options marine,narrow,expand,highpower]";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(check mine.qcf)"});
    try {
        const FileCommandArgs args =
            ParseFileArgs(argc, argv, 2, {"--destination", "--options"}, 1);
        DocumentSession session;
        if (!session.Open(args.positional[0], args))
            return kExitDataError;
        for (const SheetMark& mark : session.CheckMarks())
            std::printf("%s %s\n", mark.reference.c_str(), mark.error ? "error" : "warning");
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("check", error, kUsage);
    }
}

} // namespace cli

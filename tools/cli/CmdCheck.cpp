// rw6810pn-cli check: the sheets that the sheet checks mark, each with its
// sheet reference and "warning" or "error".
#include "CliUsage.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"

#include "files/CloneDocument.h"

#include <cstdio>

namespace cli {

int RunCheck(int argc, char** argv) {
    constexpr const char* kUsage =
        "check FILE.qcf [--destination N] [--options marine,narrow,expand,highpower]";
    try {
        CloneDocument document;
        if (!OpenFileArgument(argc, argv, document))
            return kExitDataError;
        for (const DocumentChecks::Mark& mark : CheckMarks(document))
            std::printf("%s %s\n", mark.reference.c_str(), mark.error ? "error" : "warning");
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("check", error, kUsage);
    }
}

} // namespace cli

// rw6810pn-cli get: a cell's text as the sheet draws it, from a clone file or
// a default image.
#include "CellCommands.h"
#include "CellSession.h"
#include "CliUsage.h"
#include "FileCommandArgs.h"

#include "text/TerminalText.h"

#include <cstdio>

namespace cli {

int RunGet(int argc, char** argv) {
    constexpr const char* kUsage = "get CATEGORY INDEX [--file FILE.qcf] [--copy 8|10] "
                                   "[--destination N] [--options marine,narrow,expand,highpower]";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(get CL_Mch_Freq 0 --file mine.qcf)"});
    try {
        CellSession session(ParseCellArgs(argc, argv, 0, 0, {}));
        if (!session.OpenDocument())
            return kExitDataError;
        std::printf("%s\n", TerminalText(session.DrawnText()).c_str());
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("get", error, kUsage);
    }
}

} // namespace cli

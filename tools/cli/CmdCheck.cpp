// rw6810pn-cli check: every cell that the sheet checks mark, one line each:
// the sheet reference, the channel (the row's label), the column's title, the
// cell's text and "W" or "E", separated by tabs. The marks are the ones the
// sheets draw; exit status 1 when any error is marked (with
// --warnings-as-errors also a warning).
#include "CliUsage.h"
#include "DocumentSession.h"
#include "DocumentSheet.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"
#include "ShownCells.h"

#include "app/indMain.h"
#include "text/TerminalText.h"

#include <cstdio>
#include <string>

namespace cli {

namespace {

// Prints the sheet's marked cells; returns whether any was printed.
bool PrintMarkedCells(indMain& host, const std::string& reference) {
    DocumentSheet built(host, reference);
    bool any = false;
    for (const ShownCell& cell : ShownCells(built.Sheet())) {
        if (!cell.error && !cell.warning)
            continue;
        std::printf("%s\t%s\t%s\t%s\t%s\n", TerminalText(reference).c_str(),
                    TerminalText(cell.channel).c_str(), TerminalText(cell.column).c_str(),
                    TerminalText(cell.text).c_str(), cell.error ? "E" : "W");
        any = true;
    }
    return any;
}

} // namespace

int RunCheck(int argc, char** argv) {
    constexpr const char* kUsage =
        "check FILE.qcf [--warnings-as-errors] [--destination N]\n"
        "       [--options marine,narrow,expand,highpower]\n"
        "  prints each marked cell as SHEETREF, channel, column, text and W or E,\n"
        "  separated by tabs; exit status 1 when an error is marked (with\n"
        "  --warnings-as-errors also when a warning is)";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(
            kUsage, {R"(check mine.qcf)", R"(check mine.qcf --warnings-as-errors | cut -f1-3)"});
    try {
        const FileCommandArgs args = ParseFileArgs(argc, argv, 2, {"--destination", "--options"}, 1,
                                                   {"--warnings-as-errors"});
        DocumentSession session;
        if (!session.Open(args.positional[0], args))
            return kExitDataError;
        const bool warningsCount = args.Has("--warnings-as-errors");
        bool failed = false;
        for (const SheetMark& mark : session.CheckMarks()) {
            failed = failed || mark.error || warningsCount;
            // A sheet marked without a marked cell is still named.
            if (!PrintMarkedCells(session.Host(), mark.reference))
                std::printf("%s\t\t\t\t%s\n", TerminalText(mark.reference).c_str(),
                            mark.error ? "E" : "W");
        }
        return failed ? kExitDataError : kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("check", error, kUsage);
    }
}

} // namespace cli

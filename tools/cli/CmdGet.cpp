// rw6810pn-cli get: a cell's text as the sheet draws it, from a clone file or
// a default image: without the sheet's alignment blanks (--raw: with them),
// or as a JSON object (--json).
#include "CellCommands.h"
#include "CellResult.h"
#include "CellSession.h"
#include "CliUsage.h"
#include "FileCommandArgs.h"

#include <cstdio>

namespace cli {

int RunGet(int argc, char** argv) {
    constexpr const char* kUsage =
        "get CATEGORY INDEX [--file FILE.qcf] [--raw] [--json] [--copy 8|10]\n"
        "       [--destination N] [--options marine,narrow,expand,highpower]\n"
        "  prints the cell's text without the blanks the sheet adds to line up its\n"
        "  columns (a name keeps its leading blanks), and \" [W]\" or \" [E]\" for a\n"
        "  mark; --raw prints the text exactly as the sheet draws it; --json prints\n"
        "  {\"category\": \"CL_Mch_Offset_Freq\", \"index\": 0, \"text\": \"0.600000\",\n"
        "  \"mark\": \"\"} (mark \"W\", \"E\" or \"\")";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(get CL_Mch_Freq 0 --file mine.qcf)",
                                         R"(get CL_Mch_Offset_Freq 0 --json | jq -r .text)"});
    try {
        const CellArgs args = ParseCellArgs(argc, argv, 0, 0, {"--raw", "--json"});
        CellSession session(args);
        if (!session.OpenDocument())
            return kExitDataError;
        PrintCellResult(session,
                        args.document.Has("--raw") ? CellTextForm::kRaw : CellTextForm::kValue,
                        args.document.Has("--json"));
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("get", error, kUsage);
    }
}

} // namespace cli

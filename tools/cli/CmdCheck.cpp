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
#include "SheetNames.h"

#include "app/indMain.h"
#include "sheet/cuiSheet.h"
#include "text/TerminalText.h"

#include <cstdio>
#include <string>

namespace cli {

namespace {

std::string CellText(cuiSheet& sheet, int col, int row) {
    return Trimmed(sheet.DrawRequest(col, row, nullptr, sheet.CellRectangle(col, row)).text);
}

// The row's label: the texts of the sheet's fixed columns in the row, or on a
// sheet without them, the first text of the row left of the marked cell.
std::string RowLabel(cuiSheet& sheet, int row, int markedCol) {
    std::string label;
    const int labelCols = sheet.FixedCols() > 0 ? sheet.FixedCols() : markedCol;
    for (int col = 0; col < labelCols; ++col) {
        if (sheet.ColumnWidth(col) == 0)
            continue;
        const std::string text = CellText(sheet, col, row);
        if (text.empty())
            continue;
        label += (label.empty() ? "" : " ") + text;
        if (sheet.FixedCols() == 0)
            break;
    }
    return label;
}

// Prints the sheet's marked cells; returns whether any was printed.
bool PrintMarkedCells(indMain& host, const std::string& reference) {
    DocumentSheet built(host, reference);
    cuiSheet& sheet = built.Sheet();
    bool any = false;
    for (int row = sheet.FixedRows(); row < sheet.RowCount(); ++row) {
        for (int col = sheet.FixedCols(); col < sheet.ColCount(); ++col) {
            if (sheet.ColumnWidth(col) == 0)
                continue;
            const CellDrawing drawing =
                sheet.DrawRequest(col, row, nullptr, sheet.CellRectangle(col, row));
            if (!drawing.error && !drawing.warning)
                continue;
            std::printf("%s\t%s\t%s\t%s\t%s\n", TerminalText(reference).c_str(),
                        TerminalText(RowLabel(sheet, row, col)).c_str(),
                        TerminalText(ColumnTitle(sheet, col)).c_str(),
                        TerminalText(Trimmed(drawing.text)).c_str(), drawing.error ? "E" : "W");
            any = true;
        }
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

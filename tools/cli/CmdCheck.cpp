// rw6810pn-cli check: every cell that the sheet checks mark, one line each:
// the sheet reference, the channel (the row's label), the column's title, the
// cell's text and "W" or "E", separated by tabs. The marks are the ones the
// sheets draw; exit status 1 when any error is marked (with
// --warnings-as-errors also a warning). With --json the same marks are
// printed as {"marks": [...]}, each with its sheet, channel, column,
// category and index, text and level.
#include "CliUsage.h"
#include "DocumentSession.h"
#include "DocumentSheet.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"
#include "JsonOutput.h"
#include "ShownCells.h"

#include "app/indMain.h"
#include "text/TerminalText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

namespace {

// The marked cells of the sheet.
std::vector<ShownCell> MarkedCells(indMain& host, const std::string& reference) {
    DocumentSheet built(host, reference);
    std::vector<ShownCell> marked;
    for (ShownCell& cell : ShownCells(built.Sheet())) {
        if (cell.error || cell.warning)
            marked.push_back(std::move(cell));
    }
    return marked;
}

void PrintMark(const std::string& reference, const ShownCell* cell, bool error) {
    std::printf("%s\t%s\t%s\t%s\t%s\n", TerminalText(reference).c_str(),
                cell ? TerminalText(cell->channel).c_str() : "",
                cell ? TerminalText(cell->column).c_str() : "",
                cell ? TerminalText(cell->text).c_str() : "", error ? "E" : "W");
}

// A mark as {"sheet", "channel", "column", "category", "index", "text",
// "level"}; a sheet marked without a marked cell has empty texts and null
// category and index.
QJsonObject MarkJson(const std::string& reference, const ShownCell* cell, bool error) {
    QJsonObject object;
    if (cell) {
        object = JsonCell(*cell);
        object.remove("mark");
    } else {
        for (const char* key : {"channel", "column", "text"})
            object[key] = QString();
        object["category"] = QJsonValue::Null;
        object["index"] = QJsonValue::Null;
    }
    object["sheet"] = JsonText(reference);
    object["level"] = error ? QStringLiteral("E") : QStringLiteral("W");
    return object;
}

} // namespace

int RunCheck(int argc, char** argv) {
    constexpr const char* kUsage =
        "check FILE.qcf [--warnings-as-errors] [--json] [--destination N]\n"
        "       [--options marine,narrow,expand,highpower]\n"
        "  prints each marked cell as SHEETREF, channel, column, text and W or E,\n"
        "  separated by tabs; exit status 1 when an error is marked (with\n"
        "  --warnings-as-errors also when a warning is); --json prints\n"
        "  {\"marks\": [{\"sheet\": \"[St_ColCut]GI_Sheet_MemoryCH,0,0\", \"channel\": \"0\",\n"
        "   \"column\": \"Frequency Operating Freq MHz\", \"category\": \"CL_Mch_Freq\",\n"
        "   \"index\": 0, \"text\": \"174.000000\", \"level\": \"W\"}, ...]}";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(
            kUsage,
            {R"(check mine.qcf)", R"(check mine.qcf --warnings-as-errors | cut -f1-3)",
             R"(check mine.qcf --json | jq -r '.marks[] | select(.level == "E") | .text')"});
    try {
        const FileCommandArgs args = ParseFileArgs(argc, argv, 2, {"--destination", "--options"}, 1,
                                                   {"--warnings-as-errors", "--json"});
        DocumentSession session;
        if (!session.Open(args.positional[0], args))
            return kExitDataError;
        const bool warningsCount = args.Has("--warnings-as-errors");
        const bool json = args.Has("--json");
        bool failed = false;
        QJsonArray marks;
        for (const SheetMark& mark : session.CheckMarks()) {
            failed = failed || mark.error || warningsCount;
            const std::vector<ShownCell> cells = MarkedCells(session.Host(), mark.reference);
            for (const ShownCell& cell : cells) {
                if (json)
                    marks.append(MarkJson(mark.reference, &cell, cell.error));
                else
                    PrintMark(mark.reference, &cell, cell.error);
            }
            // A sheet marked without a marked cell is still named.
            if (cells.empty() && json)
                marks.append(MarkJson(mark.reference, nullptr, mark.error));
            else if (cells.empty())
                PrintMark(mark.reference, nullptr, mark.error);
        }
        if (json)
            PrintJson(QJsonObject{{"marks", marks}});
        return failed ? kExitDataError : kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("check", error, kUsage);
    }
}

} // namespace cli

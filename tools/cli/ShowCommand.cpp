// rw6810pn-cli show: builds the sheet of a sheet reference the way the window
// does (its handler, its directives, its column cut) over a document and
// prints it as a text table: the title, then one line per grid row with the
// texts the catalogue gives each cell, a joined cell once across the columns
// it covers, a warning or error mark as " [W]" or " [E]" after the text.
// Hidden columns, and columns and rows with no text at all (margins, spacers,
// separators), are left out. Texts are written as a terminal is given them
// (UTF-8, control characters as "\xNN").
// With --json it prints the sheet as an object instead: its reference, its
// title, the titles of the columns that hold cells, and its rows of cells,
// each with its channel (the row's label), column, category and index, text
// and mark.
#include "ShowCommand.h"
#include "CliUsage.h"
#include "DocumentSession.h"
#include "DocumentSheet.h"
#include "FileCommandArgs.h"
#include "JsonOutput.h"
#include "SheetNames.h"
#include "ShownCells.h"

#include "app/indMain.h"
#include "sheet/cuiSheet.h"
#include "text/TerminalText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

namespace {

// Character positions a UTF-8 text takes on the terminal, counting one for
// each character.
std::size_t Columns(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// One printed cell: the first column it covers, how many columns, its text.
struct Segment {
    int first = 0;
    int span = 1;
    std::string text;
};

std::vector<std::vector<Segment>> SheetSegments(cuiSheet& sheet, std::vector<int>& visible) {
    const int cols = sheet.ColCount();
    const int rows = sheet.RowCount();
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(rows),
                                                std::vector<std::string>(cols));
    std::vector<bool> used(static_cast<std::size_t>(cols), false);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (sheet.ColumnWidth(col) == 0)
                continue;
            const CellDrawing drawing =
                sheet.DrawRequest(col, row, nullptr, sheet.CellRectangle(col, row));
            std::string text = TerminalText(Trimmed(drawing.text));
            if (drawing.error)
                text += " [E]";
            else if (drawing.warning)
                text += " [W]";
            if (!text.empty())
                used[static_cast<std::size_t>(col)] = true;
            texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
        }
    }
    visible.clear();
    for (int col = 0; col < cols; ++col) {
        if (used[static_cast<std::size_t>(col)])
            visible.push_back(col);
    }
    std::vector<std::vector<Segment>> lines;
    for (int row = 0; row < rows; ++row) {
        std::vector<Segment> line;
        bool any = false;
        for (std::size_t v = 0; v < visible.size(); ++v) {
            const int col = visible[v];
            const std::string& text =
                texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            any = any || !text.empty();
            if (sheet.CellAt(col, row).cell->joinLeft && !line.empty() && text.empty()) {
                ++line.back().span;
                continue;
            }
            line.push_back(Segment{static_cast<int>(v), 1, text});
        }
        while (!line.empty() && line.back().text.empty())
            line.pop_back();
        if (any)
            lines.push_back(std::move(line));
    }
    return lines;
}

void PrintSheet(cuiSheet& sheet) {
    const std::string title = TerminalText(Trimmed(sheet.GetTitle()));
    if (!title.empty())
        std::printf("%s\n", title.c_str());
    std::vector<int> visible;
    const std::vector<std::vector<Segment>> lines = SheetSegments(sheet, visible);
    std::vector<std::size_t> widths(visible.size(), 0);
    for (const std::vector<Segment>& line : lines) {
        for (const Segment& segment : line) {
            if (segment.span == 1)
                widths[static_cast<std::size_t>(segment.first)] = std::max(
                    widths[static_cast<std::size_t>(segment.first)], Columns(segment.text));
        }
    }
    for (const std::vector<Segment>& line : lines) {
        std::string out;
        for (const Segment& segment : line) {
            std::size_t width = 0;
            for (int v = segment.first; v < segment.first + segment.span; ++v)
                width += widths[static_cast<std::size_t>(v)];
            width += 3 * static_cast<std::size_t>(segment.span - 1);
            if (!out.empty())
                out += " | ";
            out += segment.text;
            const std::size_t columns = Columns(segment.text);
            out.append(width > columns ? width - columns : 0, ' ');
        }
        out.erase(out.find_last_not_of(' ') + 1);
        std::printf("%s\n", out.c_str());
    }
}

// The sheet as show --json prints it: {"sheet", "caption", "columns", "rows"},
// each row {"channel", "cells"}, each cell as JsonCell gives it without the
// channel its row names.
QJsonObject SheetJson(cuiSheet& sheet, const std::string& reference) {
    const std::vector<ShownCell> cells = ShownCells(sheet);
    std::vector<std::string> titles;
    QJsonArray rows;
    QJsonArray rowCells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const ShownCell& cell = cells[i];
        if (std::find(titles.begin(), titles.end(), cell.column) == titles.end())
            titles.push_back(cell.column);
        QJsonObject object = JsonCell(cell);
        object.remove("channel");
        rowCells.append(object);
        if (i + 1 == cells.size() || cells[i + 1].row != cell.row) {
            QJsonObject row;
            row["channel"] = JsonText(cell.channel);
            row["cells"] = rowCells;
            rows.append(row);
            rowCells = QJsonArray();
        }
    }
    QJsonArray columns;
    for (const std::string& title : titles)
        columns.append(JsonText(title));
    QJsonObject object;
    object["sheet"] = JsonText(reference);
    object["caption"] = JsonText(Trimmed(sheet.GetTitle()));
    object["columns"] = columns;
    object["rows"] = rows;
    return object;
}

} // namespace

int RunShow(int argc, char** argv) {
    constexpr const char* kUsage =
        "show [--file FILE.qcf] SHEETREF [--json] [--destination N]\n"
        "       [--options marine,narrow,expand,highpower]\n"
        "  SHEETREF is a sheet reference as the tree gives it (see list sheets), for\n"
        "  example \"[St_ColCut]GI_Sheet_MemoryCH,0,0\", \"GI_Sheet_BankName,5\" or\n"
        "  \"[St_Common]GI_Sheet_Common,9\"; a caption of the tree such as \"0 - 99\";\n"
        "  or a channel sheet's number as export takes it (0 to 3). --json prints\n"
        "  {\"sheet\": \"[St_ColCut]GI_Sheet_CallCh,3\", \"caption\": \"CALL CH\",\n"
        "   \"columns\": [\"Frequency Operating Freq MHz\", ...],\n"
        "   \"rows\": [{\"channel\": \"C\", \"cells\": [{\"column\": \"Frequency Operating\n"
        "   Freq MHz\", \"category\": \"CL_Mch_Freq\", \"index\": 206, \"text\":\n"
        "   \"146.520000\", \"mark\": \"\"}, ...]}]}";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(
            kUsage, {R"(show --file mine.qcf "[St_ColCut]GI_Sheet_MemoryCH,0,0")",
                     R"(show --file mine.qcf "Bank Name")",
                     R"(show --file mine.qcf 3 --json | jq -r '.rows[].cells[].text')"});
    try {
        const FileCommandArgs args =
            ParseFileArgs(argc, argv, 2, {"--file", "--destination", "--options"}, 1, {"--json"});
        // The selection lists the catalogue reads its texts from belong to the
        // process-wide objects.
        DocumentSession session;
        if (!session.Open(args))
            return kExitDataError;
        indMain& host = session.Host();
        const std::string reference = CheckedSheetReference(*host.Tree(), args.positional[0]);

        DocumentSheet sheet(host, reference);
        if (args.Has("--json"))
            PrintJson(SheetJson(sheet.Sheet(), reference));
        else
            PrintSheet(sheet.Sheet());
        return kExitOk;
    } catch (const UsageError& error) {
        return ReportUsage("show", error, kUsage);
    }
}

} // namespace cli

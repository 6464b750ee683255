// rw6810pn-cli list: the names a user types into the other commands: the
// destinations with their transmit bands, the tree's sheets with their sheet
// references, the categories a sheet's cells use with their column titles,
// and the items of a list cell in the list's order.
#include "CellSession.h"
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "ListCommand.h"
#include "SheetNames.h"

#include "app/SheetReference.h"
#include "app/indMain.h"
#include "app/iuiTree.h"
#include "radio/image/Destinations.h"
#include "sheet/NameTables.h"
#include "sheet/cmcListIndex.h"
#include "sheet/cuiSheet.h"
#include "text/TerminalText.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace cli {

namespace {

constexpr const char* kUsage =
    "list destinations | sheets | categories SHEETREF | items CATEGORY [INDEX] [--copy 8|10]\n"
    "       [--destination N] [--options marine,narrow,expand,highpower]";

std::string Megahertz(std::uint32_t hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%06u", hz / 1000000, hz % 1000000);
    return text;
}

int ListDestinations() {
    for (int destination = 0; destination < Destinations::kCount; ++destination) {
        const Destinations::Band band = Destinations::TransmitBand(destination);
        std::printf("%2d  %-10s  %s-%s MHz\n", destination,
                    std::string(Destinations::Name(destination)).c_str(),
                    Megahertz(band.lowHz).c_str(), Megahertz(band.highHz).c_str());
    }
    return kExitOk;
}

int ListSheets(const FileCommandArgs& args) {
    DocumentSession session;
    if (!session.Open(args))
        return kExitDataError;
    session.Host().Tree()->ForEachNode([](const iuiTreeNode& node, int depth) {
        std::string line(static_cast<std::size_t>(2 * depth), ' ');
        line += TerminalText(Trimmed(node.caption));
        if (!node.Reference().empty())
            line += "  " + TerminalText(node.Reference());
        std::printf("%s\n", line.c_str());
    });
    return kExitOk;
}

int ListCategories(const FileCommandArgs& args, const std::string& reference) {
    if (!SheetDefined(ParseSheetReference(reference).key))
        throw UsageError{"'" + reference + "' names no sheet"};
    DocumentSession session;
    if (!session.Open(args))
        return kExitDataError;
    session.Host().ShowSheet(reference);
    cuiSheet& sheet = *session.Host().Sheet();
    std::set<int> listed;
    for (int col = 0; col < sheet.ColCount(); ++col) {
        for (int row = sheet.FixedRows(); row < sheet.RowCount(); ++row) {
            const cmcCellObj& cell = *sheet.CellAt(col, row).cell;
            if (cell.category == kNoCategory || !cell.selectable ||
                !listed.insert(cell.category).second)
                continue;
            std::printf("%s  %s\n", std::string(CategoryName(cell.category)).c_str(),
                        TerminalText(ColumnTitle(sheet, col)).c_str());
        }
    }
    return kExitOk;
}

int ListItems(int argc, char** argv) {
    // "items CATEGORY [INDEX] ...": the cell commands' arguments, INDEX 0
    // when left out.
    std::vector<char*> words(argv + 1, argv + argc);
    static char firstRow[] = "0";
    if (words.size() < 4 || std::string(words[3]).starts_with("--"))
        words.insert(words.begin() + std::min<std::ptrdiff_t>(3, std::ssize(words)), firstRow);
    CellSession session(ParseCellArgs(static_cast<int>(words.size()), words.data(), 0, 0, {}));
    if (!session.OpenDocument())
        return kExitDataError;
    const CellSession::Outcome opened = session.Send(kCmdEnter);
    const std::optional<HeadlessMainView::OpenedList> list = session.View().openedList;
    if (opened.jumped || !list) {
        std::fprintf(stderr, "rw6810pn-cli list: %s opens no list\n", session.CellName().c_str());
        return kExitDataError;
    }
    for (const cmcListItem& item :
         ListIndex().Build(list->listKey, list->itemCategory).displayOrder)
        std::printf("%s\n", TerminalText(item.text).c_str());
    return kExitOk;
}

} // namespace

int RunList(int argc, char** argv) {
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage, {R"(list sheets)", R"(list items CL_Mch_Dup)"});
    try {
        const std::string what = argc > 2 ? argv[2] : "";
        if (what == "items")
            return ListItems(argc, argv);
        const FileCommandArgs args = ParseFileArgs(argc, argv, 3, {"--destination", "--options"},
                                                   what == "categories" ? 1 : 0);
        DestinationOption(args);
        OptionFlags(args);
        if (what == "destinations")
            return ListDestinations();
        if (what == "sheets")
            return ListSheets(args);
        if (what == "categories")
            return ListCategories(args, args.positional[0]);
        throw UsageError{what.empty() ? "what to list is needed" : "cannot list '" + what + "'"};
    } catch (const UsageError& error) {
        return ReportUsage("list", error, kUsage);
    }
}

} // namespace cli

// rw6810pn-cli list: the names a user types into the other commands: the
// destinations with their transmit bands, the tree's sheets with their sheet
// references, the categories a sheet's cells use with their column titles,
// the items of a list cell in the list's order, and the serial ports by
// number.
#include "CellSession.h"
#include "CliEnviron.h"
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "ListCommand.h"
#include "SheetNames.h"

#include "app/SheetReference.h"
#include "app/indMain.h"
#include "app/iuiTree.h"
#include "base/ProcessObjects.h"
#include "base/indEnviron.h"
#include "clone/PortMap.h"
#include "radio/image/Destinations.h"
#include "sheet/NameTables.h"
#include "sheet/cmcListIndex.h"
#include "sheet/cuiSheet.h"
#include "text/TerminalText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cli {

namespace {

constexpr const char* kUsage =
    "list destinations | sheets | categories [SHEETREF] | items CATEGORY [INDEX] | ports\n"
    "       [--copy 8|10] [--destination N] [--options marine,narrow,expand,highpower]\n"
    "  categories without SHEETREF lists every sheet of the tree with its categories;\n"
    "  ports lists the port numbers --port takes with the devices they stand for";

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

// The categories of the shown sheet's cells with their column titles, each
// once, after the indent.
void PrintCategories(cuiSheet& sheet, const char* indent) {
    std::set<int> listed;
    for (int col = 0; col < sheet.ColCount(); ++col) {
        for (int row = sheet.FixedRows(); row < sheet.RowCount(); ++row) {
            const cmcCellObj& cell = *sheet.CellAt(col, row).cell;
            if (cell.category == kNoCategory || !cell.selectable ||
                !listed.insert(cell.category).second)
                continue;
            std::printf("%s%s  %s\n", indent, std::string(CategoryName(cell.category)).c_str(),
                        TerminalText(ColumnTitle(sheet, col)).c_str());
        }
    }
}

int ListCategories(const FileCommandArgs& args, const std::string& argument) {
    DocumentSession session;
    if (!session.Open(args))
        return kExitDataError;
    session.Host().ShowSheet(CheckedSheetReference(*session.Host().Tree(), argument));
    PrintCategories(*session.Host().Sheet(), "");
    return kExitOk;
}

// Every sheet of the tree: its caption and reference, then its categories
// indented.
int ListAllCategories(const FileCommandArgs& args) {
    DocumentSession session;
    if (!session.Open(args))
        return kExitDataError;
    std::vector<std::pair<std::string, std::string>> sheets;
    session.Host().Tree()->ForEachNode([&sheets](const iuiTreeNode& node, int) {
        const std::string reference(node.Reference());
        if (!reference.empty() && SheetDefined(ParseSheetReference(reference).key))
            sheets.emplace_back(Trimmed(node.caption), reference);
    });
    for (const auto& [caption, reference] : sheets) {
        std::printf("%s  %s\n", TerminalText(caption).c_str(), TerminalText(reference).c_str());
        session.Host().ShowSheet(reference);
        PrintCategories(*session.Host().Sheet(), "  ");
    }
    return kExitOk;
}

// The serial ports by number with the device each stands for, numbering
// devices seen for the first time as the radio commands do.
int ListPorts() {
    CliEnviron settings;
    PortMap ports(Environ());
    const std::vector<int> numbers = ports.ListSerialPorts();
    for (const int port : numbers)
        std::printf("%3d  %s\n", port, TerminalText(ports.PortPath(port)).c_str());
    if (numbers.empty())
        std::fprintf(stderr, "rw6810pn-cli list: no serial port found; the radio commands also "
                             "take a device path (--port /dev/ttyUSB0)\n");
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
        return PrintCommandHelp(kUsage,
                                {R"(list sheets)", R"(list items CL_Mch_Dup)", R"(list ports)"});
    try {
        const std::string what = argc > 2 ? argv[2] : "";
        if (what == "items")
            return ListItems(argc, argv);
        // "categories" takes a sheet reference or none (every sheet).
        std::size_t words = 0;
        for (int i = 3; i < argc; ++i) {
            const std::string word = argv[i];
            if (word == "--destination" || word == "--options")
                ++i;
            else if (!word.starts_with("--"))
                ++words;
        }
        const FileCommandArgs args =
            ParseFileArgs(argc, argv, 3, {"--destination", "--options"},
                          what == "categories" ? std::min<std::size_t>(words, 1) : 0);
        DestinationOption(args);
        OptionFlags(args);
        if (what == "destinations")
            return ListDestinations();
        if (what == "sheets")
            return ListSheets(args);
        if (what == "categories")
            return args.positional.empty() ? ListAllCategories(args)
                                           : ListCategories(args, args.positional[0]);
        if (what == "ports")
            return ListPorts();
        throw UsageError{what.empty() ? "what to list is needed" : "cannot list '" + what + "'"};
    } catch (const UsageError& error) {
        return ReportUsage("list", error, kUsage);
    }
}

} // namespace cli

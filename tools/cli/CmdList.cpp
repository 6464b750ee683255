// rw6810pn-cli list: the names a user types into the other commands: the
// destinations with their transmit bands, the tree's sheets with their sheet
// references, the categories a sheet's cells use with their column titles,
// the items of a list cell in the list's order, and the serial ports by
// number; with --json each as an array of objects.
#include "CellSession.h"
#include "CliEnviron.h"
#include "CliUsage.h"
#include "DocumentSession.h"
#include "FileCommandArgs.h"
#include "JsonOutput.h"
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

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cli {

namespace {

// Shared by RunList's help and by ReportUsage, so the usage shown on an error is the same text as
// the help.
constexpr const char* kUsage =
    "list destinations | sheets | categories [SHEETREF] | items CATEGORY [INDEX] | ports\n"
    "       [--json] [--copy 8|10] [--destination N]\n"
    "       [--options marine,narrow,expand,highpower]\n"
    "  categories without SHEETREF lists every sheet of the tree with its categories;\n"
    "  ports lists the port numbers --port takes with the devices they stand for.\n"
    "  --json prints an array of objects:\n"
    "    destinations  {\"number\": 0, \"name\": \"USA_A_0000\",\n"
    "                   \"transmitBand\": {\"lowHz\": 144000000, \"highHz\": 148000000}}\n"
    "    sheets        {\"caption\": \"0 - 99\", \"depth\": 2,\n"
    "                   \"reference\": \"[St_ColCut]GI_Sheet_MemoryCH,0,0\"}\n"
    "    categories    {\"category\": \"CL_Mch_Dup\", \"column\": \"DUP\"}; without SHEETREF\n"
    "                   {\"caption\", \"reference\", \"categories\": [...]} for each sheet\n"
    "    items         {\"text\": \"-DUP\", \"current\": false}\n"
    "    ports         {\"port\": 1, \"device\": \"/dev/ttyUSB0\"}";

// Splits hertz into whole megahertz and a six-digit remainder: 144000000 gives "144.000000", and
// 146520000 gives "146.520000".
std::string Megahertz(std::uint32_t hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%06u", hz / 1000000, hz % 1000000);
    return text;
}

int ListDestinations(bool json) {
    QJsonArray list;
    // Destinations are numbered from 0 to Destinations::kCount - 1 and listed in that order.
    for (int destination = 0; destination < Destinations::kCount; ++destination) {
        const Destinations::Band band = Destinations::TransmitBand(destination);
        if (json) {
            list.append(QJsonObject{
                {"number", destination},
                {"name", JsonText(Destinations::Name(destination))},
                {"transmitBand", QJsonObject{{"lowHz", static_cast<qint64>(band.lowHz)},
                                             {"highHz", static_cast<qint64>(band.highHz)}}}});
            continue;
        }
        // Text lines have a two-wide number, the name left-aligned in ten columns, then the
        // transmit band in megahertz.
        std::printf("%2d  %-10s  %s-%s MHz\n", destination,
                    std::string(Destinations::Name(destination)).c_str(),
                    Megahertz(band.lowHz).c_str(), Megahertz(band.highHz).c_str());
    }
    // In JSON mode nothing is printed inside the loop; the whole array goes out once at the end.
    if (json)
        PrintJson(list);
    return kExitOk;
}

// Nodes come in ForEachNode's order with their depth, and text mode indents two spaces per level,
// so a depth-2 node gets four spaces.
int ListSheets(const FileCommandArgs& args) {
    DocumentSession session;
    if (!session.Open(args))
        return kExitDataError;
    const bool json = args.Has("--json");
    QJsonArray list;
    session.Host().Tree()->ForEachNode([json, &list](const iuiTreeNode& node, int depth) {
        if (json) {
            list.append(QJsonObject{{"caption", JsonText(Trimmed(node.caption))},
                                    {"reference", JsonText(node.Reference())},
                                    {"depth", depth}});
            return;
        }
        std::string line(static_cast<std::size_t>(2 * depth), ' ');
        line += TerminalText(Trimmed(node.caption));
        // A node with an empty reference prints only its caption.
        if (!node.Reference().empty())
            line += "  " + TerminalText(node.Reference());
        std::printf("%s\n", line.c_str());
    });
    if (json)
        PrintJson(list);
    return kExitOk;
}

// The categories of the shown sheet's cells with their column titles, each
// once: printed after the indent, or with json returned as
// [{"category", "column"}].
QJsonArray ListSheetCategories(cuiSheet& sheet, const char* indent, bool json) {
    QJsonArray list;
    std::set<int> listed;
    for (int col = 0; col < sheet.ColCount(); ++col) {
        for (int row = sheet.FixedRows(); row < sheet.RowCount(); ++row) {
            const cmcCellObj& cell = *sheet.CellAt(col, row).cell;
            // Checks run left to right: insert is reached only for a selectable cell with a
            // category, so a non-selectable cell never marks its category as listed. The title
            // comes from the first column where the category appears, scanning column by column
            // below the fixed rows.
            if (cell.category == kNoCategory || !cell.selectable ||
                !listed.insert(cell.category).second)
                continue;
            const std::string name(CategoryName(cell.category));
            const std::string title = ColumnTitle(sheet, col);
            if (json)
                list.append(QJsonObject{{"category", JsonText(name)}, {"column", JsonText(title)}});
            else
                std::printf("%s%s  %s\n", indent, name.c_str(), TerminalText(title).c_str());
        }
    }
    // In text mode the lines are already printed and the returned array stays empty.
    return list;
}

int ListCategories(const FileCommandArgs& args, const std::string& argument) {
    DocumentSession session;
    if (!session.Open(args))
        return kExitDataError;
    // The argument is checked against the tree before it is shown; the categories then come from
    // whatever sheet Host().Sheet() holds after ShowSheet.
    session.Host().ShowSheet(CheckedSheetReference(*session.Host().Tree(), argument));
    const bool json = args.Has("--json");
    const QJsonArray list = ListSheetCategories(*session.Host().Sheet(), "", json);
    if (json)
        PrintJson(list);
    return kExitOk;
}

// Every sheet of the tree: its caption and reference, then its categories
// indented.
int ListAllCategories(const FileCommandArgs& args) {
    DocumentSession session;
    if (!session.Open(args))
        return kExitDataError;
    std::vector<std::pair<std::string, std::string>> sheets;
    // Only nodes whose reference is non-empty and parses to a defined sheet key are kept, with
    // their trimmed captions.
    session.Host().Tree()->ForEachNode([&sheets](const iuiTreeNode& node, int) {
        const std::string reference(node.Reference());
        if (!reference.empty() && SheetDefined(ParseSheetReference(reference).key))
            sheets.emplace_back(Trimmed(node.caption), reference);
    });
    const bool json = args.Has("--json");
    QJsonArray list;
    for (const auto& [caption, reference] : sheets) {
        if (!json)
            std::printf("%s  %s\n", TerminalText(caption).c_str(), TerminalText(reference).c_str());
        // Each ShowSheet replaces the shown sheet, so Host().Sheet() has to be read after it for
        // every reference.
        session.Host().ShowSheet(reference);
        const QJsonArray categories = ListSheetCategories(*session.Host().Sheet(), "  ", json);
        if (json)
            list.append(QJsonObject{{"caption", JsonText(caption)},
                                    {"reference", JsonText(reference)},
                                    {"categories", categories}});
    }
    if (json)
        PrintJson(list);
    return kExitOk;
}

// The serial ports by number with the device each stands for, numbering
// devices seen for the first time as the radio commands do.
int ListPorts(bool json) {
    CliEnviron settings;
    PortMap ports(Environ());
    // Port numbers come from the PortMap built on Environ(), and each one is turned back into its
    // device path.
    const std::vector<int> numbers = ports.ListSerialPorts();
    QJsonArray list;
    for (const int port : numbers) {
        const std::string device = ports.PortPath(port);
        if (json)
            list.append(QJsonObject{{"port", port}, {"device", QString::fromLocal8Bit(device)}});
        else
            std::printf("%3d  %s\n", port, TerminalText(device).c_str());
    }
    if (json)
        PrintJson(list);
    // No ports is not a failure: the exit status stays kExitOk, JSON mode prints an empty array,
    // and the hint goes to standard error.
    if (numbers.empty())
        std::fprintf(stderr, "rw6810pn-cli list: no serial port found; the radio commands also "
                             "take a device path (--port /dev/ttyUSB0)\n");
    return kExitOk;
}

// words starts at argv[1], so words[0] is "list", words[1] "items", words[2] the category and
// words[3] the index.
int ListItems(int argc, char** argv) {
    // "items CATEGORY [INDEX] ...": the cell commands' arguments, INDEX 0
    // when left out.
    std::vector<char*> words(argv + 1, argv + argc);
    static char firstRow[] = "0";
    // "list items CL_Mch_Dup --json" becomes "list items CL_Mch_Dup 0 --json". With only "list
    // items", std::min inserts at the end, so the position never passes the size. firstRow is
    // static so that its char* stays valid inside words.
    if (words.size() < 4 || std::string(words[3]).starts_with("--"))
        words.insert(words.begin() + std::min<std::ptrdiff_t>(3, std::ssize(words)), firstRow);
    const CellArgs args =
        ParseCellArgs(static_cast<int>(words.size()), words.data(), 0, 0, {"--json"});
    const bool json = args.document.Has("--json");
    CellSession session(args);
    if (!session.OpenDocument())
        return kExitDataError;
    // Enter is sent to the cell as the grid would send it; a jump, or no list left open
    // afterwards, means the cell offers no items.
    const CellSession::Outcome opened = session.Send(kCmdEnter);
    const std::optional<HeadlessMainView::OpenedList> list = session.View().openedList;
    if (opened.jumped || !list) {
        std::fprintf(stderr, "rw6810pn-cli list: %s opens no list\n", session.CellName().c_str());
        return kExitDataError;
    }
    QJsonArray items;
    for (const cmcListItem& item :
         ListIndex().Build(list->listKey, list->itemCategory).displayOrder) {
        if (json)
            items.append(
                QJsonObject{{"text", JsonText(item.text)}, {"current", item.value == list->value}});
        else
            std::printf("%s\n", TerminalText(item.text).c_str());
    }
    if (json)
        PrintJson(items);
    return kExitOk;
}

} // namespace

int RunList(int argc, char** argv) {
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage,
                                {R"(list sheets)", R"(list items CL_Mch_Dup)", R"(list ports)",
                                 R"(list sheets --json | jq -r '.[].reference')"});
    try {
        // argv[2] names what to list; a missing word gives an empty string, and that string
        // reaches the UsageError at the end.
        const std::string what = argc > 2 ? argv[2] : "";
        if (what == "items")
            return ListItems(argc, argv);
        // "categories" takes a sheet reference or none (every sheet).
        std::size_t words = 0;
        // Counts the plain words after the kind, skipping the value after --destination or
        // --options, so that categories expects one positional argument when a SHEETREF was typed
        // and none otherwise; the other kinds expect none.
        for (int i = 3; i < argc; ++i) {
            const std::string word = argv[i];
            if (word == "--destination" || word == "--options")
                ++i;
            else if (!word.starts_with("--"))
                ++words;
        }
        const FileCommandArgs args =
            ParseFileArgs(argc, argv, 3, {"--destination", "--options"},
                          what == "categories" ? std::min<std::size_t>(words, 1) : 0, {"--json"});
        // Both are called with the parsed arguments for every kind, including destinations and
        // ports, before dispatch.
        DestinationOption(args);
        OptionFlags(args);
        if (what == "destinations")
            return ListDestinations(args.Has("--json"));
        if (what == "sheets")
            return ListSheets(args);
        if (what == "categories")
            return args.positional.empty() ? ListAllCategories(args)
                                           : ListCategories(args, args.positional[0]);
        if (what == "ports")
            return ListPorts(args.Has("--json"));
        // Any other kind, or none, is a usage error.
        throw UsageError{what.empty() ? "what to list is needed" : "cannot list '" + what + "'"};
    } catch (const UsageError& error) {
        return ReportUsage("list", error, kUsage);
    }
}

} // namespace cli

// rw6810pn-cli diff: every address of the filed range where two clone files
// differ, as "%04X : %02X -> %02X"; with --fields, every cell of the tree's
// sheets whose text or mark differs, as show prints it: sheet reference,
// channel (the row's label), column title, old text and new text, separated
// by tabs. With --json either list is printed as {"same": bool,
// "differences": [...]}.
// As diff tools do, it exits 0 when the files are the same, 1 when they
// differ and 2 when one cannot be read.
#include "CliUsage.h"
#include "DocumentSession.h"
#include "DocumentSheet.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"
#include "FileErrorNote.h"
#include "JsonOutput.h"
#include "SheetNames.h"
#include "ShownCells.h"

#include "app/SheetReference.h"
#include "app/indMain.h"
#include "app/iuiTree.h"
#include "files/QcfDocumentFile.h"
#include "radio/image/RadioIdentity.h"
#include "radio/image/cmcEeprom.h"
#include "text/TerminalText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cli {

namespace {

constexpr int kExitTrouble = 2;

bool ReadImage(const std::string& path, cmcEeprom& image) {
    image.Resize(EepromMap::kImageSize);
    const QcfOpenResult read = OpenCloneFile(PathArgument(path), image, RadioIdentity{}, &Texts());
    if (read.code != 0)
        PrintFileErrorNote(path, read.failure);
    return read.code == 0;
}

void PrintJsonResult(const QJsonArray& differences) {
    PrintJson(QJsonObject{{"same", differences.isEmpty()}, {"differences", differences}});
}

int DiffBytes(const std::string& firstPath, const std::string& secondPath, bool json) {
    cmcEeprom first;
    cmcEeprom second;
    if (!ReadImage(firstPath, first) || !ReadImage(secondPath, second))
        return kExitTrouble;
    QJsonArray differences;
    bool differ = false;
    for (std::int32_t address = EepromMap::kClonedFirst; address <= EepromMap::kClonedLast;
         ++address) {
        const std::uint8_t a = first.GetByte(address);
        const std::uint8_t b = second.GetByte(address);
        if (a == b)
            continue;
        if (json)
            differences.append(QJsonObject{{"address", address}, {"a", a}, {"b", b}});
        else
            std::printf("%04X : %02X -> %02X\n", static_cast<unsigned>(address), a, b);
        differ = true;
    }
    if (json)
        PrintJsonResult(differences);
    return differ ? kExitDataError : kExitOk;
}

// A cell by the names the user sees: the sheet reference, the channel and the
// column (with a count for a name that repeats), and what it shows.
struct Field {
    std::string sheet;
    std::string channel;
    std::string column;
    ShownCell cell;

    std::string Name() const { return sheet + '\t' + channel + '\t' + column; }
};

// The cells of every sheet of the file's tree; nothing when the file cannot
// be read (its message printed).
std::optional<std::vector<Field>> ReadFields(const std::string& path, const FileCommandArgs& args) {
    DocumentSession session;
    if (!session.Open(path, args))
        return std::nullopt;
    std::vector<std::string> references;
    session.Host().Tree()->ForEachNode([&references](const iuiTreeNode& node, int) {
        const std::string reference(node.Reference());
        if (!reference.empty() && SheetDefined(ParseSheetReference(reference).key))
            references.push_back(reference);
    });
    std::vector<Field> fields;
    std::map<std::string, int> seen;
    for (const std::string& reference : references) {
        DocumentSheet sheet(session.Host(), reference);
        for (ShownCell& cell : ShownCells(sheet.Sheet())) {
            Field field{reference, cell.channel, cell.column, std::move(cell)};
            if (const int repeats = seen[field.Name()]++; repeats > 0)
                field.column += " (" + std::to_string(repeats + 1) + ")";
            fields.push_back(std::move(field));
        }
    }
    return fields;
}

// What a file shows in a cell, as {"text", "mark"}; null for a cell its
// sheets do not have.
QJsonValue JsonSide(const ShownCell* cell) {
    if (!cell)
        return QJsonValue::Null;
    return QJsonObject{{"text", JsonText(cell->text)},
                       {"mark", JsonMark(cell->warning, cell->error)}};
}

int DiffFields(const std::string& firstPath, const std::string& secondPath,
               const FileCommandArgs& args) {
    const std::optional<std::vector<Field>> first = ReadFields(firstPath, args);
    if (!first)
        return kExitTrouble;
    const std::optional<std::vector<Field>> second = ReadFields(secondPath, args);
    if (!second)
        return kExitTrouble;
    std::map<std::string, const Field*> newFields;
    for (const Field& field : *second)
        newFields[field.Name()] = &field;
    const bool json = args.Has("--json");
    QJsonArray differences;
    bool differ = false;
    const auto report = [&](const Field& field, const ShownCell* before, const ShownCell* after) {
        differ = true;
        if (json) {
            differences.append(QJsonObject{{"sheet", JsonText(field.sheet)},
                                           {"channel", JsonText(field.channel)},
                                           {"column", JsonText(field.column)},
                                           {"a", JsonSide(before)},
                                           {"b", JsonSide(after)}});
            return;
        }
        std::printf("%s\t%s\t%s\n", TerminalText(field.Name()).c_str(),
                    TerminalText(before ? before->Marked() : std::string()).c_str(),
                    TerminalText(after ? after->Marked() : std::string()).c_str());
    };
    for (const Field& field : *first) {
        const auto found = newFields.find(field.Name());
        const ShownCell* after = found == newFields.end() ? nullptr : &found->second->cell;
        if (found != newFields.end())
            newFields.erase(found);
        if ((after ? after->Marked() : std::string()) != field.cell.Marked())
            report(field, &field.cell, after);
    }
    // Cells that only the second file's sheets have (another destination).
    for (const Field& field : *second) {
        if (newFields.count(field.Name()) != 0 && !field.cell.Marked().empty())
            report(field, nullptr, &field.cell);
    }
    if (json)
        PrintJsonResult(differences);
    return differ ? kExitDataError : kExitOk;
}

} // namespace

int RunDiff(int argc, char** argv) {
    constexpr const char* kUsage =
        "diff A.qcf B.qcf [--json] [--fields]\n"
        "       [--options marine,narrow,expand,highpower] (--options with --fields)\n"
        "  without --fields, each differing address as \"ADDR : A -> B\"; with it, each\n"
        "  cell whose text differs as SHEETREF, channel, column, A's text and B's\n"
        "  text, separated by tabs. Exit status 0 same, 1 different, 2 trouble.\n"
        "  --json prints {\"same\": false, \"differences\": [...]}, each difference\n"
        "  {\"address\": 4660, \"a\": 0, \"b\": 255}, with --fields\n"
        "  {\"sheet\": \"[St_ColCut]GI_Sheet_MemoryCH,0,0\", \"channel\": \"0\",\n"
        "   \"column\": \"DUP\", \"a\": {\"text\": \"OFF\", \"mark\": \"\"},\n"
        "   \"b\": {\"text\": \"-DUP\", \"mark\": \"\"}} (null for a cell a file has not)";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(
            kUsage, {R"(diff old.qcf new.qcf)", R"(diff old.qcf new.qcf --fields)",
                     R"(diff old.qcf new.qcf --fields --json | jq '.differences[].column')"});
    try {
        const FileCommandArgs args =
            ParseFileArgs(argc, argv, 2, {"--options"}, 2, {"--fields", "--json"});
        if (!args.Has("--fields")) {
            if (args.Has("--options"))
                throw UsageError{"--options goes with --fields"};
            return DiffBytes(args.positional[0], args.positional[1], args.Has("--json"));
        }
        OptionFlags(args);
        return DiffFields(args.positional[0], args.positional[1], args);
    } catch (const UsageError& error) {
        return ReportUsage("diff", error, kUsage);
    }
}

} // namespace cli

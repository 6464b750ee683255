// rw6810pn-cli diff: every address of the filed range where two clone files
// differ, as "%04X : %02X -> %02X"; with --fields, every cell of the tree's
// sheets whose text or mark differs, as show prints it: sheet reference,
// channel (the row's label), column title, old text and new text, separated
// by tabs.
// As diff tools do, it exits 0 when the files are the same, 1 when they
// differ and 2 when one cannot be read.
#include "CliUsage.h"
#include "DocumentSession.h"
#include "DocumentSheet.h"
#include "FileCommandArgs.h"
#include "FileCommands.h"
#include "FileErrorNote.h"
#include "SheetNames.h"
#include "ShownCells.h"

#include "app/SheetReference.h"
#include "app/indMain.h"
#include "app/iuiTree.h"
#include "files/QcfDocumentFile.h"
#include "radio/image/RadioIdentity.h"
#include "radio/image/cmcEeprom.h"
#include "text/TerminalText.h"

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

int DiffBytes(const std::string& firstPath, const std::string& secondPath) {
    cmcEeprom first;
    cmcEeprom second;
    if (!ReadImage(firstPath, first) || !ReadImage(secondPath, second))
        return kExitTrouble;
    bool differ = false;
    for (std::int32_t address = EepromMap::kClonedFirst; address <= EepromMap::kClonedLast;
         ++address) {
        const std::uint8_t a = first.GetByte(address);
        const std::uint8_t b = second.GetByte(address);
        if (a == b)
            continue;
        std::printf("%04X : %02X -> %02X\n", static_cast<unsigned>(address), a, b);
        differ = true;
    }
    return differ ? kExitDataError : kExitOk;
}

// A cell by the names the user sees: the sheet reference, the channel and the
// column, separated by tabs, and a count for a name that repeats.
struct Field {
    std::string name;
    std::string text;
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
        for (const ShownCell& cell : ShownCells(sheet.Sheet())) {
            std::string name = reference + '\t' + cell.channel + '\t' + cell.column;
            if (const int repeats = seen[name]++; repeats > 0)
                name += " (" + std::to_string(repeats + 1) + ")";
            fields.push_back(Field{std::move(name), cell.Marked()});
        }
    }
    return fields;
}

int DiffFields(const std::string& firstPath, const std::string& secondPath,
               const FileCommandArgs& args) {
    const std::optional<std::vector<Field>> first = ReadFields(firstPath, args);
    if (!first)
        return kExitTrouble;
    const std::optional<std::vector<Field>> second = ReadFields(secondPath, args);
    if (!second)
        return kExitTrouble;
    std::map<std::string, const std::string*> newTexts;
    for (const Field& field : *second)
        newTexts[field.name] = &field.text;
    bool differ = false;
    const auto print = [&differ](const std::string& name, const std::string& before,
                                 const std::string& after) {
        std::printf("%s\t%s\t%s\n", TerminalText(name).c_str(), TerminalText(before).c_str(),
                    TerminalText(after).c_str());
        differ = true;
    };
    for (const Field& field : *first) {
        const auto found = newTexts.find(field.name);
        const std::string after = found == newTexts.end() ? std::string() : *found->second;
        if (found != newTexts.end())
            newTexts.erase(found);
        if (after != field.text)
            print(field.name, field.text, after);
    }
    // Cells that only the second file's sheets have (another destination).
    for (const Field& field : *second) {
        if (newTexts.count(field.name) != 0 && !field.text.empty())
            print(field.name, std::string(), field.text);
    }
    return differ ? kExitDataError : kExitOk;
}

} // namespace

int RunDiff(int argc, char** argv) {
    constexpr const char* kUsage =
        "diff A.qcf B.qcf [--fields [--options marine,narrow,expand,highpower]]\n"
        "  without --fields, each differing address as \"ADDR : A -> B\"; with it, each\n"
        "  cell whose text differs as SHEETREF, channel, column, A's text and B's\n"
        "  text, separated by tabs. Exit status 0 same, 1 different, 2 trouble";
    if (AsksForHelp(argc, argv))
        return PrintCommandHelp(kUsage,
                                {R"(diff old.qcf new.qcf)", R"(diff old.qcf new.qcf --fields)"});
    try {
        const FileCommandArgs args = ParseFileArgs(argc, argv, 2, {"--options"}, 2, {"--fields"});
        if (!args.Has("--fields")) {
            if (args.Has("--options"))
                throw UsageError{"--options goes with --fields"};
            return DiffBytes(args.positional[0], args.positional[1]);
        }
        OptionFlags(args);
        return DiffFields(args.positional[0], args.positional[1], args);
    } catch (const UsageError& error) {
        return ReportUsage("diff", error, kUsage);
    }
}

} // namespace cli

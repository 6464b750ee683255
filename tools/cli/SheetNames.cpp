/*
 * Resolves the tool's sheet arguments against the program's English overlay and the document's
 * tree. TreeSheetReference maps a caption or a channel sheet number to a reference.
 * CheckedSheetReference then rejects keys the overlay lacks and references the tree does not offer
 * for their key.
 */
#include "SheetNames.h"
#include "FileCommandArgs.h"

#include "app/SheetReference.h"
#include "app/iuiTree.h"
#include "sheet/cuiSheet.h"
#include "text/OverlaySource.h"
#include "text/TerminalText.h"

#include <algorithm>
#include <vector>

namespace cli {

bool SheetDefined(std::string_view key) {
    const std::string entry = std::string("#").append(key);
    const std::string keys[] = {entry + "_Style", entry + "_BasicCell", entry + "_Cells"};
    // Counts overlay lines before "#End_Of_Ovl" that equal one of the three entries. The key is a
    // sheet only if it starts with "GI_Sheet_" and at least three lines match.
    int found = 0;
    for (std::size_t i = 0; i < kOverlayEnglish.count; ++i) {
        const std::string_view line = kOverlayEnglish.lines[i];
        if (line == "#End_Of_Ovl")
            break;
        for (const std::string& wanted : keys)
            found += line == wanted ? 1 : 0;
    }
    return key.starts_with("GI_Sheet_") && found >= 3;
}

std::string Trimmed(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    // For example, "\n 0 - 99 " becomes "  0 - 99 " and then "0 - 99". A text of blanks alone
    // yields an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TreeSheetReference(const iuiTree& tree, std::string_view argument) {
    // Only "0" to "3" count as sheet numbers and are matched against column-cut references. Any
    // other argument is compared with the trimmed captions.
    constexpr std::string_view kChannelSheetNumbers[] = {"0", "1", "2", "3"};
    const bool number = std::find(std::begin(kChannelSheetNumbers), std::end(kChannelSheetNumbers),
                                  argument) != std::end(kChannelSheetNumbers);
    const std::string caption = TypedText(argument);
    std::string found;
    tree.ForEachNode([&](const iuiTreeNode& node, int) {
        const std::string_view reference = node.Reference();
        // The first matching node wins, and nodes without a reference are skipped.
        if (!found.empty() || reference.empty())
            return;
        const SheetReference parts = ParseSheetReference(reference);
        if (number ? parts.kind == kColCutHandlerKind &&
                         std::to_string(parts.SheetNumber()) == argument
                   : Trimmed(node.caption) == caption)
            found = reference;
    });
    // An argument that matches nothing is passed on unchanged, so a full reference still works.
    return found.empty() ? std::string(argument) : found;
}

std::string CheckedSheetReference(const iuiTree& tree, std::string_view argument) {
    const std::string reference = TreeSheetReference(tree, argument);
    const SheetReference parts = ParseSheetReference(reference);
    if (!SheetDefined(parts.key))
        throw UsageError{"'" + EscapeControls(argument) + "' names no sheet"};
    std::vector<std::string> offered;
    tree.ForEachNode([&](const iuiTreeNode& node, int) {
        const std::string_view nodeReference = node.Reference();
        if (!nodeReference.empty() && ParseSheetReference(nodeReference).key == parts.key)
            offered.emplace_back(nodeReference);
    });
    // Accepted are a reference the tree offers for this key, or, when the tree offers the key
    // nowhere, a bare key with no kind and no arguments.
    if (std::find(offered.begin(), offered.end(), reference) != offered.end() ||
        (offered.empty() && parts.kind.empty() && Trimmed(parts.rest).empty()))
        return reference;
    std::string text = "'" + EscapeControls(argument) + "' lies outside the sheets of this radio";
    if (!offered.empty()) {
        text += ": " + parts.key + " is shown as";
        // Lists the tree's references for the key as "A", "A or B" or "A, B or C".
        for (std::size_t i = 0; i < offered.size(); ++i)
            text += (i == 0 ? " " : (i + 1 == offered.size() ? " or " : ", ")) + offered[i];
    }
    throw UsageError{text + " (see list sheets)"};
}

std::string ColumnTitle(cuiSheet& sheet, int col) {
    std::string title;
    // Only the fixed header rows are read. Empty texts are skipped, so no doubled blanks appear.
    for (int row = 0; row < sheet.FixedRows(); ++row) {
        const std::string text =
            Trimmed(sheet.DrawRequest(col, row, nullptr, sheet.CellRectangle(col, row)).text);
        if (text.empty())
            continue;
        title += (title.empty() ? "" : " ") + text;
    }
    return title;
}

} // namespace cli

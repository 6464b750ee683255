#include "SheetNames.h"

#include "app/SheetReference.h"
#include "app/iuiTree.h"
#include "sheet/cuiSheet.h"
#include "text/OverlaySource.h"
#include "text/TerminalText.h"

#include <algorithm>

namespace cli {

bool SheetDefined(std::string_view key) {
    const std::string entry = std::string("#").append(key);
    const std::string keys[] = {entry + "_Style", entry + "_BasicCell", entry + "_Cells"};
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
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TreeSheetReference(const iuiTree& tree, std::string_view argument) {
    constexpr std::string_view kChannelSheetNumbers[] = {"0", "1", "2", "3"};
    const bool number = std::find(std::begin(kChannelSheetNumbers), std::end(kChannelSheetNumbers),
                                  argument) != std::end(kChannelSheetNumbers);
    const std::string caption = TypedText(argument);
    std::string found;
    tree.ForEachNode([&](const iuiTreeNode& node, int) {
        const std::string_view reference = node.Reference();
        if (!found.empty() || reference.empty())
            return;
        const SheetReference parts = ParseSheetReference(reference);
        if (number ? parts.kind == kColCutHandlerKind &&
                         std::to_string(parts.SheetNumber()) == argument
                   : Trimmed(node.caption) == caption)
            found = reference;
    });
    return found.empty() ? std::string(argument) : found;
}

std::string ColumnTitle(cuiSheet& sheet, int col) {
    std::string title;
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

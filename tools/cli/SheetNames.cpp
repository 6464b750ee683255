#include "SheetNames.h"

#include "sheet/cuiSheet.h"
#include "text/OverlaySource.h"

#include <algorithm>

namespace cli {

bool SheetDefined(std::string_view key) {
    const std::string keys[] = {"#" + std::string(key) + "_Style",
                                "#" + std::string(key) + "_BasicCell",
                                "#" + std::string(key) + "_Cells"};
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

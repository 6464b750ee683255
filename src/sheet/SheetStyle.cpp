/*
 * Reads a sheet's style line into a SheetStyle: ReadStyle has ScanGroups pass each group to
 * ApplyStyleOption, which takes the text after the first '=' as the value and updates the field
 * whose name the group starts with.
 */
#include "sheet/SheetStyle.h"

#include "sheet/MarkupParser.h"
#include "sheet/MarkupText.h"

void ApplyStyleOption(SheetStyle& style, std::string_view option, MarkupParser& parser) {
    const std::size_t equals = option.find('=');
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : option.substr(equals + 1);
    if (option.starts_with("TitleString")) {
        if (!value.empty())
            style.titleString = std::string(value);
    } else if (option.starts_with("TitleColor")) {
        parser.LookUpColour(value, style.titleColor);
    } else if (option.starts_with("TitleFont")) {
        // Each TitleFont option replaces any earlier title font with a new one before its spec is
        // applied.
        style.titleFont = parser.NewFont();
        parser.ApplyFontSpec(*style.titleFont, value);
    } else if (option.starts_with("FixedCols")) {
        style.fixedCols = ParseDecimal(value);
    } else if (option.starts_with("FixedRows")) {
        style.fixedRows = ParseDecimal(value);
    } else if (option == "NoPrint") {
        style.noPrint = true;
    } else if (option.starts_with("PrintFontRatio")) {
        style.printFontRatio = ParseDecimal(value);
    } else if (option.starts_with("MultiSelect")) {
        // Any value other than Cell or Line leaves the mode as it was.
        if (value == "Cell")
            style.multiSelect = kMultiSelectCell;
        else if (value == "Line")
            style.multiSelect = kMultiSelectLine;
    } else if (option.starts_with("ColCutMenu")) {
        // These flags are only ever switched on; their value text is not read.
        style.colCutMenu = true;
    } else if (option.starts_with("ColSizing")) {
        style.colSizing = true;
    } else if (option.starts_with("ColorSelectLine")) {
        style.colorSelectLine = true;
    }
}

void ReadStyle(SheetStyle& style, std::string_view line, MarkupParser& parser) {
    ScanGroups(line, [&](std::string_view option) { ApplyStyleOption(style, option, parser); });
}

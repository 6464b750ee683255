// A sheet's style options (title, fixed rows and columns, printing, selection
// and column options) as read from its "_Style" entry.
#pragma once

#include "sheet/CellFont.h"

#include <optional>
#include <string>
#include <string_view>

class MarkupParser;

enum MultiSelectMode : int { kMultiSelectNone = 0, kMultiSelectCell = 1, kMultiSelectLine = 2 };

struct SheetStyle {
    std::optional<std::string> titleString;
    CellColor titleColor = 0xFF000011; // clGrayText
    std::optional<CellFont> titleFont;
    int fixedCols = 0;
    int fixedRows = 0;
    bool noPrint = false;
    int printFontRatio = 100;
    int multiSelect = kMultiSelectNone;
    bool colCutMenu = false;
    bool colSizing = false;
    bool colorSelectLine = false;
};

// Applies one option (the text of one "(...)" group); unknown options are
// ignored. Options match by prefix, "NoPrint" exactly.
void ApplyStyleOption(SheetStyle& style, std::string_view option, MarkupParser& parser);

// Applies every group of a style line.
void ReadStyle(SheetStyle& style, std::string_view line, MarkupParser& parser);

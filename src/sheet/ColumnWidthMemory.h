// Where a sheet's column widths are remembered: the name of the sheet in the
// width list, the settings subkey per name, the clamps and the printer scale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class cmcGTex;

inline constexpr char kCellWidthRegListKey[] = "GI_CellWidthRegList";
inline constexpr int kMinColumnWidth = 10;
inline constexpr int kMaxColumnWidth = 650;

// The lines "sheetKey:name" of the width list, in order.
struct ColumnWidthEntry {
    std::string sheetKey;
    std::string name;
};
std::vector<ColumnWidthEntry> ReadColumnWidthNames(cmcGTex& store);

// The sheet key of a call text "[Handler]Key,arg,...": the part after an
// optional bracketed handler, up to the first comma.
std::string_view SheetKeyOfCallText(std::string_view callText);

// The name of the first list line whose key equals the sheet key; nothing
// when the sheet is not listed (its widths are not remembered).
std::optional<std::string> ColumnWidthNameOf(const std::vector<ColumnWidthEntry>& names,
                                             std::string_view sheetKey);

// The upper clamp of a data column: the grid's client width less the fixed
// columns, itself held within 10..650; 650 while loading or without a window.
int ColumnWidthUpperClamp(std::optional<int> clientWidthLessFixed, bool loading);

// A stored width scaled for a printer: round(stored x f) with
// f = (printer font points / 10) x (printer ppi / screen ppi) x 16 /
//     (font-size percentage x 16 / 100).
int PrinterColumnWidth(int stored, int printerFontPoints, int printerPixelsPerInch,
                       int screenPixelsPerInch, int fontSizePercentage);

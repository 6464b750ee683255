/*
 * Builds the sheet's overlay in memory: the style, base-cell and cell-table entries, followed by
 * fixed cell-model entries. A second vector holds each line's c_str pointer, and the OverlaySource
 * spans that vector. The pointers point into lines_, so lines_ must not change after construction,
 * and copying is deleted.
 */
#include "app/EepromSheetOverlay.h"

namespace {

constexpr int kBytesPerRow = 16;
constexpr char kDigits[] = "0123456789ABCDEF";

} // namespace

EepromSheetOverlay::EepromSheetOverlay(std::int32_t imageSize) {
    const std::string key = kSheetKey;
    lines_ = {"#" + key + "_Style", "(TitleString= EEPROM)(FixedCols=2)(FixedRows=1)",
              "#" + key + "_BasicCell", "{($Basic)}", "#" + key + "_Cells"};
    std::string header = "|{($iChI)}Adr ";
    for (int col = 0; col < kBytesPerRow; ++col)
        header.append("|{($iChI)}").push_back(kDigits[col]);
    lines_.push_back(header);
    // The row count rounds up: an image of 100 bytes gives (100 + 15) / 16 = 7 rows.
    const int rows = (imageSize + kBytesPerRow - 1) / kBytesPerRow;
    for (int row = 0; row < rows; ++row) {
        // For row 2, for example, the line starts "|{($iChI)(%CL_EeDebugWin_Adr[2])}WWWW" and
        // continues with "|{($eWh)(%CL_EeDebugWin_0[2])}WW" through column F.
        std::string subscript = "[";
        subscript.append(std::to_string(row)).append("])}");
        std::string line = "|{($iChI)(%CL_EeDebugWin_Adr";
        line.append(subscript).append("WWWW");
        for (int col = 0; col < kBytesPerRow; ++col) {
            line.append("|{($eWh)(%CL_EeDebugWin_").push_back(kDigits[col]);
            line.append(subscript).append("WW");
        }
        lines_.push_back(line);
    }
    for (const char* line : {
             "#",
             // No column widths are remembered for this sheet.
             "#GI_CellWidthRegList",
             "#",
             "#CellModel_iChI",
             "^-WH(Color=clGray)(Font=,,clWhite,,,fsBold,)",
             "#CellModel_eWh",
             "S<_WHB",
             "#CellModel_Basic",
             "<-(Color=clWindow)(Font=DEFAULT_CHARSET,,clWindowText,-17,,,)",
             "#End_Of_Ovl",
             "",
         })
        lines_.emplace_back(line);
    // The pointers are taken only after the last line is added, because adding lines can
    // reallocate lines_ and move the strings' buffers.
    for (const std::string& line : lines_)
        pointers_.push_back(line.c_str());
    source_ = OverlaySource{pointers_.data(), pointers_.size()};
}

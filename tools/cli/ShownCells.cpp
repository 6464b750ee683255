#include "ShownCells.h"

#include "CellValueText.h"
#include "SheetNames.h"

#include "sheet/NameTables.h"
#include "sheet/cuiSheet.h"

namespace cli {

namespace {

std::string CellText(cuiSheet& sheet, int col, int row) {
    return Trimmed(sheet.DrawRequest(col, row, nullptr, sheet.CellRectangle(col, row)).text);
}

// The row's label: the texts of the sheet's fixed columns in the row, or on a
// sheet without them, the first fixed text of the row left of the cell (a
// setting's name); never a setting's value, which would change the label.
std::string RowLabel(cuiSheet& sheet, int row, int cellCol) {
    std::string label;
    const bool fixedCols = sheet.FixedCols() > 0;
    for (int col = 0; col < (fixedCols ? sheet.FixedCols() : cellCol); ++col) {
        if (sheet.ColumnWidth(col) == 0 ||
            (!fixedCols && sheet.CellAt(col, row).cell->category != kNoCategory))
            continue;
        const std::string text = CellText(sheet, col, row);
        if (text.empty())
            continue;
        label += (label.empty() ? "" : " ") + text;
        if (!fixedCols)
            break;
    }
    return label;
}

} // namespace

std::vector<ShownCell> ShownCells(cuiSheet& sheet) {
    std::vector<std::string> titles;
    for (int col = 0; col < sheet.ColCount(); ++col)
        titles.push_back(col < sheet.FixedCols() || sheet.ColumnWidth(col) == 0
                             ? std::string()
                             : ColumnTitle(sheet, col));
    std::vector<ShownCell> cells;
    for (int row = sheet.FixedRows(); row < sheet.RowCount(); ++row) {
        for (int col = sheet.FixedCols(); col < sheet.ColCount(); ++col) {
            if (sheet.ColumnWidth(col) == 0 || sheet.CellAt(col, row).cell->category == kNoCategory)
                continue;
            const cmcCellObj& cell = *sheet.CellAt(col, row).cell;
            const CellDrawing drawing =
                sheet.DrawRequest(col, row, nullptr, sheet.CellRectangle(col, row));
            cells.push_back(ShownCell{RowLabel(sheet, row, col),
                                      titles[static_cast<std::size_t>(col)],
                                      CellValueText(cell.category, drawing.text), cell.category,
                                      cell.index, row, drawing.warning, drawing.error});
        }
    }
    return cells;
}

} // namespace cli

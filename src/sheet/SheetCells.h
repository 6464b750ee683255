// A sheet's base cell and the second pass over its cell table: every grid row
// parsed (or copied from the row above in a one-line loop) into a table of
// cells, with column widths and row heights grown to fit auto-sized cells.
#pragma once

#include "sheet/SheetRows.h"
#include "sheet/cmcCellObj.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class MarkupParser;
class TextMetrics;

// How the base cell's font size is set: a fixed height (printing; 0 = none),
// else the user's font-size percentage; a printer sheet with a print font
// ratio other than 100 is scaled by it as well.
struct BaseCellFontSize {
    int fixedFontHeight = 0;
    int fontSizePercentage = 100;
    bool forPrinter = false;
    int printFontRatio = 100;
};

// The base cell's whole text: line 0 of the "_BasicCell" entry plus the
// font-size suffix.
std::string BaseCellText(std::string_view basicCellLine, const BaseCellFontSize& size);

// Parses the base cell (one cell, no model, no variables).
void BuildBaseCell(MarkupParser& parser, cmcCellObj& base, std::string_view basicCellLine,
                   const BaseCellFontSize& size);

// The cells of a sheet, row-major, with column widths and row heights.
class SheetCellTable {
public:
    // A fresh table of default cells, widths and heights.
    void Reset(int cols, int rows, int defaultWidth, int defaultHeight);

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    cmcCellObj& At(int col, int row) { return cells_[Slot(col, row)]; }
    const cmcCellObj& At(int col, int row) const { return cells_[Slot(col, row)]; }

    int ColumnWidth(int col) const { return widths_[static_cast<std::size_t>(col)]; }
    int RowHeight(int row) const { return heights_[static_cast<std::size_t>(row)]; }
    void SetColumnWidth(int col, int width) { widths_[static_cast<std::size_t>(col)] = width; }
    void SetRowHeight(int row, int height) { heights_[static_cast<std::size_t>(row)] = height; }

    // Whether the row takes part in line selection (MultiSelect given and
    // the row's selection flag on).
    bool LineSelectable(int row) const { return lineSelectable_[static_cast<std::size_t>(row)]; }
    void SetLineSelectable(int row, bool on) {
        lineSelectable_[static_cast<std::size_t>(row)] = on;
    }

    // The leftmost column and topmost row holding a selectable cell (-1: none).
    int firstSelectableCol = -1;
    int firstSelectableRow = -1;

private:
    std::size_t Slot(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col);
    }

    int cols_ = 0;
    int rows_ = 0;
    std::vector<cmcCellObj> cells_;
    std::vector<int> widths_;
    std::vector<int> heights_;
    std::vector<bool> lineSelectable_;
};

// What the second pass works with. The sheet's overridable steps are called
// before each row and before each cell when set.
struct CellPass {
    MarkupParser& parser;
    const cmcCellObj& base;
    CellVariables& vars;
    TextMetrics* metrics = nullptr; // nullptr: auto-sized cells are not measured
    int scale = 1;                  // the sheet's output scale
    bool multiSelect = false;
    std::function<void(int row)> onRowRead = nullptr;
    std::function<void(int col, int row)> onCellRead = nullptr;
};

// Fills the table (already Reset to the column count and rows.Count()) from
// the entry's lines.
void ReadCells(const CellPass& pass, const std::vector<std::string>& lines,
               const SheetRowList& rows, SheetCellTable& table);

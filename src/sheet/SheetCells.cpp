/*
 * Builds the base cell from its mark-up line plus a font-size suffix, and fills a cell table row
 * by row from the row list. A row on the same source line as the row before copies the cells
 * above, raises each index by one and takes the height of the row above. Other rows are parsed
 * cell by cell until the line's text runs out or the columns end. Parsed auto-sized cells can only
 * grow their column or row, and each selectable cell lowers the table's first selectable column
 * and row.
 */
#include "sheet/SheetCells.h"

#include "sheet/MarkupParser.h"
#include "sheet/TextMetrics.h"

#include <algorithm>
#include <cstdio>

std::string BaseCellText(std::string_view basicCellLine, const BaseCellFontSize& size) {
    std::string text(basicCellLine);
    char suffix[48];
    // A fixed height goes in as a plain number; otherwise the percentage gets a leading %. For
    // example, 120 appends {(Font=,,,%120,,,)}.
    if (size.fixedFontHeight != 0)
        std::snprintf(suffix, sizeof suffix, "{(Font=,,,%d,,,)}", size.fixedFontHeight);
    else
        std::snprintf(suffix, sizeof suffix, "{(Font=,,,%%%d,,,)}", size.fontSizePercentage);
    text += suffix;
    // A printer ratio appends a second font suffix after the first.
    if (size.forPrinter && size.printFontRatio != 100) {
        std::snprintf(suffix, sizeof suffix, "{(Font=,,,%%%d,,,)}", size.printFontRatio);
        text += suffix;
    }
    return text;
}

void BuildBaseCell(MarkupParser& parser, cmcCellObj& base, std::string_view basicCellLine,
                   const BaseCellFontSize& size) {
    parser.ParseCellText(base, BaseCellText(basicCellLine, size), nullptr, nullptr);
}

void SheetCellTable::Reset(int cols, int rows, int defaultWidth, int defaultHeight) {
    cols_ = cols;
    rows_ = rows;
    // Clearing before the resize means every cell is default-constructed afresh, even when the
    // size is unchanged.
    cells_.clear();
    cells_.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    widths_.assign(static_cast<std::size_t>(cols), defaultWidth);
    heights_.assign(static_cast<std::size_t>(rows), defaultHeight);
    lineSelectable_.assign(static_cast<std::size_t>(rows), false);
    firstSelectableCol = -1;
    firstSelectableRow = -1;
}

namespace {

void FitToText(const CellPass& pass, const cmcCellObj& cell, int col, int row,
               SheetCellTable& table) {
    if (!pass.metrics || !(cell.autoWidth || cell.autoHeight))
        return;
    const CellFont* font = cell.EffectiveFont();
    // A parser font is built only when the cell has no font of its own.
    const CellFont fallback = font ? CellFont() : pass.parser.NewFont();
    const TextExtent extent =
        MeasureText(*pass.metrics, font ? *font : fallback, cell.text.value_or(std::string()));
    if (cell.autoWidth)
        table.SetColumnWidth(col, std::max(table.ColumnWidth(col), extent.width + 8 * pass.scale));
    if (cell.autoHeight)
        table.SetRowHeight(row, std::max(table.RowHeight(row), extent.height + 2 * pass.scale));
}

void NoteSelectable(const cmcCellObj& cell, int col, int row, SheetCellTable& table) {
    if (!cell.selectable)
        return;
    if (table.firstSelectableCol < 0 || col < table.firstSelectableCol)
        table.firstSelectableCol = col;
    if (table.firstSelectableRow < 0 || row < table.firstSelectableRow)
        table.firstSelectableRow = row;
}

} // namespace

void ReadCells(const CellPass& pass, const std::vector<std::string>& lines,
               const SheetRowList& rows, SheetCellTable& table) {
    int previousLine = -1;
    int previousCount = 0;
    for (int row = 0; row < rows.Count() && row < table.Rows(); ++row) {
        if (pass.onRowRead)
            pass.onRowRead(row);
        const int line = rows[row].line;
        int count = 0;
        // The copy covers only as many cells as the previous row parsed, so cells past that count
        // keep their Reset defaults.
        if (row > 0 && line == previousLine) {
            for (; count < previousCount; ++count) {
                if (pass.onCellRead)
                    pass.onCellRead(count, row);
                cmcCellObj& cell = table.At(count, row);
                cell = table.At(count, row - 1);
                // Incremented through unsigned so that the largest index wraps instead of
                // overflowing a signed int.
                cell.index = static_cast<int>(static_cast<unsigned>(cell.index) + 1u);
                NoteSelectable(cell, count, row, table);
            }
            table.SetRowHeight(row, table.RowHeight(row - 1));
        } else {
            std::string_view rest;
            // A line outside the entry leaves rest empty, so the row keeps its default cells.
            if (line >= 0 && line < static_cast<int>(lines.size()))
                rest = lines[static_cast<std::size_t>(line)];
            for (; !rest.empty() && count < table.Cols(); ++count) {
                if (pass.onCellRead)
                    pass.onCellRead(count, row);
                cmcCellObj& cell = table.At(count, row);
                rest = pass.parser.ParseCell(cell, rest, &pass.vars, &pass.base);
                FitToText(pass, cell, count, row, table);
                NoteSelectable(cell, count, row, table);
            }
        }
        // A row is line-selectable only when MultiSelect is on and the row was read inside
        // SelectON.
        table.SetLineSelectable(row, pass.multiSelect && rows[row].lineSelect);
        previousLine = line;
        previousCount = count;
    }
}

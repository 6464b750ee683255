/*
 * Wraps a sheet made by a SheetFactory so that it can be rebuilt at any character height for a
 * printer or a preview bitmap. Its column widths, row heights and break points are exposed as
 * SheetExtents for the page cutter. The free functions work on a block: the fixed columns or rows
 * followed by the block's own range. They stretch it to fill an area and draw it cell by cell,
 * drawing each joined group once. Callers build first, read Extents, optionally stretch, then
 * draw.
 */
#include "ui/print/PrintedSheet.h"

#include "app/SheetReference.h"
#include "app/indMain.h"
#include "sheet/SheetCellPainter.h"
#include "sheet/cuiSheet.h"
#include "text/TextStores.h"
#include "ui/grid/QtCellCanvas.h"

#include <algorithm>

namespace {

// Fixed indexes 0..fixed-1 come first, then first..first+count-1: fixed 1, first 5, count 3 gives
// {0, 5, 6, 7}.
std::vector<int> BlockIndexes(int fixed, int first, int count) {
    std::vector<int> indexes;
    for (int i = 0; i < fixed; ++i)
        indexes.push_back(i);
    for (int i = first; i < first + count; ++i)
        indexes.push_back(i);
    return indexes;
}

// Sizes scaled so that they sum to total: each edge is rounded from the
// scaled running sum, so rounding never adds up.
std::vector<int> Stretched(const std::vector<int>& sizes, int total) {
    int sum = 0;
    for (int size : sizes)
        sum += size;
    std::vector<int> result;
    // A zero or negative sum cannot be scaled, so every size becomes 0.
    if (sum <= 0)
        return std::vector<int>(sizes.size(), 0);
    long long running = 0;
    int previousEdge = 0;
    for (int size : sizes) {
        running += size;
        // Sizes {10, 10, 10} stretched to 20 give edges 6, 13 and 20, so sizes {6, 7, 7}; the last
        // edge equals total. running is long long so that running * total is not computed in int.
        const int edge = static_cast<int>(running * total / sum);
        result.push_back(edge - previousEdge);
        previousEdge = edge;
    }
    return result;
}

// A group of joined cells is drawn once, by its last visible cell, over the
// whole group: is a later visible cell of the page joined to this one?
bool JoinedOn(cuiSheet& sheet, const SheetExtents& extents, const std::vector<int>& cols,
              std::size_t i, int row) {
    // Only walks over columns that are adjacent in the sheet, so a gap between the fixed columns
    // and the block ends the walk. Zero-width joined cells are passed over, so the group falls to
    // its last visible cell.
    for (std::size_t j = i + 1; j < cols.size() && cols[j] == cols[j - 1] + 1; ++j) {
        if (!sheet.CellAt(cols[j], row).cell->joinLeft)
            return false;
        if (extents.widths[static_cast<std::size_t>(cols[j])] > 0)
            return true;
    }
    return false;
}

} // namespace

SheetFactory DocumentSheetFactory(indMain& host, TextMetrics& metrics) {
    // The lambda holds references to host and metrics, so both must outlive the returned factory.
    return [&host, &metrics](const std::string& reference) {
        return CreateSheet(reference, ProcessSheetServices(&metrics), host.HandlerServices(),
                           GTex(), &host);
    };
}

PrintedSheet::PrintedSheet(const SheetFactory& factory, const std::string& reference, void* printer,
                           int printerPixelsPerInch, void* bitmap)
    : sheet_(factory(reference)) {
    // With a bitmap, the printer, its resolution and the bitmap become the print target; without
    // one, only the printer is set. SetDrawToBitmap follows the same choice.
    if (bitmap)
        sheet_->SetPrintTarget(printer, printerPixelsPerInch, bitmap);
    else
        sheet_->SetPrinter(printer, printerPixelsPerInch);
    sheet_->SetDrawToBitmap(bitmap != nullptr);
}

PrintedSheet::~PrintedSheet() = default;

void PrintedSheet::Build(int fontHeight) {
    // Heights below 1 become 1, and FontHeight() returns this clamped value, so callers compare
    // against the clamped height.
    fontHeight_ = std::max(1, fontHeight);
    // A negative height is a character height.
    sheet_->SetFixedFontHeight(-fontHeight_);
    sheet_->Show();
}

SheetExtents PrintedSheet::Extents() const {
    SheetExtents extents;
    const cuiSheet& sheet = *sheet_;
    // A page may end before a column only if that column is not joined to its left neighbour in
    // any fixed row; the inner loop stops at the first joined row.
    for (int col = 0; col < sheet.ColCount(); ++col) {
        extents.widths.push_back(sheet.ColumnWidth(col));
        bool joined = false;
        for (int row = 0; row < sheet.FixedRows() && !joined; ++row)
            joined = sheet_->CellAt(col, row).cell->joinLeft;
        extents.breakBefore.push_back(!joined);
    }
    for (int row = 0; row < sheet.RowCount(); ++row)
        extents.heights.push_back(sheet.RowHeight(row));
    extents.fixedCols = sheet.FixedCols();
    extents.fixedRows = sheet.FixedRows();
    return extents;
}

void PrintedSheet::StretchColumns(const PrintBlock& block, int width) {
    // The widths are changed on the sheet itself. Fixed columns are included, so they are scaled
    // by the same factor as the block's columns.
    const std::vector<int> cols = BlockIndexes(sheet_->FixedCols(), block.firstCol, block.colCount);
    std::vector<int> widths;
    for (int col : cols)
        widths.push_back(sheet_->ColumnWidth(col));
    const std::vector<int> stretched = Stretched(widths, width);
    for (std::size_t i = 0; i < cols.size(); ++i)
        sheet_->SetColumnWidth(cols[i], stretched[i]);
}

std::vector<int> StretchedRowHeights(const SheetExtents& extents, const PrintBlock& block,
                                     int height) {
    const std::vector<int> rows = BlockIndexes(extents.fixedRows, block.firstRow, block.rowCount);
    std::vector<int> heights;
    for (int row : rows)
        heights.push_back(extents.heights[static_cast<std::size_t>(row)]);
    const std::vector<int> stretched = Stretched(heights, height);
    // Starts from every row's height and replaces only the block's rows, so the result is indexed
    // by row just like extents.heights.
    std::vector<int> result = extents.heights;
    for (std::size_t i = 0; i < rows.size(); ++i)
        result[static_cast<std::size_t>(rows[i])] = stretched[i];
    return result;
}

void DrawBlock(QPainter& painter, cuiSheet& sheet, const SheetExtents& extents,
               const PrintBlock& block, QPoint origin) {
    // Cells are visited in printed order, fixed ones first. x and y advance by every width and
    // height, so zero-sized rows and columns take no space and draw nothing.
    const std::vector<int> cols = BlockIndexes(extents.fixedCols, block.firstCol, block.colCount);
    const std::vector<int> rows = BlockIndexes(extents.fixedRows, block.firstRow, block.rowCount);
    const SystemColours colours = SystemColours::Classic();
    QtFontCache fonts;
    QtCellCanvas canvas(painter, colours, fonts);
    SheetCellPainter cellPainter(sheet);
    int y = origin.y();
    for (int row : rows) {
        const int height = extents.heights[static_cast<std::size_t>(row)];
        int x = origin.x();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const int col = cols[i];
            const int width = extents.widths[static_cast<std::size_t>(col)];
            // The cell rectangle is inclusive: x 100 with width 40 ends at 139. A cell joined
            // onward is skipped here, because a later visible cell of its group draws it.
            if (width > 0 && height > 0 && !JoinedOn(sheet, extents, cols, i, row))
                cellPainter.DrawCell(canvas, col, row, {x, y, x + width - 1, y + height - 1},
                                     false);
            x += width;
        }
        y += height;
    }
}

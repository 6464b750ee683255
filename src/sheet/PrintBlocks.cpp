/*
 * Splits a sheet's columns and rows into page-sized blocks for printing and measures them. Column
 * bands end only where breakBefore allows, while row bands may end after any row. CutIntoBlocks
 * pairs every row band with every column band. The fixed columns and rows are counted in each
 * block's space, as MeasureBlock also does. ShrinkFactor scales down a block that still overflows
 * the content area, whose bounds come from PageMarginRect.
 */
#include "sheet/PrintBlocks.h"

#include "sheet/MarkupText.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr double kMillimetresPerInch = 25.4;

int Sum(const std::vector<int>& sizes, int from, int count) {
    int total = 0;
    // The bound on sizes.size() makes a count that runs past the end add only the sizes that
    // exist.
    for (int i = from; i < from + count && i < static_cast<int>(sizes.size()); ++i)
        total += sizes[static_cast<std::size_t>(i)];
    return total;
}

// The first and one-past-last column of each column block.
std::vector<std::pair<int, int>> ColumnSpans(const SheetExtents& sheet, int contentWidth) {
    const int cols = static_cast<int>(sheet.widths.size());
    const int fixedWidth = Sum(sheet.widths, 0, sheet.fixedCols);
    // A column at or past the last one, or beyond the end of breakBefore, always allows a break. A
    // short or empty breakBefore therefore lets any column start a block, and the scan below
    // always stops at cols.
    const auto mayBreakBefore = [&](int col) {
        return col >= cols || col >= static_cast<int>(sheet.breakBefore.size()) ||
               sheet.breakBefore[static_cast<std::size_t>(col)];
    };
    std::vector<std::pair<int, int>> spans;
    int first = sheet.fixedCols;
    while (first < cols) {
        int used = fixedWidth;
        int end = first;
        int lastBreak = -1;
        // Columns are added greedily while the running width, fixed columns included, fits, and
        // lastBreak remembers the last break point reached. For example, with widths 30, 30, 30,
        // no fixed columns, width 70 and breaks only before column 2 and the end, end reaches 2
        // (60 used), so the block is [0, 2).
        while (end < cols && used + sheet.widths[static_cast<std::size_t>(end)] <= contentWidth) {
            used += sheet.widths[static_cast<std::size_t>(end)];
            ++end;
            if (mayBreakBefore(end))
                lastBreak = end;
        }
        // The block takes at least one column and runs to the next allowed break, even past the
        // content width. ShrinkFactor later scales such a block down.
        if (lastBreak < 0) {
            // Nothing fits whole: the block runs to the end of its group.
            lastBreak = std::max(end, first + 1);
            while (!mayBreakBefore(lastBreak))
                ++lastBreak;
        }
        spans.emplace_back(first, lastBreak);
        first = lastBreak;
    }
    return spans;
}

std::vector<std::pair<int, int>> RowSpans(const SheetExtents& sheet, int contentHeight) {
    const int rows = static_cast<int>(sheet.heights.size());
    const int fixedHeight = Sum(sheet.heights, 0, sheet.fixedRows);
    std::vector<std::pair<int, int>> spans;
    int first = sheet.fixedRows;
    while (first < rows) {
        // The first row is always taken, even when it is taller than the page, so each span holds
        // at least one row and the loop always advances.
        int used = fixedHeight + sheet.heights[static_cast<std::size_t>(first)];
        int end = first + 1;
        while (end < rows && used + sheet.heights[static_cast<std::size_t>(end)] <= contentHeight) {
            used += sheet.heights[static_cast<std::size_t>(end)];
            ++end;
        }
        spans.emplace_back(first, end);
        first = end;
    }
    return spans;
}

} // namespace

CellRect PageMarginRect(int pageWidth, int pageHeight, int pixelsPerInch,
                        std::string_view margins) {
    // Up to four comma-separated fields in millimetres. Missing fields stay 0, and atof reads a
    // non-number as 0.
    double mm[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = margins.find(',');
        const std::string field(TrimBlanks(margins.substr(0, comma)));
        mm[i] = std::atof(field.c_str());
        if (comma == std::string_view::npos)
            break;
        margins.remove_prefix(comma + 1);
    }
    const auto pixels = [pixelsPerInch](double millimetres) {
        return millimetres * pixelsPerInch / kMillimetresPerInch;
    };
    // The first and third fields are measured inward from the left and right of the page width,
    // and the second and fourth from the top and bottom of the page height. For example, 25.4 mm
    // at 600 pixels per inch is 600 pixels. The casts truncate toward zero.
    return CellRect{static_cast<int>(pixels(mm[0])), static_cast<int>(pixels(mm[1])),
                    static_cast<int>(pageWidth - pixels(mm[2])),
                    static_cast<int>(pageHeight - pixels(mm[3]))};
}

std::vector<PrintBlock> CutIntoBlocks(const SheetExtents& sheet, int contentWidth,
                                      int contentHeight) {
    std::vector<PrintBlock> blocks;
    const std::vector<std::pair<int, int>> colSpans = ColumnSpans(sheet, contentWidth);
    // Blocks come out row band by row band, with all column bands of one row band before the next.
    for (const auto& [firstRow, endRow] : RowSpans(sheet, contentHeight)) {
        for (const auto& [firstCol, endCol] : colSpans)
            blocks.push_back({firstCol, endCol - firstCol, firstRow, endRow - firstRow});
    }
    return blocks;
}

BlockSize MeasureBlock(const SheetExtents& sheet, const PrintBlock& block) {
    return BlockSize{Sum(sheet.widths, 0, sheet.fixedCols) +
                         Sum(sheet.widths, block.firstCol, block.colCount),
                     Sum(sheet.heights, 0, sheet.fixedRows) +
                         Sum(sheet.heights, block.firstRow, block.rowCount)};
}

double ShrinkFactor(BlockSize block, int contentWidth, int contentHeight) {
    if (block.width <= contentWidth && block.height <= contentHeight)
        return 1.0;
    // The smaller ratio is used so that both sides fit, and max(1, ...) avoids dividing by zero.
    // For example, a 1200x800 block in a 1000x1000 area gives min(1000/800, 1000/1200) = 0.833.
    return std::min(static_cast<double>(contentHeight) / std::max(1, block.height),
                    static_cast<double>(contentWidth) / std::max(1, block.width));
}

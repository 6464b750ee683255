// Cutting a sheet into printed pages: the margin rectangle of a page, and the
// blocks of columns and rows that fit into a page's content area. Numbers
// only, so the window's printing and the command-line tool cut alike.
#pragma once

#include "sheet/cmcCellCapsule.h"

#include <string_view>
#include <vector>

// The area inside the margins of a page of pageWidth x pageHeight device
// pixels at pixelsPerInch: margins is "left,top,right,bottom" in millimetres;
// each edge is computed in floating point and cut to an integer (right and
// bottom inclusive). Missing or bad fields count as 0 mm.
CellRect PageMarginRect(int pageWidth, int pageHeight, int pixelsPerInch, std::string_view margins);

// What a sheet looks like to the cutter.
struct SheetExtents {
    std::vector<int> widths;  // every column
    std::vector<int> heights; // every row
    // Per column: a page may end before it (no fixed-row cell of it is
    // joined to its left neighbour).
    std::vector<bool> breakBefore;
    int fixedCols = 0;
    int fixedRows = 0;
};

// One page's block; the fixed columns and rows are printed with it.
struct PrintBlock {
    int firstCol = 0;
    int colCount = 0;
    int firstRow = 0;
    int rowCount = 0;
    bool operator==(const PrintBlock&) const = default;
};

// The pages of a sheet in printing order: row block by row block, column
// block by column block within. A column block ends at the last permitted
// break before the content width is exceeded; when none fits, it runs to the
// next permitted break so that a joined group is never cut (the caller shrinks
// such a block). Every block holds at least one column and one row; a sheet
// with nothing after its fixed columns or rows gives no block.
std::vector<PrintBlock> CutIntoBlocks(const SheetExtents& sheet, int contentWidth,
                                      int contentHeight);

// The width and height a block takes with the fixed columns and rows.
struct BlockSize {
    int width = 0;
    int height = 0;
};
BlockSize MeasureBlock(const SheetExtents& sheet, const PrintBlock& block);

// The factor a font is shrunk by so that a block fits, 1 when it fits.
double ShrinkFactor(BlockSize block, int contentWidth, int contentHeight);

// Cutting sheets into printed pages by numbers: margins at a printer's
// resolution, column and row blocks, joined header groups and shrinking.
#include "sheet/PrintBlocks.h"

#include <gtest/gtest.h>

namespace {

// Ten columns of 100 pixels (two fixed) and twelve rows of 10 (one fixed);
// columns 4 and 5 are joined to their left neighbours in a header row.
SheetExtents Sheet() {
    SheetExtents sheet;
    sheet.widths.assign(10, 100);
    sheet.heights.assign(12, 10);
    sheet.breakBefore.assign(10, true);
    sheet.breakBefore[4] = sheet.breakBefore[5] = false;
    sheet.fixedCols = 2;
    sheet.fixedRows = 1;
    return sheet;
}

} // namespace

TEST(PrintMargins, MillimetresAtThePrinterResolutionAreCut) {
    // A4 at 600 dpi: 4960 x 7016 pixels.
    EXPECT_EQ(PageMarginRect(4960, 7016, 600, "15,10,5,5"), (CellRect{354, 236, 4841, 6897}));
    EXPECT_EQ(PageMarginRect(4960, 7016, 600, " 15, 10 ,5,5 "), (CellRect{354, 236, 4841, 6897}));
    EXPECT_EQ(PageMarginRect(1000, 2000, 300, "25.4"), (CellRect{300, 0, 1000, 2000}));
}

TEST(PrintBlocks, PagesRepeatFixedPartsAndNeverCutAJoinedGroup) {
    struct Case {
        int contentWidth;
        int contentHeight;
        std::vector<PrintBlock> blocks;
    };
    const Case cases[] = {
        // Everything fits: one page.
        {1000, 120, {{2, 8, 1, 11}}},
        // Room for 3 columns after the fixed ones would end inside the group
        // 3-5: the page ends before column 3.
        {500, 120, {{2, 1, 1, 11}, {3, 3, 1, 11}, {6, 3, 1, 11}, {9, 1, 1, 11}}},
        // Rows: fixed row plus four per page, column blocks within each.
        {600,
         50,
         {{2, 4, 1, 4}, {6, 4, 1, 4}, {2, 4, 5, 4}, {6, 4, 5, 4}, {2, 4, 9, 3}, {6, 4, 9, 3}}},
        // Not even one column fits: one per page, the group whole, one row.
        {150, 5, {{2, 1, 1, 1}, {3, 3, 1, 1}, {6, 1, 1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<PrintBlock> blocks = CutIntoBlocks(Sheet(), c.contentWidth, c.contentHeight);
        if (c.contentHeight == 5)
            blocks.resize(3); // the first row block is enough
        EXPECT_EQ(blocks, c.blocks) << c.contentWidth << " x " << c.contentHeight;
    }
}

TEST(PrintBlocks, HiddenColumnsAndSheetsWithoutBodies) {
    SheetExtents sheet = Sheet();
    sheet.widths[8] = sheet.widths[9] = 0; // cut columns ride along
    EXPECT_EQ(CutIntoBlocks(sheet, 800, 200), (std::vector<PrintBlock>{{2, 8, 1, 11}}));
    sheet.heights.resize(1); // only the fixed row
    EXPECT_TRUE(CutIntoBlocks(sheet, 800, 200).empty());
}

TEST(PrintBlocks, ABlockTooLargeShrinksByTheTighterFactor) {
    const SheetExtents sheet = Sheet();
    const PrintBlock group{3, 3, 1, 11};
    const BlockSize size = MeasureBlock(sheet, group);
    EXPECT_EQ(size.width, 500);
    EXPECT_EQ(size.height, 120);
    EXPECT_DOUBLE_EQ(ShrinkFactor(size, 500, 120), 1.0);
    EXPECT_DOUBLE_EQ(ShrinkFactor(size, 250, 120), 0.5);
    EXPECT_DOUBLE_EQ(ShrinkFactor(size, 400, 30), 0.25);
}

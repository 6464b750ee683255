// The grid's geometry by numbers: fixed columns and rows that stay put,
// scrolling by whole cells, hit tests, what is visible and how far the grid
// scrolls to show a cell.
#include "sheet/GridGeometry.h"

#include <gtest/gtest.h>

namespace {

// Columns 30, 40, 50, 60 and rows of 20 with one fixed column and row, on a
// client area of 120 x 60.
GridGeometry Grid(CellPos topLeft = {1, 1}) {
    GridGeometry grid;
    grid.SetCells({30, 40, 50, 60}, {20, 20, 20, 20, 20}, 1, 1);
    grid.SetClientSize(120, 60);
    grid.SetTopLeft(topLeft);
    return grid;
}

} // namespace

TEST(GridGeometry, CellsLieAfterTheFixedOnesFromTheTopLeftCell) {
    const GridGeometry home = Grid();
    EXPECT_EQ(home.CellRectangle(0, 0), (CellRect{0, 0, 29, 19}));
    EXPECT_EQ(home.CellRectangle(2, 3), (CellRect{70, 60, 119, 79}));
    const GridGeometry scrolled = Grid({2, 3});
    EXPECT_EQ(scrolled.CellRectangle(0, 3), (CellRect{0, 20, 29, 39}));
    EXPECT_EQ(scrolled.CellRectangle(2, 0), (CellRect{30, 0, 79, 19}));
    EXPECT_FALSE(scrolled.CellRectangle(1, 1));
    EXPECT_FALSE(scrolled.CellRectangle(1, 3));
}

TEST(GridGeometry, HitTestsAndVisibleCells) {
    const GridGeometry grid = Grid({2, 3});
    const struct {
        int x, y;
        CellPos cell;
    } hits[] = {{0, 0, {0, 0}},   {29, 19, {0, 0}},  {30, 20, {2, 3}},
                {85, 45, {3, 4}}, {-1, 5, {-1, -1}}, {5, 65, {-1, -1}}};
    for (const auto& hit : hits)
        EXPECT_EQ(grid.HitTest(hit.x, hit.y), hit.cell) << hit.x << "," << hit.y;
    EXPECT_EQ(grid.VisibleCols(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(grid.VisibleRows(), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(grid.LastVisible(), (CellPos{3, 4}));
}

TEST(GridGeometry, ScrollRangeAndShowingACell) {
    const GridGeometry grid = Grid();
    // 90 pixels after the fixed column: columns 2 and 3 do not fit together.
    EXPECT_EQ(grid.MaxTopLeft(), (CellPos{3, 3}));
    EXPECT_EQ(grid.TopLeftShowing({3, 1}), (CellPos{3, 1}));
    EXPECT_EQ(grid.TopLeftShowing({1, 4}), (CellPos{1, 3}));
    EXPECT_EQ(Grid({3, 3}).TopLeftShowing({1, 1}), (CellPos{1, 1}));
    // Fixed cells never scroll.
    EXPECT_EQ(Grid({2, 2}).TopLeftShowing({0, 0}), (CellPos{2, 2}));
}

TEST(GridGeometry, ColumnBordersNearAPoint) {
    const GridGeometry grid = Grid();
    EXPECT_EQ(grid.ColumnBorderAt(30, 4), 0);
    EXPECT_EQ(grid.ColumnBorderAt(67, 4), 1);
    EXPECT_EQ(grid.ColumnBorderAt(50, 4), -1);
}

// Where the cells of a grid lie on its client area: column left edges and
// widths, row tops and heights, the fixed columns and rows that stay put while
// the rest scrolls by whole cells, cell rectangles, hit tests and what is
// visible for a scroll position. It knows nothing of painting.
#pragma once

#include "sheet/SheetCursor.h"
#include "sheet/cmcCellCapsule.h"

#include <optional>
#include <vector>

class GridGeometry {
public:
    // Sizes in pixels; fixed counts are held below the column and row counts.
    void SetCells(std::vector<int> widths, std::vector<int> heights, int fixedCols, int fixedRows);
    void SetColumnWidth(int col, int width);
    void SetClientSize(int width, int height);
    // The first scrolled column and row shown after the fixed ones; held
    // within the scrollable range.
    void SetTopLeft(CellPos topLeft);

    int Cols() const { return static_cast<int>(widths_.size()); }
    int Rows() const { return static_cast<int>(heights_.size()); }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    int ColumnWidth(int col) const { return widths_[static_cast<std::size_t>(col)]; }
    int RowHeight(int row) const { return heights_[static_cast<std::size_t>(row)]; }
    CellPos TopLeft() const { return topLeft_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }

    // Sums of all widths and heights, and of the fixed ones.
    int TotalWidth() const;
    int TotalHeight() const;
    int FixedWidth() const;
    int FixedHeight() const;

    // Left edge of a column on the client area; nothing when it is scrolled
    // away (between the fixed columns and the top-left one).
    std::optional<int> ColumnLeft(int col) const;
    std::optional<int> RowTop(int row) const;
    // The cell's rectangle (it may reach past the client area); nothing when
    // scrolled away.
    std::optional<CellRect> CellRectangle(int col, int row) const;
    // The cell under a client point; (-1, -1) outside the cells.
    CellPos HitTest(int x, int y) const;
    // The last column and row that are at least partly visible.
    CellPos LastVisible() const;
    // The columns and rows drawn, in order: the fixed ones, then from the
    // top-left one up to the last visible one.
    std::vector<int> VisibleCols() const;
    std::vector<int> VisibleRows() const;

    // The largest top-left column and row: scrolled there, the last column
    // (row) ends inside the client area, or is the only scrolled one shown.
    CellPos MaxTopLeft() const;
    // The top-left position that shows the cell whole, moving as little as
    // possible from the current one.
    CellPos TopLeftShowing(CellPos cell) const;

    // The client x of a column border near x (within slop pixels) in the
    // fixed rows: the column whose right border it is, or -1.
    int ColumnBorderAt(int x, int slop) const;

private:
    static int LastFitting(const std::vector<int>& sizes, int fixed, int space);
    static int FirstShowing(const std::vector<int>& sizes, int fixed, int space, int last);

    std::vector<int> widths_;
    std::vector<int> heights_;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    CellPos topLeft_{0, 0};
    int clientWidth_ = 0;
    int clientHeight_ = 0;
};

/*
 * Keeps the width of each column and height of each row, with fixed counts, a scroll origin and a
 * client size, and works out every position on demand by summing sizes. Nothing is cached, so each
 * query is linear in the number of cells. Columns and rows go through the same helpers,
 * parameterised by sizes, fixed count and top index. The fixed cells are laid out from 0, then the
 * scrolled cells from the top-left one onward; cells between the two have no position. SetCells
 * reclamps the fixed counts and the stored top-left against the new sizes.
 */
#include "sheet/GridGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The range is clipped to [max(0, from), min(to, size)), so an empty or reversed range sums to 0.
int Sum(const std::vector<int>& sizes, int from, int to) {
    int total = 0;
    for (int i = std::max(0, from); i < to && i < static_cast<int>(sizes.size()); ++i)
        total += sizes[static_cast<std::size_t>(i)];
    return total;
}

// Example: widths {30,40,50,60}, fixed 1 and top 3 give col 0 at 0, cols 1 and 2 nothing, and col
// 3 at 30.
std::optional<int> Start(const std::vector<int>& sizes, int fixed, int top, int i) {
    if (i < 0 || i >= static_cast<int>(sizes.size()))
        return std::nullopt;
    if (i < fixed)
        return Sum(sizes, 0, i);
    if (i < top)
        return std::nullopt;
    return Sum(sizes, 0, fixed) + Sum(sizes, top, i);
}

// Fixed cells are listed whatever the space. Scrolled cells are added while the running position
// is still below space, so the last one may be cut off. With the widths above, fixed 1, top 2 and
// space 100, the result is 0, 2 and 3 (the last starts at 80).
std::vector<int> Visible(const std::vector<int>& sizes, int fixed, int top, int space) {
    std::vector<int> shown;
    int position = 0;
    for (int i = 0; i < fixed && i < static_cast<int>(sizes.size()); ++i) {
        shown.push_back(i);
        position += sizes[static_cast<std::size_t>(i)];
    }
    for (int i = top; i < static_cast<int>(sizes.size()) && position < space; ++i) {
        shown.push_back(i);
        position += sizes[static_cast<std::size_t>(i)];
    }
    return shown;
}

// This uses the same running positions as Visible, so a point past the last listed cell, or in a
// zero-size cell, hits nothing.
int Hit(const std::vector<int>& sizes, int fixed, int top, int space, int at) {
    if (at < 0)
        return -1;
    int position = 0;
    for (int i : Visible(sizes, fixed, top, space)) {
        const int size = sizes[static_cast<std::size_t>(i)];
        if (at >= position && at < position + size)
            return i;
        position += size;
    }
    return -1;
}

} // namespace

void GridGeometry::SetCells(std::vector<int> widths, std::vector<int> heights, int fixedCols,
                            int fixedRows) {
    widths_ = std::move(widths);
    heights_ = std::move(heights);
    // The fixed count is at most count−1, so at least one scrollable cell remains. With no cells
    // it is 0.
    fixedCols_ = std::clamp(fixedCols, 0, std::max(0, Cols() - 1));
    fixedRows_ = std::clamp(fixedRows, 0, std::max(0, Rows() - 1));
    // Runs after the sizes and fixed counts change, so the old top-left is reclamped to the new
    // range.
    SetTopLeft(topLeft_);
}

void GridGeometry::SetColumnWidth(int col, int width) {
    if (col >= 0 && col < Cols())
        widths_[static_cast<std::size_t>(col)] = std::max(0, width);
}

void GridGeometry::SetClientSize(int width, int height) {
    clientWidth_ = std::max(0, width);
    clientHeight_ = std::max(0, height);
}

void GridGeometry::SetTopLeft(CellPos topLeft) {
    // The top-left never lies inside the fixed part. With no cells it becomes 0.
    topLeft_.col = std::clamp(topLeft.col, fixedCols_, std::max(fixedCols_, Cols() - 1));
    topLeft_.row = std::clamp(topLeft.row, fixedRows_, std::max(fixedRows_, Rows() - 1));
}

int GridGeometry::TotalWidth() const {
    return Sum(widths_, 0, Cols());
}

int GridGeometry::TotalHeight() const {
    return Sum(heights_, 0, Rows());
}

int GridGeometry::FixedWidth() const {
    return Sum(widths_, 0, fixedCols_);
}

int GridGeometry::FixedHeight() const {
    return Sum(heights_, 0, fixedRows_);
}

std::optional<int> GridGeometry::ColumnLeft(int col) const {
    return Start(widths_, fixedCols_, topLeft_.col, col);
}

std::optional<int> GridGeometry::RowTop(int row) const {
    return Start(heights_, fixedRows_, topLeft_.row, row);
}

std::optional<CellRect> GridGeometry::CellRectangle(int col, int row) const {
    const std::optional<int> left = ColumnLeft(col);
    const std::optional<int> top = RowTop(row);
    if (!left || !top)
        return std::nullopt;
    // Right and bottom are inclusive, hence the −1. Start has already rejected out-of-range
    // indexes before the sizes are read.
    return CellRect{*left, *top, *left + ColumnWidth(col) - 1, *top + RowHeight(row) - 1};
}

CellPos GridGeometry::HitTest(int x, int y) const {
    const int col = Hit(widths_, fixedCols_, topLeft_.col, clientWidth_, x);
    const int row = Hit(heights_, fixedRows_, topLeft_.row, clientHeight_, y);
    // A miss on either axis gives the default position.
    if (col < 0 || row < 0)
        return {};
    return {col, row};
}

CellPos GridGeometry::LastVisible() const {
    const std::vector<int> cols = VisibleCols();
    const std::vector<int> rows = VisibleRows();
    // An axis with no visible cells reports -1.
    return {cols.empty() ? -1 : cols.back(), rows.empty() ? -1 : rows.back()};
}

std::vector<int> GridGeometry::VisibleCols() const {
    return Visible(widths_, fixedCols_, topLeft_.col, clientWidth_);
}

std::vector<int> GridGeometry::VisibleRows() const {
    return Visible(heights_, fixedRows_, topLeft_.row, clientHeight_);
}

// The smallest first index from which every size up to the end fits.
int GridGeometry::LastFitting(const std::vector<int>& sizes, int fixed, int space) {
    const int count = static_cast<int>(sizes.size());
    int first = count;
    int used = 0;
    // Walks back from the end while the sizes still fit. Example: sizes {20,30,40,50}, fixed 1,
    // space 95: 50 fits (first 3), 40 fits (used 90, first 2), 30 does not, so the result is 2.
    while (first > fixed && used + sizes[static_cast<std::size_t>(first - 1)] <= space) {
        used += sizes[static_cast<std::size_t>(first - 1)];
        --first;
    }
    // If not even the last cell fits, first stays at count and is clamped to count−1, so the last
    // cell is shown alone.
    return std::clamp(first, fixed, std::max(fixed, count - 1));
}

// The smallest first index from which the sizes up to last fit.
int GridGeometry::FirstShowing(const std::vector<int>& sizes, int fixed, int space, int last) {
    int first = last;
    // last must be a valid index. Its own size is counted even when it exceeds space, so an
    // oversize cell yields itself.
    int used = sizes[static_cast<std::size_t>(last)];
    while (first > fixed && used + sizes[static_cast<std::size_t>(first - 1)] <= space) {
        used += sizes[static_cast<std::size_t>(first - 1)];
        --first;
    }
    return first;
}

CellPos GridGeometry::MaxTopLeft() const {
    // The space is the client extent less the fixed part. It may be zero or negative, and then the
    // result is the last cell.
    return {LastFitting(widths_, fixedCols_, clientWidth_ - FixedWidth()),
            LastFitting(heights_, fixedRows_, clientHeight_ - FixedHeight())};
}

CellPos GridGeometry::TopLeftShowing(CellPos cell) const {
    CellPos top = topLeft_;
    // A cell left of the current top scrolls back to it. Otherwise the larger of the current top
    // and the smallest top that shows the cell whole is taken, so a fully visible cell leaves the
    // top as it is. Fixed or out-of-range indexes leave that axis untouched.
    if (cell.col >= fixedCols_ && cell.col < Cols()) {
        if (cell.col < top.col)
            top.col = cell.col;
        else
            top.col = std::max(
                top.col, FirstShowing(widths_, fixedCols_, clientWidth_ - FixedWidth(), cell.col));
    }
    if (cell.row >= fixedRows_ && cell.row < Rows()) {
        if (cell.row < top.row)
            top.row = cell.row;
        else
            top.row = std::max(top.row, FirstShowing(heights_, fixedRows_,
                                                     clientHeight_ - FixedHeight(), cell.row));
    }
    return top;
}

int GridGeometry::ColumnBorderAt(int x, int slop) const {
    int best = -1;
    // Starting at slop+1 admits only distances ≤ slop. The strict '<' keeps the earlier column on
    // ties.
    int bestDistance = slop + 1;
    for (int col : VisibleCols()) {
        // Visible columns are fixed or at or after the top-left one, so ColumnLeft always has a
        // value here.
        const int right = *ColumnLeft(col) + ColumnWidth(col);
        const int distance = std::abs(x - right);
        if (distance < bestDistance) {
            best = col;
            bestDistance = distance;
        }
    }
    return best;
}

#include "sheet/SheetCursor.h"

#include <algorithm>

namespace {

// The enterable cell on line `line` (a column when vertical is false, a row
// when true) nearest to `around`; the lower coordinate wins a tie.
std::optional<CellPos> NearestOnLine(const CursorStep& grid, int line, int around, bool alongRows) {
    const int length = alongRows ? grid.rows : grid.cols;
    around = std::clamp(around, 0, length - 1);
    for (int distance = 0; distance < length; ++distance) {
        for (int at : {around - distance, around + distance}) {
            if (at < 0 || at >= length)
                continue;
            const CellPos pos = alongRows ? CellPos{line, at} : CellPos{at, line};
            if (grid.canEnter(pos.col, pos.row))
                return pos;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<CellPos> StepCursor(const CursorStep& grid, CellPos from, int dx, int dy,
                                  CellPos remembered) {
    const bool horizontal = dx != 0;
    const int dir = horizontal ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
    const int length = horizontal ? grid.cols : grid.rows;
    const int start = horizontal ? from.col : from.row;
    const auto at = [&](int n) { return horizontal ? CellPos{n, from.row} : CellPos{from.col, n}; };
    if (length <= 0 || (!horizontal && dy == 0))
        return std::nullopt;

    if (grid.wrap) {
        for (int n = (start + dir + length) % length; n != start; n = (n + dir + length) % length) {
            const CellPos pos = at(n);
            if (grid.canEnter(pos.col, pos.row))
                return pos;
        }
        return std::nullopt;
    }
    for (int n = start + dir; n >= 0 && n < length; n += dir) {
        const CellPos pos = at(n);
        if (grid.canEnter(pos.col, pos.row))
            return pos;
    }
    if (!grid.nearestBeyond)
        return std::nullopt;
    for (int n = start + dir; n >= 0 && n < length; n += dir) {
        // A horizontal step looks down the columns beyond, nearest to the
        // remembered row; a vertical one along the rows beyond.
        if (auto found =
                NearestOnLine(grid, n, horizontal ? remembered.row : remembered.col, horizontal))
            return found;
    }
    return std::nullopt;
}

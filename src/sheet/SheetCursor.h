// The search behind cursor movement: from a cell, one step left, right, up or
// down to the next cell the cursor may enter.
#pragma once

#include <functional>
#include <optional>

struct CellPos {
    int col = -1;
    int row = -1;
    bool operator==(const CellPos&) const = default;
};

struct CursorStep {
    int cols = 0;
    int rows = 0;
    std::function<bool(int col, int row)> canEnter;
    // Search around the table (single steps in a list without scroll bars).
    bool wrap = false;
    // When the row (column) holds nothing further, look into the columns
    // (rows) beyond for the cell nearest to the remembered row (column).
    bool nearestBeyond = true;
};

// One step of dx or dy (-1 or 1; a horizontal step ignores dy) from the given
// cell; nothing when no cell can be entered in that direction.
std::optional<CellPos> StepCursor(const CursorStep& grid, CellPos from, int dx, int dy,
                                  CellPos remembered);

/*
 * Keeps one slot per table cell and tracks selection in each slot's bits, recording every real bit
 * change so only those cells need repainting. Reset must come first and again after the table is
 * rebuilt, because slots point into the table and their count follows its columns and rows. Move,
 * Clear and SelectIndexRange set the selected bit; UpdateLineMarks derives line marks from it in
 * line mode; TakeChanged hands out and empties the recorded positions.
 */
#include "sheet/SheetSelection.h"

#include "sheet/SheetCells.h"

#include <algorithm>

void SheetSelection::Reset(SheetCellTable& table, int fixedCols, bool lineMode) {
    cols_ = table.Cols();
    rows_ = table.Rows();
    fixedCols_ = fixedCols;
    lineMode_ = lineMode;
    // Slots are row-major with cols_ per row, matching Index; the product is taken in size_t so it
    // cannot overflow int.
    slots_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), {});
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            clsSheetCellId& slot = Slot(col, row);
            slot.cell = &table.At(col, row);
            slot.bits = table.LineSelectable(row) ? kSlotLineSelectable : 0;
        }
    }
    // Pending changes name cells of the previous table, so they are dropped rather than recorded.
    changed_.clear();
    active_ = false;
    lineMarksCleared_ = true;
    anchor_ = {};
}

bool SheetSelection::Marked(int col, int row) const {
    const std::uint8_t bits = Slot(col, row).bits;
    return (bits & kSlotLineSelectable) && (bits & (kSlotSelected | kSlotLineMarked));
}

void SheetSelection::SetBits(int col, int row, std::uint8_t mask, bool on) {
    clsSheetCellId& slot = Slot(col, row);
    // Only a real change is recorded, so a position appears again only if its bits changed again
    // before TakeChanged.
    const std::uint8_t bits = on ? slot.bits | mask : slot.bits & ~mask;
    if (bits != slot.bits) {
        slot.bits = bits;
        changed_.push_back({col, row});
    }
}

void SheetSelection::Move(CellPos a, CellPos b, bool range, bool multiSelectAllowed) {
    if (!Contains(b.col, b.row))
        return;
    const bool aInside = Contains(a.col, a.row);
    range = range && aInside && LineSelectable(a.col, a.row) && LineSelectable(b.col, b.row) &&
            (multiSelectAllowed || active_);
    if (range) {
        // An anchor outside the table falls back to a, the cell the range grows from.
        if (!Contains(anchor_.col, anchor_.row))
            anchor_ = a;
        // The loops span the box around anchor, a and b, so cells of the old box anchor..a outside
        // the new box anchor..b get unmarked. Example: anchor (1,1), a (3,3), b (2,2): rows and
        // columns 1..3 are visited, the 1..2 box is selected, row 3 and column 3 are cleared.
        const int left = std::min({anchor_.col, a.col, b.col});
        const int right = std::max({anchor_.col, a.col, b.col});
        const int top = std::min({anchor_.row, a.row, b.row});
        const int bottom = std::max({anchor_.row, a.row, b.row});
        const int selLeft = std::min(anchor_.col, b.col);
        const int selRight = std::max(anchor_.col, b.col);
        const int selTop = std::min(anchor_.row, b.row);
        const int selBottom = std::max(anchor_.row, b.row);
        for (int row = top; row <= bottom; ++row) {
            for (int col = left; col <= right; ++col) {
                const bool inside =
                    col >= selLeft && col <= selRight && row >= selTop && row <= selBottom;
                // Inside the box, a cell whose record is not selectable stays unselected.
                SetBits(col, row, kSlotSelected, inside && Slot(col, row).cell->selectable);
            }
        }
        active_ = true;
    } else {
        anchor_ = b;
        if (active_)
            Clear();
        else if (aInside)
            SetBits(a.col, a.row, kSlotSelected, false);
    }
    // b is selected even when its cell is not selectable or the range was refused.
    SetBits(b.col, b.row, kSlotSelected, true);
    UpdateLineMarks();
}

void SheetSelection::Clear() {
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col)
            SetBits(col, row, kSlotSelected | kSlotLineMarked, false);
    }
    active_ = false;
    lineMarksCleared_ = true;
}

void SheetSelection::SelectIndexRange(int category, int low, int high) {
    Clear();
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            const cmcCellObj& cell = *Slot(col, row).cell;
            // Matching ignores the selectable and line-selectable flags; the selection turns
            // active even if nothing matched, and line marks are not refreshed here.
            if (cell.category == category && cell.index >= low && cell.index <= high)
                SetBits(col, row, kSlotSelected, true);
        }
    }
    active_ = true;
}

void SheetSelection::UpdateLineMarks() {
    if (!lineMode_)
        return;
    if (!active_) {
        // The clearing pass runs once per inactive spell; later moves skip it through
        // lineMarksCleared_.
        if (!lineMarksCleared_) {
            for (int row = 0; row < rows_; ++row) {
                for (int col = 0; col < cols_; ++col)
                    SetBits(col, row, kSlotLineMarked, false);
            }
        }
        lineMarksCleared_ = true;
        return;
    }
    lineMarksCleared_ = false;
    for (int row = 0; row < rows_; ++row) {
        bool any = false;
        // Selection is sought in every column, fixed ones included, but marks go only to columns
        // from fixedCols_ on; a row with no selected slot loses its marks.
        for (int col = 0; col < cols_ && !any; ++col)
            any = (Slot(col, row).bits & kSlotSelected) != 0;
        for (int col = fixedCols_; col < cols_; ++col)
            SetBits(col, row, kSlotLineMarked, any);
    }
}

std::vector<CellPos> SheetSelection::TakeChanged() {
    std::vector<CellPos> changed;
    // Swapping leaves changed_ empty for the next batch.
    changed.swap(changed_);
    return changed;
}

// A sheet's slot table (one clsSheetCellId per grid cell) and its selection
// model: the anchor, selected cells of a multi-selection and line marks.
#pragma once

#include "sheet/SheetCursor.h"
#include "sheet/cmcCellObj.h"

#include <cstdint>
#include <vector>

class SheetCellTable;

// Bits of clsSheetCellId::bits.
inline constexpr std::uint8_t kSlotLineSelectable = 1;
inline constexpr std::uint8_t kSlotSelected = 2;
inline constexpr std::uint8_t kSlotLineMarked = 4;

struct clsSheetCellId {
    cmcCellObj* cell = nullptr;
    std::uint8_t bits = 0;
};

class SheetSelection {
public:
    // One slot per cell of the table, line-selectable as the table says; no
    // selection, no anchor.
    void Reset(SheetCellTable& table, int fixedCols, bool lineMode);

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    bool Contains(int col, int row) const {
        return col >= 0 && row >= 0 && col < cols_ && row < rows_;
    }
    // The slot; the position must lie in the table.
    clsSheetCellId& Slot(int col, int row) { return slots_[Index(col, row)]; }
    const clsSheetCellId& Slot(int col, int row) const { return slots_[Index(col, row)]; }

    bool LineSelectable(int col, int row) const {
        return (Slot(col, row).bits & kSlotLineSelectable) != 0;
    }
    // Line-selectable and selected or line-marked (the current cell is shown
    // selected too, which the sheet adds).
    bool Marked(int col, int row) const;

    bool Active() const { return active_; }
    CellPos Anchor() const { return anchor_; }
    void SetAnchor(CellPos anchor) { anchor_ = anchor; }

    // The cursor moved from a to b. With range (Shift held or a mouse range
    // running), both line-selectable and a multi-selection allowed or already
    // active, the box from the anchor to b is selected; otherwise b becomes
    // the anchor and an active multi-selection is cleared (else a unmarked).
    // b is marked in every case.
    void Move(CellPos a, CellPos b, bool range, bool multiSelectAllowed);
    // Ends the multi-selection: every slot unmarked.
    void Clear();
    // Clears, then selects every cell of the category with an index within
    // low..high; the multi-selection becomes active.
    void SelectIndexRange(int category, int low, int high);
    // In line mode, every row holding a selected slot gets all its non-fixed
    // slots line-marked; without an active multi-selection the marks are
    // cleared once.
    void UpdateLineMarks();

    // Slots whose bits changed since the last call.
    std::vector<CellPos> TakeChanged();

private:
    std::size_t Index(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col);
    }
    void SetBits(int col, int row, std::uint8_t mask, bool on);

    std::vector<clsSheetCellId> slots_;
    std::vector<CellPos> changed_;
    int cols_ = 0;
    int rows_ = 0;
    int fixedCols_ = 0;
    bool lineMode_ = false;
    bool active_ = false;
    bool lineMarksCleared_ = false;
    CellPos anchor_;
};

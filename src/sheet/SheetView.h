// What a sheet tells the window that shows it. The grid widget implements it:
// it draws what the sheet says, forwards input to the sheet and never decides
// editing rules itself. Every notification has an empty default, so a sheet
// runs without any window (tests, the command-line tool).
#pragma once

#include "sheet/SheetCursor.h"
#include "sheet/cmcCellCapsule.h"

#include <optional>
#include <string>

struct CellFont;
class cmcCellObj;

// The in-place editor the sheet asks for: over which cell, with which text
// and selection (a line break counts as one character) and length limit.
struct SheetEditorRequest {
    int col = 0;
    int row = 0;
    std::string text;
    int selStart = 0;
    int selLength = 0;
    int maxLength = 1024;
    bool wrap = false;              // covers the whole cell; lines joined on commit
    const CellFont* font = nullptr; // the cell's own font or the base cell's
    const cmcCellObj* cell = nullptr;
};

class SheetView {
public:
    virtual ~SheetView() = default;

    // The table was built anew: counts, fixed rows and columns, widths,
    // heights, colours and fonts are to be read again.
    virtual void SheetBuilt() {}
    // The sheet is being destroyed: forget it.
    virtual void SheetGoingAway() {}
    virtual void InvalidateCell(int /*col*/, int /*row*/) {}
    virtual void InvalidateAll() {}
    // Paint what is invalid at once (the repeat loop shows each step).
    virtual void RepaintNow() {}
    virtual void CurrentCellChanged(CellPos /*current*/) {}
    virtual void TopLeftChanged(CellPos /*topLeft*/) {}
    virtual void ColumnWidthsChanged() {}
    virtual void EnabledChanged(bool /*enabled*/) {}

    virtual void OpenEditor(const SheetEditorRequest& /*editor*/) {}
    virtual void CloseEditor() {}
    // The text in the open editor (asked when the sheet commits it itself).
    virtual std::string EditorText() const { return {}; }

    // The current cell's pop-up menu name changed: build the menu from this
    // definition (empty: no menu).
    virtual void PopupMenuChanged(const std::string& /*name*/) {}
    // A selection list made its choice: hide its window.
    virtual void HideList() {}

    // The last column and row that are at least partly visible; nothing
    // means the whole table.
    virtual std::optional<CellPos> LastVisibleCell() const { return std::nullopt; }
    // The grid's client width less the fixed columns; nothing when unknown.
    virtual std::optional<int> ClientWidthLessFixed() const { return std::nullopt; }
    // The cell's rectangle in grid pixels; nothing lets the sheet lay the
    // cells out from the origin by their widths and heights.
    virtual std::optional<CellRect> CellRectangle(int /*col*/, int /*row*/) const {
        return std::nullopt;
    }
};

// The sheet's cursor and selection, its in-place editor, keyboard and mouse
// input, and the pop-up menu of the current cell.
#include "sheet/cuiSheet.h"

#include "base/EventIds.h"
#include "sheet/CellFont.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Colour passed as the second value of the diagnostic-text event that NoteKeyOrMove posts.
constexpr CellColor kClBtnFace = ColourConstant("clBtnFace");
// Rows moved by PageUp or PageDown. MoveCursor takes this many single steps and stops early at the
// first step StepCursor refuses.
constexpr int kPageRows = 10;

} // namespace

// ---------------------------------------------------------------------------
// Cursor and selection

bool cuiSheet::CanEnter(int col, int row) const {
    // A cell can be entered only if it lies inside the selection grid and its cell object is
    // selectable. While a range is active, LineSelectable must also agree.
    if (!selection_.Contains(col, row) || !selection_.Slot(col, row).cell->selectable)
        return false;
    return !selection_.Active() || selection_.LineSelectable(col, row);
}

CellPos cuiSheet::FindSelectable(const std::function<bool(const cmcCellObj&)>& match) const {
    // Scans row by row, left to right, so the first match in reading order wins. For example,
    // matches at (5,0) and (0,1) return (5,0).
    for (int row = 0; row < table_.Rows(); ++row) {
        for (int col = 0; col < table_.Cols(); ++col) {
            const cmcCellObj& cell = table_.At(col, row);
            if (cell.selectable && match(cell))
                return {col, row};
        }
    }
    // No match returns a default CellPos. Callers treat a negative column or row as not found.
    return {};
}

void cuiSheet::SetCurrent(CellPos target, bool shift) {
    // Refusing here lets every caller pass any position. A target that cannot be entered leaves
    // the cursor, selection and menu untouched.
    if (!CanEnter(target.col, target.row))
        return;
    const CellPos previous = current_;
    if (target != previous) {
        // The editor belongs to the old cell, so it is closed before current_ changes, and its
        // text is not entered.
        CloseEditor();
        NoteKeyOrMove();
        current_ = target;
        const cmcCellObj& cell = table_.At(target.col, target.row);
        // Type, category and index are posted as the raw bytes of three 32-bit integers (12
        // bytes), so a receiver must read them back in this layout.
        const std::int32_t data[3] = {cell.cellType, cell.category, cell.index};
        PostText(EventId::kDiagnosticData, 0, 0,
                 std::string_view(reinterpret_cast<const char*>(data), sizeof data));
        if (view_) {
            // Outside list mode a row change repaints both whole rows. In list mode only the two
            // cells below are redrawn.
            if (target.row != previous.row && !listMode_) {
                InvalidateRow(previous.row);
                InvalidateRow(target.row);
            }
            // The previous position may lie outside the grid, so it is checked before its cell is
            // invalidated.
            if (selection_.Contains(previous.col, previous.row))
                view_->InvalidateCell(previous.col, previous.row);
            view_->InvalidateCell(target.col, target.row);
            view_->CurrentCellChanged(target);
        }
    }
    // Move also runs when the target equals the current cell. It is told to extend when Shift is
    // held or a mouse drag is in progress, and whether multi-select is enabled.
    selection_.Move(previous, target, shift || mouseRange_, style_.multiSelect != kMultiSelectNone);
    // Slots whose marking changed during the move are repainted here.
    InvalidateChangedSlots();
    UpdatePopupMenu(false);
}

// Unlike SetCurrent, this reports success and refuses before the sheet is built.
bool cuiSheet::SelectCell(int col, int row, bool shift) {
    if (!built_ || !CanEnter(col, row))
        return false;
    SetCurrent({col, row}, shift);
    return true;
}

bool cuiSheet::JumpTo(int type, int category, int index) {
    const CellPos target = FindSelectable([&](const cmcCellObj& cell) {
        return cell.cellType == type && cell.category == category && cell.index == index;
    });
    // Fails when no selectable cell carries that type, category and index, or when the one found
    // cannot be entered under the current selection.
    if (target.col < 0 || !CanEnter(target.col, target.row))
        return false;
    SetCurrent(target, false);
    return true;
}

void cuiSheet::MoveCursor(int dx, int dy) {
    if (!built_)
        return;
    // The step count comes from dx when it is non-zero, otherwise from dy. For example, PageUp's
    // (0, -10) gives 10 steps.
    const int steps = dx != 0 ? std::abs(dx) : std::abs(dy);
    // Wrapping at the grid edges is allowed only for single steps in a list without scroll bars.
    // nearestBeyond is set only outside list mode.
    CursorStep grid{.cols = table_.Cols(),
                    .rows = table_.Rows(),
                    .canEnter = [this](int col, int row) { return CanEnter(col, row); },
                    .wrap = listMode_ && !scrollBars_ && steps == 1,
                    .nearestBeyond = !listMode_};
    CellPos position = current_;
    // Steps stop at the first one StepCursor rejects, so a page move near an edge goes as far as
    // it can, and the last position reached is entered.
    for (int step = 0; step < steps; ++step) {
        const std::optional<CellPos> next = StepCursor(grid, position, dx, dy, position);
        if (!next)
            break;
        position = *next;
    }
    // shiftHeld_ comes from the latest KeyDown or MouseDown.
    SetCurrent(position, shiftHeld_);

    // Reaching or passing the first selectable column or row scrolls that axis back to the first
    // non-fixed column or row. The view is told only if topLeft_ actually changed.
    const CellPos before = topLeft_;
    if (current_.col <= table_.firstSelectableCol)
        topLeft_.col = fixedCols_;
    if (current_.row <= table_.firstSelectableRow)
        topLeft_.row = fixedRows_;
    if (view_ && topLeft_ != before)
        view_->TopLeftChanged(topLeft_);
}

void cuiSheet::ScrollHome() {
    topLeft_ = {fixedCols_, fixedRows_};
    // Unlike MoveCursor, this notifies the view even when topLeft_ was already home.
    if (view_)
        view_->TopLeftChanged(topLeft_);
}

// ---------------------------------------------------------------------------
// Editor

void cuiSheet::OpenEditor(int col, int row, const cmcCellCapsule& request) {
    // Read before the selection is cleared. CellAt stops with a fatal error for a position outside
    // the grid.
    const cmcCellObj& cell = *CellAt(col, row).cell;
    // Any range is dropped, so the editor always starts on a single current cell.
    selection_.Clear();
    SetCurrent({col, row}, false);
    // A column narrower than 1 or a row lower than 2 gets no editor, but the cursor has still
    // moved.
    if (table_.ColumnWidth(col) < 1 || table_.RowHeight(row) < 2)
        return;
    SheetEditorRequest editor;
    editor.col = col;
    editor.row = row;
    editor.text = request.outputText;
    // The selection length grows by one per newline in the text. For example, "a\nb\nc" has 3
    // lines and adds 2.
    const int lines =
        1 + static_cast<int>(std::count(editor.text.begin(), editor.text.end(), '\n'));
    editor.selStart = request.selStart;
    editor.selLength = request.selLength + (lines - 1);
    editor.maxLength = request.maxLength;
    editor.wrap = cell.wrap;
    // The cell's own font wins; otherwise the sheet's base font is used.
    editor.font = cell.EffectiveFont() ? cell.EffectiveFont() : base_.EffectiveFont();
    editor.cell = &cell;
    editor_ = std::move(editor);
    if (view_)
        view_->OpenEditor(*editor_);
}

void cuiSheet::CloseEditor() {
    // Does nothing when no editor is open, so callers may close unconditionally.
    if (!editor_)
        return;
    editor_.reset();
    if (view_)
        view_->CloseEditor();
}

void cuiSheet::CancelEditor() {
    // The typed text is dropped: nothing is dispatched.
    CloseEditor();
}

void cuiSheet::CommitEditor(const std::string& editorText) {
    if (!editor_)
        return;
    // Copied before CloseEditor resets editor_, because the position and wrap flag are still
    // needed afterwards.
    const SheetEditorRequest editor = *editor_;
    CloseEditor();
    std::string text = editorText;
    // For a wrapping cell every CR and LF is removed. For example, "ab\r\ncd" is entered as
    // "abcd".
    if (editor.wrap)
        std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    // Passing text makes ExecuteCommand send a text-entered request with command 0 rather than
    // kCmdEnter.
    ExecuteCommand(editor.col, editor.row, kCmdEnter, 0, text);
}

bool cuiSheet::EditorKeyDown(SheetKey key, const std::string& editorText) {
    if (!editor_)
        return false;
    const bool wrap = editor_->wrap;
    switch (key) {
    case SheetKey::Enter:
        CommitEditor(editorText);
        return true;
    case SheetKey::Escape:
        CancelEditor();
        return true;
    case SheetKey::Up:
    case SheetKey::Down:
        // In a wrapping editor Up and Down are left to the editor by returning false.
        if (wrap)
            return false;
        // Committing first keeps the text. Otherwise the move's SetCurrent would close the editor
        // without entering it.
        CommitEditor(editorText);
        MoveCursor(0, key == SheetKey::Up ? -1 : 1);
        return true;
    case SheetKey::PageUp:
    case SheetKey::PageDown:
        CommitEditor(editorText);
        // KeyDown pages with modifiers 0, so Shift does not extend a range from inside the editor.
        KeyDown(key, 0);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Input

void cuiSheet::NoteKeyOrMove() {
    // Posts an empty diagnostic text carrying the window-text and button-face colours.
    PostText(EventId::kDiagnosticText, static_cast<std::intptr_t>(kClWindowText),
             static_cast<std::intptr_t>(kClBtnFace), "");
}

bool cuiSheet::KeyDown(SheetKey key, unsigned modifiers) {
    if (!built_ || !enabled_)
        return false;
    // An open editor is closed without committing its text.
    CloseEditor();
    NoteKeyOrMove();
    shiftHeld_ = (modifiers & kModShift) != 0;
    const CellPos before = current_;
    switch (key) {
    case SheetKey::PageUp:
        MoveCursor(0, -kPageRows);
        return true;
    case SheetKey::PageDown:
        MoveCursor(0, kPageRows);
        return true;
    case SheetKey::Home:
    // Home and End are consumed without moving the cursor.
    case SheetKey::End:
        return true;
    case SheetKey::Left:
    case SheetKey::Right: {
        const bool left = key == SheetKey::Left;
        MoveCursor(left ? -1 : 1, 0);
        // A left or right move that leaves the cursor in place, for example at a row edge, is sent
        // to the dispatcher as a blocked command.
        if (current_ == before)
            ExecuteCommand(current_.col, current_.row, left ? kCmdLeftBlocked : kCmdRightBlocked,
                           0);
        return true;
    }
    case SheetKey::Up:
    case SheetKey::Down:
        // Ctrl alone with Up or Down is not handled and returns false. Ctrl combined with Shift or
        // Alt still moves.
        if ((modifiers & (kModShift | kModCtrl | kModAlt)) == kModCtrl)
            return false;
        MoveCursor(0, key == SheetKey::Up ? -1 : 1);
        return true;
    default:
        break;
    }
    // Relies on F1 to F12 being consecutive enumerators, so F5 gives 5. Any other key falls
    // outside 1 to 12 and returns false.
    const int function = static_cast<int>(key) - static_cast<int>(SheetKey::F1) + 1;
    if (function >= 1 && function <= 12) {
        ExecuteCommand(current_.col, current_.row, FunctionKeyCommand(function), 0);
        return true;
    }
    return false;
}

void cuiSheet::CharTyped(unsigned char ch) {
    // NUL is ignored. Any other byte is dispatched with the byte value itself as the command.
    if (!built_ || !enabled_ || ch == 0)
        return;
    ExecuteCommand(current_.col, current_.row, ch, 0);
}

bool cuiSheet::MouseDown(MouseButton button, int col, int row, unsigned modifiers) {
    if (!built_)
        return false;
    // In release mode, set by kSetSheetValue, a press is handled as a release and reported as
    // unhandled.
    if (mouseReleaseMode_) {
        MouseUp(button, col, row);
        return false;
    }
    shiftHeld_ = (modifiers & kModShift) != 0;
    if (button == MouseButton::Left) {
        // The click itself sets the anchor (or extends with Shift); dragging
        // from it then selects a range.
        SelectCell(col, row, shiftHeld_);
        // Set after SelectCell, so the click extends only with Shift. Later MouseMove calls then
        // extend the range until MouseUp clears this.
        mouseRange_ = true;
        return false;
    }
    // Only right-clicks inside the grid go further.
    if (button != MouseButton::Right || !selection_.Contains(col, row))
        return false;
    // With a range active, a right-click keeps the cursor and range where they are.
    if (selection_.Active())
        return true;
    // Walks left over follow-row cells to the cell that starts the item. For example, a click on
    // column 3 when columns 2 and 3 follow gives column 1.
    int itemCol = col;
    while (itemCol >= 0 && table_.At(itemCol, row).followRow)
        --itemCol;
    if (itemCol >= 0 && CanEnter(itemCol, row)) {
        SetCurrent({itemCol, row}, false);
        return true;
    }
    // When no item cell can be entered, the result is true only for a header row with the
    // column-cut menu style on.
    return style_.colCutMenu && row < fixedRows_;
}

void cuiSheet::MouseUp(MouseButton button, int /*col*/, int /*row*/) {
    mouseRange_ = false;
    // Any drag ends here. In list mode a left release chooses the current item.
    if (built_ && listMode_ && button == MouseButton::Left)
        ExecuteCommand(current_.col, current_.row, kCmdDoubleClick, 0);
}

void cuiSheet::MouseMove(int col, int row) {
    if (!built_ || !selection_.Contains(col, row))
        return;
    if (listMode_) {
        // In list mode the cursor follows the pointer only when it enters a different cell. The
        // last cell is recorded even when it cannot be entered.
        if (CellPos{col, row} != lastMouseCell_ && CanEnter(col, row))
            SetCurrent({col, row}, false);
        lastMouseCell_ = {col, row};
    } else if (mouseRange_) {
        // Outside list mode a drag extends the range, because mouseRange_ makes SetCurrent extend.
        SelectCell(col, row, false);
    }
}

void cuiSheet::DoubleClick(int col, int row) {
    if (!built_ || !selection_.Contains(col, row))
        return;
    int itemCol = col;
    // Same walk as in MouseDown, but it stops at column 0. The command runs only if that item cell
    // is already current.
    while (itemCol > 0 && table_.At(itemCol, row).followRow)
        --itemCol;
    if (CellPos{itemCol, row} == current_)
        ExecuteCommand(current_.col, current_.row, kCmdDoubleClick, 0);
}

void cuiSheet::TimedScroll(int direction) {
    // direction is a bit set: 1 left, 2 right, 4 up, 8 down. For example, 10 (2+8) moves one right
    // and one down, and 3 cancels to no horizontal move.
    MoveCursor(((direction & 2) ? 1 : 0) - ((direction & 1) ? 1 : 0),
               ((direction & 8) ? 1 : 0) - ((direction & 4) ? 1 : 0));
}

void cuiSheet::FocusGained() {
    hasFocus_ = true;
    // Forced, so the menu is posted again even when its name is unchanged.
    UpdatePopupMenu(true);
}

void cuiSheet::FocusLost() {
    hasFocus_ = false;
    DropPopupMenu();
}

void cuiSheet::CompositionStarted() {
    if (built_ && enabled_)
        ExecuteCommand(current_.col, current_.row, kCmdCompositionStart, 0);
}

void cuiSheet::PopupMenuChosen(int category) {
    // The chosen menu category goes as the argument of a draw command on the current cell.
    if (built_)
        ExecuteCommand(current_.col, current_.row, kCmdDraw, category);
}

// ---------------------------------------------------------------------------
// Pop-up menus

void cuiSheet::UpdatePopupMenu(bool force) {
    // Nothing happens without focus, while printing, or before the sheet is built.
    if (!hasFocus_ || Printing() || !built_)
        return;
    cmcCellObj& cell = table_.At(current_.col, current_.row);
    // Header rows above fixedRows_ are flagged to the lookup. A missing menu becomes the empty
    // name.
    const std::string* found = cell.EffectivePopupMenu(current_.row < fixedRows_);
    const std::string name = found ? *found : std::string();
    // Unforced calls stop here while the name is unchanged, so moving between cells with the same
    // menu posts no events.
    if (name == popupName_ && !force)
        return;
    Post(EventId::kUpdateMenuCategory, 0, CL_Menu_Edit_Top);
    popupName_ = name;
    if (view_)
        view_->PopupMenuChanged(popupName_);
    // An empty name only updates the edit-top category. Only a named menu is filled from the popup
    // host.
    if (!popupName_.empty())
        PostText(EventId::kFillMenuFromPopup, popupHostId_, CL_Menu_Edit_Top, popupName_);
}

void cuiSheet::DropPopupMenu() {
    // Unlike UpdatePopupMenu, this always posts and also asks for a menu rebuild.
    popupName_.clear();
    if (view_)
        view_->PopupMenuChanged(popupName_);
    Post(EventId::kUpdateMenuCategory, 0, CL_Menu_Edit_Top);
    Post(EventId::kRebuildMenus, 0, 0);
}

// The sheet's requests to the dispatcher (commands, drawing, selection
// ranges), its repaints and the events it hears and raises.
#include "sheet/cuiSheet.h"

#include "base/EventIds.h"
#include "base/FatalError.h"
#include "base/TimeSource.h"
#include "base/cmcEvMan.h"
#include "sheet/RepaintMatch.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The repeat loop's first sleep and its decrease per repetition.
constexpr int kRepeatFirstPauseMs = 30;
// Pauses run 30, 24, 18, 12 and 6 ms, then 0 for every later repetition, so repeats speed up.
constexpr int kRepeatPauseStepMs = 6;

} // namespace

// ---------------------------------------------------------------------------
// Requests

clsSheetCellId& cuiSheet::CellAt(int col, int row) {
    // Every request path goes through here, so a position outside the selection grid stops the
    // program before any table access.
    if (!selection_.Contains(col, row))
        FatalError("Illegal Cell selection");
    return selection_.Slot(col, row);
}

CellRect cuiSheet::CellRectangle(int col, int row) const {
    // The view's geometry is preferred. Otherwise the rectangle is summed from column widths and
    // row heights, with inclusive right and bottom edges; for example, widths 50 and 60 give
    // column 1 left 50 and right 109.
    if (view_) {
        if (const std::optional<CellRect> rect = view_->CellRectangle(col, row))
            return *rect;
    }
    CellRect rect;
    for (int c = 0; c < col && c < table_.Cols(); ++c)
        rect.left += table_.ColumnWidth(c);
    for (int r = 0; r < row && r < table_.Rows(); ++r)
        rect.top += table_.RowHeight(r);
    // Past the last column or row the size counts as 0, so right or bottom ends one before left or
    // top.
    rect.right = rect.left + (col < table_.Cols() ? table_.ColumnWidth(col) : 0) - 1;
    rect.bottom = rect.top + (row < table_.Rows() ? table_.RowHeight(row) : 0) - 1;
    return rect;
}

int cuiSheet::Dispatch(cmcCellCapsule& request, int interactive) {
    EnsureDispatcher();
    // Without a dispatcher the request is answered with kDispatchNothing.
    return dispatch_ ? dispatch_(dispatchContext_, request, interactive) : kDispatchNothing;
}

void cuiSheet::FillRequest(cmcCellCapsule& request, int col, int row) {
    // Handlers see the view as the grid when there is one, otherwise the sheet itself.
    request.grid = view_ ? static_cast<void*>(view_) : static_cast<void*>(this);
    request.grid2 = request.grid;
    request.cell = CellAt(col, row).cell;
    request.rect = CellRectangle(col, row);
    request.owner = owner_;
    request.parent = ParentRequest();
    // These callbacks let a handler repaint matching cells or reopen the editor on this sheet
    // during dispatch.
    request.repaintMatching = {&cuiSheet::RepaintCallback, this};
    request.reopenEditor = {&cuiSheet::ReopenCallback, this};
    request.flags =
        static_cast<std::uint8_t>((CellPos{col, row} == current_ ? kCapsuleCurrent : 0) |
                                  (Printing() ? kCapsulePrinting : 0));
    request.callText = callText_;
    request.argumentText = argumentText_;
    request.sheet = this;
    const CellPos anchor = selection_.Anchor();
    // An active range is sent as the indexes of the first non-fixed column's cells on the anchor
    // row and the current row, lowest first. For example, indexes 9 and 4 give 4 to 9.
    if (selection_.Active() && fixedCols_ < table_.Cols() &&
        selection_.Contains(anchor.col, anchor.row)) {
        const int a = table_.At(fixedCols_, anchor.row).index;
        const int b = table_.At(fixedCols_, current_.row).index;
        request.rangeFlags |= kRangeActive;
        request.rangeLow = std::min(a, b);
        request.rangeHigh = std::max(a, b);
    }
}

void cuiSheet::ExecuteCommand(int col, int row, int command, int argument,
                              std::optional<std::string_view> text) {
    // Checks the position up front, so an illegal cell fails before anything is dispatched.
    CellAt(col, row);
    cmcCellCapsule request;
    const auto fill = [&] {
        // The capsule is reset and refilled for each repetition, since the dispatcher writes its
        // results into it.
        request.Reset();
        FillRequest(request, col, row);
        request.command = command;
        request.argument = argument;
        if (text) {
            request.mode = kModeTextEntered;
            request.command = 0;
            request.inputText = std::string(*text);
        }
    };

    // A list reacts only to Enter and double-click, and only when it was opened for a parent
    // request. The parent is re-dispatched as a list choice pointing at the filled request for
    // this cell, then the list is hidden.
    if (listMode_) {
        if (command != kCmdEnter && command != kCmdDoubleClick)
            return;
        if (!parentRequest_)
            return;
        fill();
        cmcCellCapsule choice = *parentRequest_;
        choice.parent = &request;
        choice.mode = kModeListChoice;
        Dispatch(choice, 1);
        if (view_)
            view_->HideList();
        return;
    }

    int pause = kRepeatFirstPauseMs;
    for (;;) {
        fill();
        const int result = Dispatch(request, 1);
        // A handler may ask for a jump. The steps that follow act on whatever cell is current
        // after the jump attempt.
        if (request.jump) {
            JumpTo(request.jumpType, request.jumpCategory, request.jumpIndex);
            col = current_.col;
            row = current_.row;
        }
        if (result == kDispatchClearSelection) {
            selection_.Clear();
            InvalidateChangedSlots();
        } else if (result == kDispatchOpenEditor) {
            OpenEditor(col, row, request);
        }
        // A non-zero repeatCommand runs again, with no argument or text, after a repaint and a
        // shrinking pause. This continues until a dispatch leaves it at 0.
        if (request.repeatCommand == 0)
            break;
        if (view_)
            view_->RepaintNow();
        Pause(pause);
        pause = std::max(0, pause - kRepeatPauseStepMs);
        command = request.repeatCommand;
        argument = 0;
        text.reset();
    }
    // Only the last request's range result is applied, and a menu rebuild follows every command.
    ApplyRangeResult(request);
    Post(EventId::kRebuildMenus, 0, 0);
}

void cuiSheet::ApplyRangeResult(const cmcCellCapsule& request) {
    const cmcCellObj& cell = *CellAt(current_.col, current_.row).cell;
    // With multi-select on and the handler asking for a range, the current category's lines with
    // indexes from rangeLow to rangeHigh are selected. The anchor then goes to the end farther
    // from the current cell.
    if (style_.multiSelect != kMultiSelectNone && (request.rangeFlags & kRangeSelect)) {
        selection_.SelectIndexRange(cell.category, request.rangeLow, request.rangeHigh);
        // The end farther from the current cell's index.
        const long long toLow = static_cast<long long>(cell.index) - request.rangeLow;
        const long long toHigh = static_cast<long long>(request.rangeHigh) - cell.index;
        const int opposite = toLow <= toHigh ? request.rangeHigh : request.rangeLow;
        const CellPos end = FindSelectable([&](const cmcCellObj& other) {
            return other.category == cell.category && other.index == opposite;
        });
        // If no selectable cell has that index, the anchor stays on the current row.
        selection_.SetAnchor({current_.col, end.row >= 0 ? end.row : current_.row});
        selection_.UpdateLineMarks();
    } else {
        // Otherwise the range collapses to the current cell alone.
        selection_.Clear();
        selection_.Move(current_, current_, false, false);
    }
    InvalidateChangedSlots();
}

CellDrawing cuiSheet::DrawRequest(int col, int row, CellCanvas* canvas, CellRect rect) {
    cmcCellObj& cell = *CellAt(col, row).cell;
    CellDrawing drawing;
    // Cells without a category are drawn from their own text with no dispatch. Others get a
    // drawing-only request (interactive 0) whose output is copied out.
    if (cell.category == kNoCategory) {
        drawing.text = cell.text.value_or(std::string());
        return drawing;
    }
    cmcCellCapsule request;
    request.grid = view_ ? static_cast<void*>(view_) : static_cast<void*>(this);
    request.grid2 = request.grid;
    request.cell = &cell;
    request.canvas = canvas;
    request.owner = owner_;
    request.rect = rect;
    // Follow-row cells of the current row can count as current here, through IsDrawnSelected.
    request.flags = static_cast<std::uint8_t>((IsDrawnSelected(col, row) ? kCapsuleCurrent : 0) |
                                              (Printing() ? kCapsulePrinting : 0));
    request.parent = ParentRequest();
    request.callText = callText_;
    request.argumentText = argumentText_;
    request.sheet = this;
    Dispatch(request, 0);
    drawing.text = std::move(request.outputText);
    drawing.normalLength = request.normalLength;
    drawing.warning = (request.flags & kCapsuleWarning) != 0;
    drawing.error = (request.flags & kCapsuleError) != 0;
    drawing.markPosition = request.markPosition;
    return drawing;
}

bool cuiSheet::IsShownSelected(int col, int row) const {
    return CellPos{col, row} == current_ ||
           (selection_.Contains(col, row) && selection_.Marked(col, row));
}

bool cuiSheet::IsDrawnSelected(int col, int row) const {
    if (IsShownSelected(col, row))
        return true;
    if (row != current_.row || !selection_.Contains(col, row) ||
        !selection_.Slot(col, row).cell->followRow)
        return false;
    // A follow-row cell on the current row counts as selected when the nearest non-follow cell to
    // its left is selectable.
    int c = col;
    while (c >= 0 && selection_.Slot(c, row).cell->followRow)
        --c;
    return c >= 0 && selection_.Slot(c, row).cell->selectable;
}

// ---------------------------------------------------------------------------
// Repaints and events

void cuiSheet::RepaintCallback(void* target, const cmcCellCapsule& request, int bits) {
    static_cast<cuiSheet*>(target)->RepaintMatching(request, bits);
}

void cuiSheet::ReopenCallback(void* target, const cmcCellCapsule& request) {
    cuiSheet& sheet = *static_cast<cuiSheet*>(target);
    // The editor reopens only while the handler's cell is still the current one.
    if (sheet.built_ && request.cell == sheet.CellAt(sheet.current_.col, sheet.current_.row).cell)
        sheet.OpenEditor(sheet.current_.col, sheet.current_.row, request);
}

void cuiSheet::RepaintMatching(const cmcCellCapsule& request, int bits) {
    if (request.cell)
        RepaintMatching(*request.cell, bits);
}

void cuiSheet::RepaintMatching(const cmcCellObj& reference, int bits) {
    if (!view_ || !built_)
        return;
    CellPos last{table_.Cols() - 1, table_.Rows() - 1};
    // Limited to the last visible cell when the view reports one, so cells past it are not
    // invalidated.
    if (const std::optional<CellPos> visible = view_->LastVisibleCell())
        last = {std::min(last.col, visible->col), std::min(last.row, visible->row)};
    for (int row = 0; row <= last.row; ++row) {
        for (int col = 0; col <= last.col; ++col) {
            if (RepaintMatches(reference, table_.At(col, row), bits))
                view_->InvalidateCell(col, row);
        }
    }
}

void cuiSheet::OnEvent(const cmcEvent& ev) {
    // A default cell is the pattern. Each redraw event sets only the field its match mode
    // compares, taken from ev.b.
    cmcCellObj reference;
    const int value = static_cast<int>(ev.b);
    switch (ev.id) {
    case EventId::kRedrawAllCells:
        RepaintMatching(reference, kRepaintBound);
        break;
    case EventId::kRedrawCellType:
        reference.cellType = value;
        RepaintMatching(reference, kRepaintSameType);
        break;
    case EventId::kRedrawCategory:
        reference.category = value;
        RepaintMatching(reference, kRepaintSameCategory);
        break;
    case EventId::kRedrawSubscript:
    case EventId::kRedrawSubscript2:
    case EventId::kRedrawSubscript3:
        // The three subscript events compare indexes as equal, up to, or from the value, in that
        // order.
        reference.cellType = CT_Null;
        reference.index = value;
        RepaintMatching(reference, ev.id == EventId::kRedrawSubscript    ? kRepaintSameIndex
                                   : ev.id == EventId::kRedrawSubscript2 ? kRepaintUpToIndex
                                                                         : kRepaintFromIndex);
        break;
    case EventId::kFinishCellEdit:
        if (editor_)
            CommitEditor(view_ ? view_->EditorText() : editor_->text);
        break;
    case EventId::kSetSheetValue:
        // Any non-zero value turns on release mode for MouseDown.
        mouseReleaseMode_ = ev.b != 0;
        break;
    case EventId::kQueryCurrentCell:
        // Answers only queries addressed to this sheet's popup host id, with the current cell
        // object's address as the value.
        if (ev.mode == cmcEvMode::Query && ev.a == popupHostId_ && built_ && services_.evMan)
            services_.evMan->AnswerValue(
                nullptr, reinterpret_cast<std::intptr_t>(CellAt(current_.col, current_.row).cell));
        break;
    default:
        break;
    }
}

void cuiSheet::Post(int id, std::intptr_t a, std::intptr_t b) {
    // Events are dropped when no event manager is set.
    if (services_.evMan)
        services_.evMan->Post(id, a, b);
}

void cuiSheet::PostText(int id, std::intptr_t a, std::intptr_t b, std::string_view text) {
    if (services_.evMan)
        services_.evMan->PostText(id, a, b, text);
}

void cuiSheet::InvalidateChangedSlots() {
    const std::vector<CellPos> changed = selection_.TakeChanged();
    if (!view_)
        return;
    for (const CellPos& pos : changed)
        view_->InvalidateCell(pos.col, pos.row);
}

void cuiSheet::InvalidateRow(int row) {
    if (!view_)
        return;
    // Fixed columns are not repainted.
    for (int col = fixedCols_; col < table_.Cols(); ++col)
        view_->InvalidateCell(col, row);
}
// ---------------------------------------------------------------------------
// Pause between repeated commands

void cuiSheet::Pause(int ms) {
    // An installed pause service replaces the wait below.
    if (services_.pause) {
        services_.pause(ms);
        return;
    }
    TimeSource& clock = CurrentTimeSource();
    const std::uint32_t start = clock.NowMs();
    for (;;) {
        // Unsigned subtraction keeps elapsed correct across a wrap of the millisecond counter. The
        // loop sleeps the remainder until ms have passed, and a ms of 0 or less returns at once.
        const std::uint32_t elapsed = clock.NowMs() - start;
        if (elapsed >= static_cast<std::uint32_t>(std::max(0, ms)))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms - static_cast<int>(elapsed)));
    }
}

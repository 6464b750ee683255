// One sheet (a page of the main window or a drop-down selection list) without
// its widgets: the cell table built from the sheet's definition, the cursor,
// the selection, the in-place editor's state, pop-up menu names, repaint
// requests and the column-width memory. Every bound cell is drawn and edited
// by asking the dispatcher with a cmcCellCapsule. The grid widget shows the
// sheet through SheetView and forwards its input to the sheet's input calls.
#pragma once

#include "sheet/MarkupParser.h"
#include "sheet/SheetCells.h"
#include "sheet/SheetCursor.h"
#include "sheet/SheetRows.h"
#include "sheet/SheetSelection.h"
#include "sheet/SheetStyle.h"
#include "sheet/SheetView.h"
#include "sheet/cmcCellCapsule.h"
#include "sheet/cmcCellObj.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class cmcEvMan;
class cmcGTex;
class indEnviron;
class CellCanvas;
class TextMetrics;
struct cmcEvent;

// What a sheet takes from the program around it.
struct SheetServices {
    cmcEvMan* evMan = nullptr;      // events heard and raised; nullptr: none
    indEnviron* environ = nullptr;  // font sizes and the width store; nullptr: 100 %, none
    TextMetrics* metrics = nullptr; // measures auto-sized cells; nullptr: not measured
    MarkupNames* names = nullptr;   // nullptr: the program's name tables
    // The sleep between repeated commands; empty: wait on the current time
    // source.
    std::function<void(int ms)> pause;
    int systemPrimaryLanguage = 0; // 0x11: Japanese system (default face)
};

// The process-wide event manager and settings with the given measure.
SheetServices ProcessSheetServices(TextMetrics* metrics);

// The field catalogue's dispatcher, taken by a sheet that was given none: a
// function and a maker of the per-sheet context that the sheet then owns.
struct CatalogueDispatcher {
    cmcDispatchFunction function = nullptr;
    std::function<std::shared_ptr<void>(cuiSheet& sheet)> makeContext;
};
// Installs it for sheets shown from now on; returns the previous one.
CatalogueDispatcher SetCatalogueDispatcher(CatalogueDispatcher dispatcher);

// Keys the grid forwards.
enum class SheetKey : int {
    Other = 0,
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
    Up,
    Down,
    Enter,
    Escape,
    F1 = 101, // F1 to F12 are F1 + 0 to F1 + 11
};
inline constexpr SheetKey FunctionKey(int n) {
    return static_cast<SheetKey>(100 + n);
}

// Modifier bits of forwarded input.
inline constexpr unsigned kModShift = 1;
inline constexpr unsigned kModCtrl = 2;
inline constexpr unsigned kModAlt = 4;

enum class MouseButton { Left, Right, Middle };

// What a drawing request answered for one cell.
struct CellDrawing {
    std::string text;       // static text, or the catalogue's text for a bound cell
    int normalLength = 255; // leading characters in the font colour
    bool warning = false;
    bool error = false;
    int markPosition = kMarkAuto;
};

class cuiSheet {
public:
    // No remembered position, no initial cell when initialCategory is
    // kNoCategory (or negative). The parent request is copied (selection
    // lists); owner is the owner component carried in every request.
    // Subscribes to the event manager.
    cuiSheet(SheetServices services, const cmcCellCapsule* parentRequest, int initialCategory,
             int initialIndex, cmcGTex& textStore, std::string key, void* owner);
    cuiSheet(const cuiSheet&) = delete;
    cuiSheet& operator=(const cuiSheet&) = delete;

    // --- The overridable operations, in slot order ---------------------
    // Saves the widths of a page sheet, tells the owner's windows (event 1)
    // and leaves the event manager.
    virtual ~cuiSheet();
    // The text after the key, and its first comma-separated number (-1).
    virtual void SetArgs(std::string_view text);
    // Builds the sheet and places the cursor.
    virtual void Show();
    // One group of the "_Style" entry.
    virtual void StyleOption(std::string_view text);
    // One group of a directive line of the cell table; handlers handle their
    // own words and pass the rest on.
    virtual void Directive(RowPassState& state, std::string_view text);
    // Rebuilds the cell table in place.
    virtual void Build(const std::string& key);
    virtual void BuildBaseCell();
    virtual void ReadRows(const std::string& key);
    virtual void ReadCells(const std::string& key);
    virtual void OnRowRead(int /*row*/) {}
    virtual void OnCellRead(int /*col*/, int /*row*/) {}
    virtual std::string GetTitle() const { return style_.titleString.value_or(std::string()); }
    virtual bool IsPrintable() const { return !style_.noPrint; }
    virtual bool IsPrintableAll() const { return IsPrintable(); }
    virtual void LoadColumnWidths();
    virtual void SaveColumnWidths();

    // --- Set-up by the owner -------------------------------------------
    // Replaces the catalogue's dispatcher.
    void SetDispatcher(cmcDispatchFunction function, void* context);
    void SetView(SheetView* view) { view_ = view; }
    SheetView* View() const { return view_; }
    void SetListMode(bool on) { listMode_ = on; }
    // A list with scroll bars does not wrap the cursor around.
    void SetScrollBars(bool on) { scrollBars_ = on; }
    // Printing directly: the scale is the integer quotient of the printer's
    // and the screen's pixels per inch (at least 1).
    void SetPrinter(void* printer, int printerPixelsPerInch);
    // Printing or previewing through a bitmap: scale 1.
    void SetPrintTarget(void* printer, int printerPixelsPerInch, void* bitmap);
    void SetDrawToBitmap(bool on) { drawToBitmap_ = on; }
    void SetScreenPixelsPerInch(int ppi) { screenPixelsPerInch_ = ppi; }
    void SetFixedFontHeight(int height) { fixedFontHeight_ = height; }
    void SetPosition(int col, int row, int leftCol, int topRow);
    void SetCallText(std::string text) { callText_ = std::move(text); }
    void SetIndexOffset(int offset) { indexOffset_ = offset; }
    // The next build deletes every stored width (after a font-size change).
    void SetWidthsResetPending(bool on) { widthsResetPending_ = on; }
    void SetPopupHostId(std::intptr_t id) { popupHostId_ = id; }

    // --- The single road to the catalogue -----------------------------
    // Sends a command for the cell; a text is sent as text entry.
    void ExecuteCommand(int col, int row, int command, int argument,
                        std::optional<std::string_view> text = std::nullopt);

    // --- Cursor --------------------------------------------------------
    void MoveCursor(int dx, int dy);
    // Makes the cell current when it may be (the grid's select-cell event);
    // with shift, the selection extends from the anchor.
    bool SelectCell(int col, int row, bool shift = false);
    // To the first selectable cell with that type, category and index.
    bool JumpTo(int type, int category, int index);
    void ScrollHome();

    // --- Input forwarded by the grid and its editor --------------------
    // True when the sheet took the key (the grid must not act on it).
    bool KeyDown(SheetKey key, unsigned modifiers);
    void CharTyped(unsigned char ch);
    // True when the pop-up menu is to open at the mouse.
    bool MouseDown(MouseButton button, int col, int row, unsigned modifiers);
    void MouseUp(MouseButton button, int col, int row);
    void MouseMove(int col, int row);
    // After any auto-fit the grid did for a header border double click.
    void DoubleClick(int col, int row);
    // Direction bits: 1 left, 2 right, 4 up, 8 down.
    void TimedScroll(int direction);
    void FocusGained();
    void FocusLost();
    void CompositionStarted();
    void PopupMenuChosen(int category);
    // Keys inside the open editor; true when handled (Enter, Escape, Up and
    // Down outside wrap mode, Page Up and Page Down).
    bool EditorKeyDown(SheetKey key, const std::string& editorText);
    void CommitEditor(const std::string& editorText);
    void CancelEditor();
    void OpenEditor(int col, int row, const cmcCellCapsule& request);

    // --- What the grid draws -------------------------------------------
    // The slot; "Illegal Cell selection" outside the table.
    clsSheetCellId& CellAt(int col, int row);
    int ColCount() const { return table_.Cols(); }
    int RowCount() const { return table_.Rows(); }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    int ColumnWidth(int col) const { return table_.ColumnWidth(col); }
    int RowHeight(int row) const { return table_.RowHeight(row); }
    // A width the user set (drag or auto-fit); clamped afterwards.
    void SetColumnWidth(int col, int width);
    void AutoFitColumn(int col);
    CellPos Current() const { return current_; }
    CellPos TopLeft() const { return topLeft_; }
    void SetTopLeft(CellPos topLeft) { topLeft_ = topLeft; }
    bool Enabled() const { return enabled_; }
    // The slot rule: line-selectable and selected or marked, or current.
    bool IsShownSelected(int col, int row) const;
    // As drawn: also a follow-row cell of the current row whose row item is
    // selectable.
    bool IsDrawnSelected(int col, int row) const;
    // Asks the dispatcher how to draw a cell (static text for unbound ones).
    CellDrawing DrawRequest(int col, int row, CellCanvas* canvas, CellRect rect);
    CellRect CellRectangle(int col, int row) const;
    const std::optional<SheetEditorRequest>& Editor() const { return editor_; }
    const std::string& PopupMenuName() const { return popupName_; }

    // --- State -----------------------------------------------------------
    const SheetStyle& Style() const { return style_; }
    const cmcCellObj& BaseCell() const { return base_; }
    CellVariables& Variables() { return vars_; }
    const SheetRowList& Rows() const { return rows_; }
    const SheetSelection& Selection() const { return selection_; }
    const std::string& Key() const { return key_; }
    const std::string& CallText() const { return callText_; }
    const std::string& ArgumentText() const { return argumentText_; }
    int SheetNumber() const { return sheetNumber_; }
    int IndexOffset() const { return indexOffset_; }
    int Scale() const { return scale_; }
    bool Printing() const { return printer_ != nullptr; }
    void* Printer() const { return printer_; }
    void* Bitmap() const { return bitmap_; }
    bool DrawToBitmap() const { return drawToBitmap_; }
    bool ListMode() const { return listMode_; }
    int FirstSelectableCol() const { return table_.firstSelectableCol; }
    int FirstSelectableRow() const { return table_.firstSelectableRow; }
    const cmcCellCapsule* ParentRequest() const {
        return parentRequest_ ? &*parentRequest_ : nullptr;
    }
    cmcGTex& TextStore() { return store_; }
    // The dispatcher and context the sheet asks (the catalogue's when none
    // was set), for the menus that act on its cells.
    cmcDispatchFunction DispatchFunction() {
        EnsureDispatcher();
        return dispatch_;
    }
    void* DispatchContext() {
        EnsureDispatcher();
        return dispatchContext_;
    }
    cmcEvMan* Events() const { return services_.evMan; }
    // The id under which the sheet answers event 12 for its pop-up menu.
    std::intptr_t PopupHostId() const { return popupHostId_; }
    // Repaints every visible slot whose cell matches the request's cell.
    void RepaintMatching(const cmcCellCapsule& request, int bits);
    void RepaintMatching(const cmcCellObj& reference, int bits);

private:
    void OnEvent(const cmcEvent& ev);
    static void RepaintCallback(void* target, const cmcCellCapsule& request, int bits);
    static void ReopenCallback(void* target, const cmcCellCapsule& request);

    void FillRequest(cmcCellCapsule& request, int col, int row);
    int Dispatch(cmcCellCapsule& request, int interactive);
    void ApplyRangeResult(const cmcCellCapsule& request);
    void SetCurrent(CellPos target, bool shift);
    bool CanEnter(int col, int row) const;
    CellPos FindSelectable(const std::function<bool(const cmcCellObj&)>& match) const;
    void CloseEditor();
    void NoteKeyOrMove();
    void UpdatePopupMenu(bool force);
    void DropPopupMenu();
    void InvalidateChangedSlots();
    void InvalidateRow(int row);
    void ClampColumnWidths(bool loading);
    bool RememberedColumn(int col) const;
    std::optional<std::string> WidthSubkey();
    void EnsureDispatcher();
    void Post(int id, std::intptr_t a, std::intptr_t b);
    void PostText(int id, std::intptr_t a, std::intptr_t b, std::string_view text);
    void Pause(int ms);

    SheetServices services_;
    cmcGTex& store_;
    std::string key_;
    std::string callText_;
    std::string argumentText_;
    int sheetNumber_ = -1;
    int indexOffset_ = 0;
    void* owner_ = nullptr;
    SheetView* view_ = nullptr;
    std::unique_ptr<MarkupParser> parser_;

    cmcDispatchFunction dispatch_ = nullptr;
    void* dispatchContext_ = nullptr;
    std::shared_ptr<void> ownedContext_;
    bool dispatcherSet_ = false;
    std::optional<cmcCellCapsule> parentRequest_;

    int initialCategory_ = kNoCategory;
    int initialIndex_ = 0;
    CellPos rememberedCell_;
    CellPos rememberedTopLeft_;

    void* printer_ = nullptr;
    void* bitmap_ = nullptr;
    bool drawToBitmap_ = false;
    int printerPixelsPerInch_ = 0;
    int screenPixelsPerInch_ = 96;
    int scale_ = 1;
    int fixedFontHeight_ = 0;

    SheetStyle style_;
    bool listMode_ = false;
    bool scrollBars_ = true;
    cmcCellObj base_;
    CellVariables vars_{};
    SheetRowList rows_;
    std::vector<std::string> cellLines_; // the "_Cells" entry of the last first pass
    int colCount_ = 0;
    SheetCellTable table_;
    SheetSelection selection_;
    int fixedCols_ = 0;
    int fixedRows_ = 0;

    CellPos current_{0, 0};
    CellPos topLeft_{0, 0};
    bool enabled_ = true;
    bool built_ = false;
    bool shiftHeld_ = false;
    bool mouseRange_ = false;
    bool mouseReleaseMode_ = false;
    bool hasFocus_ = false;
    std::optional<SheetEditorRequest> editor_;
    std::string popupName_;
    std::intptr_t popupHostId_ = 0;
    bool widthsResetPending_ = false;
    bool widthsLoading_ = false;
    CellPos lastMouseCell_;
};

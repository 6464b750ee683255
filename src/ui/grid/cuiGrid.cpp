/*
 * Shows one sheet and turns Qt events into the sheet's input calls. GridGeometry holds a copy of
 * the sheet's column widths, row heights and fixed counts, and maps between pixels, cells and the
 * scrolled top-left cell. The scroll bars count only scrollable cells, so the fixed counts are
 * added back whenever a scroll bar value is read. The sheet reports its changes through the
 * SheetView methods, and paintEvent draws only the dirty cells through SheetCellPainter. With no
 * sheet set, most handlers return early.
 */
#include "ui/grid/cuiGrid.h"

#include "sheet/cuiSheet.h"
#include "text/Cp932Text.h"
#include "ui/QtCellColor.h"
#include "ui/grid/GridEditor.h"
#include "ui/grid/GridKeys.h"
#include "ui/grid/GridPopupMenu.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// How near a header border the mouse sizes a column or auto-fits it.
constexpr int kBorderSlop = 4;
// Interval in milliseconds between scroll steps while the mouse is dragged outside the viewport.
constexpr int kDragScrollMs = 60;

QRect ToQRect(const CellRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Any button other than right or middle is reported to the sheet as the left button.
MouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        return MouseButton::Right;
    if (button == Qt::MiddleButton)
        return MouseButton::Middle;
    return MouseButton::Left;
}

} // namespace

cuiGrid::cuiGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("Grid");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse tracking delivers moves with no button held, so the split cursor can follow the header
    // borders.
    viewport()->setMouseTracking(true);
    colours_ = SystemColoursOf(palette());
    // The editor is a child of the viewport, so it is placed in viewport coordinates like
    // CellArea.
    editor_ = new GridEditor(viewport(), fonts_);
    popup_ = std::make_unique<GridPopupMenu>(*this);
    dragTimer_.setInterval(kDragScrollMs);
    connect(&dragTimer_, &QTimer::timeout, this, [this] { TimedScrollStep(); });
}

cuiGrid::~cuiGrid() {
    // Detaching first closes the editor and clears the sheet's view pointer, so the sheet never
    // calls back into a destroyed grid.
    SetSheet(nullptr);
    popup_.reset();
}

// Setting the same sheet again does nothing. The old sheet loses the editor before its view is
// cleared, and the handlers are replaced as a whole so none keeps calling it. The new sheet's
// sizes are read before the current cell is scrolled into view, because that scroll is computed
// from them.
void cuiGrid::SetSheet(cuiSheet* sheet) {
    if (sheet_ == sheet)
        return;
    if (sheet_) {
        editor_->SetSheet(nullptr);
        editor_->Close();
        sheet_->SetView(nullptr);
    }
    sheet_ = sheet;
    popup_->Rebuild(nullptr, {});
    painter_.reset();
    handlers_ = {};
    if (!sheet_) {
        viewport()->update();
        return;
    }
    painter_ = std::make_unique<SheetCellPainter>(*sheet_);
    painter_->SetSystemColours(colours_);
    editor_->SetSheet(sheet_);
    handlers_.focusGained = [this] { sheet_->FocusGained(); };
    handlers_.focusLost = [this] { sheet_->FocusLost(); };
    handlers_.compositionStarted = [this] { sheet_->CompositionStarted(); };
    handlers_.timedScroll = [this](int direction) { sheet_->TimedScroll(direction); };
    sheet_->SetView(this);
    ReadGeometry();
    geometry_.SetTopLeft(sheet_->TopLeft());
    setEnabled(sheet_->Enabled());
    CurrentCellChanged(sheet_->Current());
    UpdateScrollBars();
    // A grid that already has the focus gets no new focusInEvent, so the sheet is told here.
    if (hasFocus())
        handlers_.focusGained();
    viewport()->update();
}

void cuiGrid::ReadGeometry() {
    std::vector<int> widths;
    std::vector<int> heights;
    if (sheet_) {
        for (int col = 0; col < sheet_->ColCount(); ++col)
            widths.push_back(sheet_->ColumnWidth(col));
        for (int row = 0; row < sheet_->RowCount(); ++row)
            heights.push_back(sheet_->RowHeight(row));
    }
    // With no sheet, both lists are empty and there are no fixed columns or rows.
    geometry_.SetCells(std::move(widths), std::move(heights), sheet_ ? sheet_->FixedCols() : 0,
                       sheet_ ? sheet_->FixedRows() : 0);
    geometry_.SetClientSize(viewport()->width(), viewport()->height());
}

void cuiGrid::UpdateScrollBars() {
    // setRange and setValue can call scrollContentsBy; the flag keeps that call from scrolling
    // back to a stale value.
    updatingScrollBars_ = true;
    const CellPos max = geometry_.MaxTopLeft();
    const CellPos top = geometry_.TopLeft();
    const CellPos last = geometry_.LastVisible();
    // A value counts scrollable cells only: with 2 fixed columns and top-left column 5, the value
    // is 3. The page step is the visible span, and at least 1.
    horizontalScrollBar()->setRange(0, std::max(0, max.col - geometry_.FixedCols()));
    horizontalScrollBar()->setPageStep(std::max(1, last.col - top.col));
    horizontalScrollBar()->setValue(top.col - geometry_.FixedCols());
    verticalScrollBar()->setRange(0, std::max(0, max.row - geometry_.FixedRows()));
    verticalScrollBar()->setPageStep(std::max(1, last.row - top.row));
    verticalScrollBar()->setValue(top.row - geometry_.FixedRows());
    updatingScrollBars_ = false;
}

void cuiGrid::SetScrollBarsShown(bool shown) {
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    if (sheet_)
        sheet_->SetScrollBars(shown);
}

// Each coordinate is capped at the larger of the maximum top-left and the current one, so a grid
// already past the maximum never scrolls further. With maximum 10: from 3, a request for 15 gives
// 10; from 12, it gives 12.
void cuiGrid::ScrollTo(CellPos topLeft) {
    const CellPos before = geometry_.TopLeft();
    const CellPos max = geometry_.MaxTopLeft();
    geometry_.SetTopLeft({std::min(topLeft.col, std::max(max.col, before.col)),
                          std::min(topLeft.row, std::max(max.row, before.row))});
    if (geometry_.TopLeft() == before)
        return;
    if (sheet_)
        sheet_->SetTopLeft(geometry_.TopLeft());
    UpdateScrollBars();
    // An open editor moves by the same offset as its cell, so it stays over it. When the cell has
    // scrolled away, the editor stays where it is.
    if (editor_->isVisible() && sheet_ && sheet_->Editor()) {
        const QRect rect = CellArea(sheet_->Editor()->col, sheet_->Editor()->row);
        if (rect.isValid()) {
            editor_->move(editor_->pos() + rect.topLeft() - editorCell_.topLeft());
            editorCell_ = rect;
        }
    }
    viewport()->update();
}

// The deltas are ignored; the absolute scroll bar values plus the fixed counts give the new
// top-left cell.
void cuiGrid::scrollContentsBy(int, int) {
    if (updatingScrollBars_)
        return;
    ScrollTo({horizontalScrollBar()->value() + geometry_.FixedCols(),
              verticalScrollBar()->value() + geometry_.FixedRows()});
}

QRect cuiGrid::CellArea(int col, int row) const {
    const std::optional<::CellRect> rect = geometry_.CellRectangle(col, row);
    return rect ? ToQRect(*rect) : QRect();
}

CellPos cuiGrid::CellAtPoint(const QPoint& point) const {
    return geometry_.HitTest(point.x(), point.y());
}

QSize cuiGrid::TotalSize() const {
    return QSize(geometry_.TotalWidth(), geometry_.TotalHeight());
}

// ---------------------------------------------------------------------------
// SheetView

void cuiGrid::SheetBuilt() {
    // Every size is read again, because a rebuilt sheet may have changed its counts and sizes.
    ReadGeometry();
    UpdateScrollBars();
    viewport()->update();
}

// The sheet is about to be destroyed, so the grid detaches and stops calling it.
void cuiGrid::SheetGoingAway() {
    if (sheet_)
        sheet_->SetView(nullptr);
    SetSheet(nullptr);
}

void cuiGrid::InvalidateCell(int col, int row) {
    const QRect rect = CellArea(col, row);
    if (rect.isValid())
        viewport()->update(rect);
}

void cuiGrid::InvalidateAll() {
    viewport()->update();
}

void cuiGrid::RepaintNow() {
    viewport()->repaint();
}

void cuiGrid::CurrentCellChanged(CellPos current) {
    // Scrolls only when the geometry needs a different top-left cell to show the current cell.
    const CellPos top = geometry_.TopLeftShowing(current);
    if (top != geometry_.TopLeft())
        ScrollTo(top);
}

// Unlike ScrollTo, this does not pass the top-left back to the sheet, because the change came from
// the sheet.
void cuiGrid::TopLeftChanged(CellPos topLeft) {
    geometry_.SetTopLeft(topLeft);
    UpdateScrollBars();
    viewport()->update();
}

void cuiGrid::ColumnWidthsChanged() {
    if (!sheet_)
        return;
    // Only the widths are read again; the counts and row heights are kept.
    for (int col = 0; col < sheet_->ColCount(); ++col)
        geometry_.SetColumnWidth(col, sheet_->ColumnWidth(col));
    UpdateScrollBars();
    viewport()->update();
}

void cuiGrid::EnabledChanged(bool enabled) {
    setEnabled(enabled);
}

void cuiGrid::OpenEditor(const SheetEditorRequest& editor) {
    // Scrolling first makes the cell visible, so CellArea can place the editor. If the cell still
    // has no rectangle, no editor opens.
    CurrentCellChanged({editor.col, editor.row});
    const QRect rect = CellArea(editor.col, editor.row);
    if (!rect.isValid())
        return;
    const bool rightLine = editor.cell && editor.cell->rightLine != kRightLineNone;
    editorCell_ = rect;
    editor_->Open(editor, rect, rightLine);
    // Repaints the cell under the new editor.
    InvalidateCell(editor.col, editor.row);
}

void cuiGrid::CloseEditor() {
    if (!editor_->isVisible())
        return;
    // Focus goes back to the grid before the editor hides, so it does not move to another widget.
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->Close();
    viewport()->update();
}

std::string cuiGrid::EditorText() const {
    return editor_->Text();
}

void cuiGrid::PopupMenuChanged(const std::string& name) {
    popup_->Rebuild(sheet_, name);
}

void cuiGrid::HideList() {
    // The grid holds no list of its own; the owner's handler closes the list window.
    if (listChosen_)
        listChosen_();
}

std::optional<CellPos> cuiGrid::LastVisibleCell() const {
    return geometry_.LastVisible();
}

std::optional<int> cuiGrid::ClientWidthLessFixed() const {
    return viewport()->width() - geometry_.FixedWidth();
}

// A cell scrolled away has no place on the grid: the sheet then lays it out
// from the origin.
std::optional<CellRect> cuiGrid::CellRectangle(int col, int row) const {
    return geometry_.CellRectangle(col, row);
}

// ---------------------------------------------------------------------------
// Painting

void cuiGrid::paintEvent(QPaintEvent* event) {
    // The whole dirty rectangle is filled first, as the viewport is marked opaque. Only visible
    // cells that meet the dirty region are drawn. When the painter asks for the next cell to be
    // redrawn and that cell lies outside this paint, it is queued for a later paint.
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (!sheet_ || !painter_)
        return;
    QtCellCanvas canvas(painter, colours_, fonts_);
    const bool focused = hasFocus();
    const QRegion dirty = event->region();
    const std::vector<int> cols = geometry_.VisibleCols();
    for (const int row : geometry_.VisibleRows()) {
        for (const int col : cols) {
            const ::CellRect rect = *geometry_.CellRectangle(col, row);
            if (!dirty.intersects(ToQRect(rect)))
                continue;
            const SheetCellPainter::Result result =
                painter_->DrawCell(canvas, col, row, rect, focused);
            if (result.invalidateNext) {
                const QRect next = CellArea(col + 1, row);
                if (next.isValid() && !dirty.contains(next))
                    viewport()->update(next);
            }
        }
    }
}

void cuiGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A resize changes only the client size; cell sizes stay the same.
    geometry_.SetClientSize(viewport()->width(), viewport()->height());
    UpdateScrollBars();
}

void cuiGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // System colours are read again when the palette changes, so the cells follow it.
        colours_ = SystemColoursOf(palette());
        if (painter_)
            painter_->SetSystemColours(colours_);
        viewport()->update();
    }
}

// ---------------------------------------------------------------------------
// Keys and typed text

// The current cell's pop-up menu binds keys that the main menu may bind as
// well (F1 is the cell's help there and the manual's contents in the main
// menu): while the grid has the focus, the cell's binding wins.
bool cuiGrid::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        popup_->ActionForKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key as a key press to the grid instead of
        // firing the main-menu shortcut.
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// Keys are tried in this order: the pop-up menu's bindings, then the sheet's key handling, then
// typed text. Text typed with Ctrl or Alt, and Tab or Backtab, go to the base handler instead, so
// focus can still move between widgets.
void cuiGrid::keyPressEvent(QKeyEvent* event) {
    if (QAction* action = popup_->ActionForKey(*event)) {
        action->trigger();
        event->accept();
        return;
    }
    if (!sheet_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const unsigned modifiers = SheetModifiersOf(event->modifiers());
    if (sheet_->KeyDown(SheetKeyOf(event->key()), modifiers)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && (modifiers & (kModCtrl | kModAlt)) == 0 && event->key() != Qt::Key_Tab &&
        event->key() != Qt::Key_Backtab) {
        TypeText(text);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Each character is a command to the current cell until the catalogue opens
// the editor; the rest then goes into the editor.
void cuiGrid::TypeText(const QString& text) {
    // Each character is converted to CP932 on its own and passed byte by byte; a character with no
    // CP932 bytes is skipped. Once the editor is visible, the rest goes in as Unicode.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (sheet_->Editor() && editor_->isVisible()) {
            editor_->insertPlainText(text.mid(i));
            return;
        }
        const std::optional<std::string> bytes = UnicodeToCp932(text.mid(i, 1));
        if (!bytes)
            continue;
        for (const char byte : *bytes)
            sheet_->CharTyped(static_cast<unsigned char>(byte));
    }
}

void cuiGrid::inputMethodEvent(QInputMethodEvent* event) {
    if (!sheet_) {
        event->ignore();
        return;
    }
    // The sheet hears of a composition only when pre-edit text first appears, not on each update.
    if (!event->preeditString().isEmpty() && !composing_) {
        composing_ = true;
        if (handlers_.compositionStarted)
            handlers_.compositionStarted();
    }
    if (event->preeditString().isEmpty())
        composing_ = false;
    // Committed text takes the same path as typed keys.
    if (!event->commitString().isEmpty())
        TypeText(event->commitString());
    event->accept();
}

QVariant cuiGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Places the input method's candidate window at the current cell.
    if (query == Qt::ImCursorRectangle && sheet_)
        return CellArea(sheet_->Current().col, sheet_->Current().row);
    return QAbstractScrollArea::inputMethodQuery(query);
}

// ---------------------------------------------------------------------------
// Mouse

void cuiGrid::mousePressEvent(QMouseEvent* event) {
    if (!sheet_)
        return;
    const QPoint point = event->position().toPoint();
    // A left press within kBorderSlop of a header column border starts column sizing and is not
    // passed to the sheet. The start x and width are kept: a column 80 wide, pressed at x 200 and
    // dragged to 230, becomes 110.
    if (event->button() == Qt::LeftButton && sheet_->Style().colSizing &&
        point.y() < geometry_.FixedHeight()) {
        const int col = geometry_.ColumnBorderAt(point.x(), kBorderSlop);
        if (col >= 0) {
            resizeCol_ = col;
            resizeStartX_ = point.x();
            resizeStartWidth_ = geometry_.ColumnWidth(col);
            return;
        }
    }
    const CellPos cell = CellAtPoint(point);
    const bool popup = sheet_->MouseDown(ButtonOf(event->button()), cell.col, cell.row,
                                         SheetModifiersOf(event->modifiers()));
    // The pop-up menu opens only for a right press, and only when the sheet asks for it.
    if (popup && event->button() == Qt::RightButton)
        ShowPopupAt(event->globalPosition().toPoint());
}

void cuiGrid::ShowPopupAt(const QPoint& global) {
    // An empty menu is never shown.
    if (!popup_->Menu()->isEmpty())
        popup_->Menu()->popup(global);
}

void cuiGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!sheet_)
        return;
    const QPoint point = event->position().toPoint();
    // While a column is being sized, moves change only its width.
    if (resizeCol_ >= 0) {
        sheet_->SetColumnWidth(resizeCol_, resizeStartWidth_ + point.x() - resizeStartX_);
        return;
    }
    const bool onBorder = sheet_->Style().colSizing && point.y() < geometry_.FixedHeight() &&
                          geometry_.ColumnBorderAt(point.x(), kBorderSlop) >= 0;
    viewport()->setCursor(onBorder ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (event->buttons() & Qt::LeftButton) {
        const QRect area = viewport()->rect();
        // The bits match cuiGridHandlers::timedScroll; above and left of the viewport gives 1 | 4
        // = 5. The timer starts once and stops when the mouse comes back inside.
        dragDirection_ = (point.x() < 0 ? 1 : 0) | (point.x() >= area.width() ? 2 : 0) |
                         (point.y() < 0 ? 4 : 0) | (point.y() >= area.height() ? 8 : 0);
        if (dragDirection_ != 0) {
            if (!dragTimer_.isActive())
                dragTimer_.start();
            return;
        }
        dragTimer_.stop();
    }
    const CellPos cell = CellAtPoint(point);
    // Points outside the cells give column -1 and are not reported.
    if (cell.col >= 0)
        sheet_->MouseMove(cell.col, cell.row);
}

void cuiGrid::TimedScrollStep() {
    if (dragDirection_ != 0 && handlers_.timedScroll)
        handlers_.timedScroll(dragDirection_);
}

void cuiGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Drag scrolling ends on any release, even with no sheet.
    dragTimer_.stop();
    dragDirection_ = 0;
    if (!sheet_)
        return;
    // The release that ends column sizing is not passed to the sheet as a mouse-up.
    if (resizeCol_ >= 0) {
        resizeCol_ = -1;
        return;
    }
    const CellPos cell = CellAtPoint(event->position().toPoint());
    sheet_->MouseUp(ButtonOf(event->button()), cell.col, cell.row);
}

void cuiGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!sheet_ || event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // On a header border, the column is fitted and the sheet still gets the double click.
    if (sheet_->Style().colSizing)
        AutoFitAt(point);
    const CellPos cell = CellAtPoint(point);
    if (cell.col >= 0)
        sheet_->DoubleClick(cell.col, cell.row);
}

// Near a header cell's right border that column, near its left border the
// visible column before it, and beyond the last column the last one.
void cuiGrid::AutoFitAt(const QPoint& point) {
    // Only the fixed header rows can fit a column. A point past the last column has no cell, so
    // the last visible column is fitted.
    if (point.y() >= geometry_.FixedHeight())
        return;
    int col = geometry_.ColumnBorderAt(point.x(), kBorderSlop);
    if (col < 0 && CellAtPoint(point).col < 0 && point.x() >= 0)
        col = geometry_.LastVisible().col;
    if (col >= 0)
        sheet_->AutoFitColumn(col);
}

// ---------------------------------------------------------------------------
// Focus

void cuiGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Focus moved by a pop-up, such as the context menu, does not count as a change of focus for
    // the sheet. The repaint is still needed, because cells are drawn differently with and without
    // the focus.
    if (handlers_.focusGained && event->reason() != Qt::PopupFocusReason)
        handlers_.focusGained();
    viewport()->update();
}

void cuiGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (handlers_.focusLost && event->reason() != Qt::PopupFocusReason)
        handlers_.focusLost();
    viewport()->update();
}

// The grid widget that shows one sheet: it lays the cells out (fixed rows and
// columns stay put while the rest scrolls by whole cells), draws every cell
// with the sheet's cell painter, and turns keys, mouse, focus and input-method
// events into the sheet's input calls. It owns no editing rules.
#pragma once

#include "sheet/GridGeometry.h"
#include "sheet/SheetCellPainter.h"
#include "sheet/SheetView.h"
#include "ui/grid/QtCellCanvas.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <functional>
#include <memory>

class GridEditor;
class GridPopupMenu;
class cuiSheet;

// What the grid calls on focus changes, an input-method composition start and
// while the mouse is dragged outside it; SetSheet points them at the sheet.
struct cuiGridHandlers {
    std::function<void()> focusGained;
    std::function<void()> focusLost;
    std::function<void()> compositionStarted;
    // Direction bits: 1 left, 2 right, 4 up, 8 down.
    std::function<void(int direction)> timedScroll;
};

class cuiGrid : public QAbstractScrollArea, public SheetView {
    Q_OBJECT
public:
    explicit cuiGrid(QWidget* parent = nullptr);
    ~cuiGrid() override;

    // Shows a built sheet (nullptr: none) and becomes its view; the sheet
    // must outlive the grid or be detached first.
    void SetSheet(cuiSheet* sheet);
    cuiSheet* Sheet() const { return sheet_; }
    cuiGridHandlers& Handlers() { return handlers_; }
    // Called when a selection list made its choice (the list window hides).
    void SetListChosenHandler(std::function<void()> handler) { listChosen_ = std::move(handler); }
    // The current cell's pop-up menu.
    GridPopupMenu& PopupMenu() { return *popup_; }

    const GridGeometry& Geometry() const { return geometry_; }
    SheetCellPainter* Painter() { return painter_.get(); }
    GridEditor* Editor() const { return editor_; }
    // The cell rectangle in viewport pixels, empty when scrolled away.
    QRect CellArea(int col, int row) const;
    // The cell under a viewport point; (-1, -1) outside the cells.
    CellPos CellAtPoint(const QPoint& point) const;
    // The size that shows every cell without scroll bars.
    QSize TotalSize() const;
    // Scrolls by whole cells to the top-left scrolled column and row.
    void ScrollTo(CellPos topLeft);
    void SetScrollBarsShown(bool shown);

    // SheetView.
    void SheetBuilt() override;
    void SheetGoingAway() override;
    void InvalidateCell(int col, int row) override;
    void InvalidateAll() override;
    void RepaintNow() override;
    void CurrentCellChanged(CellPos current) override;
    void TopLeftChanged(CellPos topLeft) override;
    void ColumnWidthsChanged() override;
    void EnabledChanged(bool enabled) override;
    void OpenEditor(const SheetEditorRequest& editor) override;
    void CloseEditor() override;
    std::string EditorText() const override;
    void PopupMenuChanged(const std::string& name) override;
    void HideList() override;
    std::optional<CellPos> LastVisibleCell() const override;
    std::optional<int> ClientWidthLessFixed() const override;
    std::optional<::CellRect> CellRectangle(int col, int row) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ReadGeometry();
    void UpdateScrollBars();
    void TypeText(const QString& text);
    void AutoFitAt(const QPoint& point);
    void TimedScrollStep();
    void ShowPopupAt(const QPoint& global);

    cuiSheet* sheet_ = nullptr;
    std::unique_ptr<SheetCellPainter> painter_;
    GridGeometry geometry_;
    SystemColours colours_;
    QtFontCache fonts_;
    GridEditor* editor_ = nullptr;
    cuiGridHandlers handlers_;
    std::function<void()> listChosen_;
    std::unique_ptr<GridPopupMenu> popup_;
    QRect editorCell_; // where the editor's cell was when it was placed
    bool updatingScrollBars_ = false;
    bool composing_ = false;
    // Column sizing by dragging a header border.
    int resizeCol_ = -1;
    int resizeStartX_ = 0;
    int resizeStartWidth_ = 0;
    // Scrolling while the mouse is dragged outside.
    QTimer dragTimer_;
    int dragDirection_ = 0;
};

/*
 * Shows a selection list as a frameless Qt popup under the edited cell. It builds a list-mode
 * cuiSheet on the opener's text store and dispatcher. It sizes the frame to the whole grid within
 * the screen's work area and places it with Placement. Escape, a chosen entry, a click elsewhere,
 * a finish-edit event or the opener's departure close or hide the list, and the hide schedules its
 * deletion.
 */
#include "ui/grid/cuiFlector.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "ui/grid/cuiGrid.h"

#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The raised frame around the list: line and margin.
constexpr int kFrameLine = 1;
constexpr int kFrameMargin = 2;

} // namespace

cuiFlector* cuiFlector::Open(const cmcCellCapsule& request, int initialCategory, int initialIndex,
                             QWidget* form, const std::string& listKey, SheetServices services) {
    auto* flector =
        new cuiFlector(request, initialCategory, initialIndex, form, listKey, std::move(services));
    flector->PlaceAndShow(request);
    return flector;
}

cuiFlector::cuiFlector(const cmcCellCapsule& request, int initialCategory, int initialIndex,
                       QWidget* form, const std::string& listKey, SheetServices services)
    : QFrame(form, Qt::Popup | Qt::FramelessWindowHint), events_(services.evMan),
      opener_(request.sheet) {
    setObjectName("SelectionList");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(kFrameLine);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
    grid_ = new cuiGrid(this);
    layout->addWidget(grid_);

    cmcGTex& store = request.sheet->TextStore();
    sheet_ = std::make_unique<cuiSheet>(std::move(services), &request, initialCategory,
                                        initialIndex, store, listKey, request.owner);
    sheet_->SetDispatcher(request.sheet->DispatchFunction(), request.sheet->DispatchContext());
    sheet_->SetListMode(true);
    sheet_->SetScrollBars(false);
    sheet_->Show();
    grid_->SetScrollBarsShown(false);
    grid_->SetSheet(sheet_.get());
    grid_->SetListChosenHandler([this] { close(); });
    // The filter sees the grid's keys first, so Escape closes the list instead of reaching the
    // grid.
    grid_->installEventFilter(this);
    if (events_)
        events_->Subscribe<&cuiFlector::OnEvent>(this);
}

cuiFlector::~cuiFlector() {
    if (events_)
        events_->Unsubscribe<&cuiFlector::OnEvent>(this);
    // The grid lets go of the sheet before sheet_ is destroyed with the members.
    grid_->SetSheet(nullptr);
}

QRect cuiFlector::Placement(const QRect& cell, const QSize& size, const QRect& workArea) {
    // The list starts 8 pixels right of the cell's left edge, just below the cell. If that runs
    // past the bottom, it goes above the cell when there is room, else flush with the bottom. For
    // example, a cell from 180 to 199 with a 300-high list in a work area from 0 to 399 ends at
    // 399.
    QRect placed(QPoint(cell.left() + 8, cell.bottom() + 1), size);
    bool atBottom = false;
    if (placed.bottom() > workArea.bottom()) {
        if (cell.top() - workArea.top() > size.height()) {
            placed.moveBottom(cell.top() - 1);
        } else {
            placed.moveBottom(workArea.bottom());
            atBottom = true;
        }
    }
    if (placed.right() > workArea.right()) {
        // A list pushed past the right edge while flush with the bottom goes left of the cell if
        // it fits there, so it does not cover the cell; otherwise it aligns with the right edge.
        if (atBottom && cell.left() - workArea.left() >= size.width())
            placed.moveRight(cell.left() - 1);
        else
            placed.moveRight(workArea.right());
    }
    return placed;
}

cuiFlector::ScreenCell cuiFlector::CellOnScreen(const cmcCellCapsule& request, QWidget* fallback) {
    QRect cell(0, 0, 1, 1);
    QWidget* anchor = fallback;
    // When the opener is shown in a cuiGrid, the cell rectangle is in that grid's viewport
    // coordinates. Otherwise a 1 by 1 rectangle at the fallback's origin is used.
    if (auto* opener = request.sheet ? dynamic_cast<cuiGrid*>(request.sheet->View()) : nullptr) {
        anchor = opener->viewport();
        cell =
            QRect(request.rect.left, request.rect.top, request.rect.Width(), request.rect.Height());
    }
    if (anchor)
        cell.moveTopLeft(anchor->mapToGlobal(cell.topLeft()));
    const QScreen* screen = anchor ? anchor->screen() : nullptr;
    // Without any screen, a fixed work area is used.
    return {cell, screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080)};
}

void cuiFlector::PlaceAndShow(const cmcCellCapsule& request) {
    // The frame line plus the margin on each side gives 2 * (1 + 2) = 6 pixels in each direction.
    const int borders = 2 * (kFrameLine + kFrameMargin);
    QSize size = grid_->TotalSize() + QSize(borders, borders);
    const ScreenCell screen = CellOnScreen(request, parentWidget());
    const QRect& workArea = screen.workArea;
    // A list larger than the work area is cut down to it and shows scroll bars, so every entry
    // stays reachable.
    if (size.width() > workArea.width() || size.height() > workArea.height()) {
        grid_->SetScrollBarsShown(true);
        size = size.boundedTo(workArea.size());
    }
    grid_->ScrollTo({sheet_->FixedCols(), sheet_->FixedRows()});
    sheet_->ScrollHome();
    setGeometry(Placement(screen.cell, size, workArea));
    show();
    grid_->setFocus(Qt::PopupFocusReason);
}

bool cuiFlector::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// A pop-up hides when the user clicks elsewhere: the list goes with it.
void cuiFlector::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Only an actual hide deletes the list, and deleteLater waits until the current event has been
    // handled.
    if (!isVisible())
        deleteLater();
}

void cuiFlector::OnEvent(const cmcEvent& ev) {
    const bool openerGone =
        ev.id == EventId::kOwnerGoingAway && ev.b == reinterpret_cast<std::intptr_t>(opener_);
    if (ev.id == EventId::kFinishCellEdit || openerGone) {
        if (openerGone)
            opener_ = nullptr;
        hide();
    }
}

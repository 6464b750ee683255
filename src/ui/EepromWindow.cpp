/*
 * Shows the memory image as a cuiSheet over an EepromSheetOverlay of imageSize bytes, drawn by a
 * cuiGrid, with the sheet's text store reading from the overlay's source. The Snapshot button
 * sends the take-snapshot event and redraws the whole grid. Image-changed events also redraw it,
 * and show-address events move the sheet to the byte's cell. When services carry no event manager,
 * nothing is sent or received.
 */
#include "ui/EepromWindow.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "sheet/NameTables.h"
#include "ui/grid/cuiGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kBytesPerRow = 16;

} // namespace

EepromWindow::EepromWindow(QWidget* mainWindow, std::int32_t imageSize, SheetServices services)
    : QWidget(mainWindow, Qt::Window), overlay_(imageSize), events_(services.evMan) {
    setObjectName("EepromWindow");
    setWindowTitle(QStringLiteral("EEPROM"));
    store_.SetSource(&overlay_.Source());
    sheet_ = std::make_unique<cuiSheet>(std::move(services), nullptr, kNoCategory, 0, store_,
                                        EepromSheetOverlay::kSheetKey, nullptr);
    sheet_->Show();
    grid_ = new cuiGrid(this);
    grid_->SetSheet(sheet_.get());
    snapshot_ = new QPushButton(QStringLiteral("&Snapshot"), this);
    snapshot_->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(snapshot_, 0, Qt::AlignRight);
    connect(snapshot_, &QPushButton::clicked, this, [this] {
        if (events_)
            events_->Send(EventId::kTakeSnapshot, 0, 0);
        grid_->InvalidateAll();
    });
    const QSize table = grid_->TotalSize();
    resize(table.width() + 48, 480);
    if (events_)
        events_->Subscribe<&EepromWindow::HandleEvent>(this);
}

EepromWindow::~EepromWindow() {
    if (events_)
        events_->Unsubscribe<&EepromWindow::HandleEvent>(this);
    // The grid is a child widget that the QWidget base deletes only after sheet_ is gone, so it is
    // detached here first.
    grid_->SetSheet(nullptr);
}

void EepromWindow::HandleEvent(const cmcEvent& event) {
    if (event.id == EventId::kImageChanged) {
        grid_->InvalidateAll();
    } else if (event.id == EventId::kShowAddress) {
        // Column offset from CL_EeDebugWin_0 is the address mod 16, and the row is the address
        // divided by 16. Address 291 gives column offset 3 and row 18.
        const auto address = static_cast<int>(event.b);
        sheet_->JumpTo(kNoCellType, CL_EeDebugWin_0 + address % kBytesPerRow,
                       address / kBytesPerRow);
    }
}

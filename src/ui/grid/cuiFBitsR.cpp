/*
 * Shows a frameless tool window of bit cells for one setting, placed at the edited cell. The
 * dialog generates its own overlay text and feeds it to a private text store and sheet. That
 * sheet's cells are routed through Dispatch: bit cells toggle and draw value_, and all other cells
 * go to the opener's dispatcher. The value is written back once, as entered text, on OK, on
 * deactivation or on a finish-edit event, unless Cancel or the opener's departure came first.
 */
#include "ui/grid/cuiFBitsR.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "sheet/CellCanvas.h"
#include "ui/UiText.h"
#include "ui/grid/cuiFlector.h"
#include "ui/grid/cuiGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <cstdio>

namespace {

constexpr int kPanelBorder = 5;
constexpr int kButtonGap = 8;
// The commands that toggle a bit: backspace, space and a double click.
constexpr int kToggleCommands[] = {8, 32, kCmdDoubleClick};
constexpr int kMaxNmeaBits = 4;

std::string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string FlagBitLabel(int labelKind, int bit, int lastBit) {
    static const char* const kNmea[] = {"RMC", "GGA", "GLL", "GSA", "VTG", "GSV"};
    switch (labelKind) {
    case 1:
        // For bit 11 with last bit 15, kind 1 gives "B", kind 2 gives "1", kind 3 gives "K" and
        // kind 5 gives "B4".
        return Format("%X", bit);
    case 2:
        return Format("%d", bit % 10);
    case 3:
        return std::string(1, static_cast<char>(64 + bit));
    case 4:
        // Kind 4 names bits 1 to 6 from the table and falls back to the number for any other bit.
        return bit >= 1 && bit <= 6 ? kNmea[bit - 1] : Format("%d", bit);
    case 5:
        return "B" + Format("%d", lastBit - bit);
    default:
        return Format("%d", bit);
    }
}

std::vector<std::string> FlagBitsOverlayLines(const FlagBitsRequest& bits) {
    std::string header;
    std::string values;
    // Both rows get one cell per bit, and each value cell after the first is preceded by a
    // separator cell. Three bits therefore give three header cells and five cells in the value
    // row.
    for (int k = 1; k <= bits.BitCount(); ++k) {
        header +=
            "|{($iChI)}" + FlagBitLabel(bits.labelKind, bits.firstBit + k - 1, bits.lastBit) + "|";
        if (k > 1)
            values += "{($iQp)}";
        values += "|{($eWh)^(%CL_FBits[" + std::to_string(k) + "])}9|";
    }
    return {
        "#GI_Sheet_FBitsR_Style",
        "(FixedCols=1)(FixedRows=1)",
        "#GI_Sheet_FBitsR_BasicCell",
        "{($Basic)(PopupMenu=GI_PMenu_NoItem)}",
        "#GI_Sheet_FBitsR_Cells",
        "",
        header,
        "",
        values,
        "",
        "",
        "#",
        "#CellModel_iChI",
        "^-WH(Color=clGray)(Font=,,clWhite,,,fsBold,)",
        "#CellModel_eWh",
        "S<_WHB",
        "#CellModel_iQp",
        "(%CT_Null.CL_Misc_QuarterPillar)",
        "#CellModel_Basic",
        "<-(Color=clWindow)(Font=DEFAULT_CHARSET,,clWindowText,-17,,,)(PopupMenu=GI_PMenu_Edit)",
        "#GI_PMenu_NoItem_BasicCell",
        "{($Basic)}",
        "#GI_PMenu_NoItem_Body",
        "+No item\t{(%CT_PopupMenu.CL_PMenu_NoItem)}",
        "#",
        "#GI_PMenu_Edit_BasicCell",
        "{($Basic)(%CT_PopupMenu.)}",
        "#GI_PMenu_Edit_Body",
        "+Edit...\t{(%CT_PopupMenu.CL_PMenu_Edit:Enter)}",
        "#",
        "#End_Of_Ovl",
        "",
    };
}

cuiFBitsR* cuiFBitsR::Open(const cmcCellCapsule& request, const FlagBitsRequest& bits,
                           QWidget* form, SheetServices services) {
    auto* dialog = new cuiFBitsR(request, bits, form, std::move(services));
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->grid_->setFocus();
    return dialog;
}

cuiFBitsR::cuiFBitsR(const cmcCellCapsule& request, const FlagBitsRequest& bits, QWidget* form,
                     SheetServices services)
    : QDialog(form, Qt::Tool | Qt::FramelessWindowHint), request_(request), bits_(bits),
      value_(bits.value), events_(services.evMan) {
    setObjectName("FlagBitsDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    lines_ = FlagBitsOverlayLines(bits);
    // pointers_ holds the c_str of each line, so neither vector may change after source_ is built;
    // store_ reads the overlay through them.
    for (const std::string& line : lines_)
        pointers_.push_back(line.c_str());
    source_ = OverlaySource{pointers_.data(), pointers_.size()};
    store_.SetSource(&source_);
    cmcGTex& texts = request.sheet->TextStore();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    outer->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(2 + kPanelBorder, 2 + kPanelBorder, 2 + kPanelBorder,
                              2 + kPanelBorder);
    grid_ = new cuiGrid(panel);
    inner->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, kPanelBorder, 0, 0);
    buttons->setSpacing(kButtonGap);
    buttons->addStretch(1);
    ok_ = new QPushButton(UiText(texts.GetLine("GI_AppInd_Button_OkCancel", 0)), panel);
    cancel_ = new QPushButton(UiText(texts.GetLine("GI_AppInd_Button_OkCancel", 1)), panel);
    ok_->setDefault(true);
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    inner->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { WriteBackAndClose(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

    // The private sheet reads its cells from store_; the opener's store only supplies the button
    // captions.
    sheet_ = std::make_unique<cuiSheet>(std::move(services), &request_, kNoCategory, 0, store_,
                                        "GI_Sheet_FBitsR", request.owner);
    sheet_->SetDispatcher(&cuiFBitsR::Dispatch, this);
    sheet_->SetScrollBars(false);
    sheet_->Show();
    grid_->SetScrollBarsShown(false);
    grid_->SetSheet(sheet_.get());
    // OK starts disabled when the incoming value already breaks the kind-4 rule.
    ok_->setEnabled(ValueAllowed());

    // Sized to the grid and the buttons, placed at the edited cell.
    const QSize gridSize = grid_->TotalSize();
    // The grid is held at its full size so it never scrolls. The width is then raised to fit both
    // buttons, with their gap and borders.
    grid_->setMinimumSize(gridSize);
    adjustSize();
    const int buttonsWidth = ok_->sizeHint().width() + cancel_->sizeHint().width() +
                             2 * kPanelBorder + kButtonGap + 2 * (2 + kPanelBorder);
    resize(std::max(width(), buttonsWidth), height());
    const cuiFlector::ScreenCell screen = cuiFlector::CellOnScreen(request, form);
    move(cuiFlector::Placement(screen.cell, size(), screen.workArea).topLeft());
    if (events_)
        events_->Subscribe<&cuiFBitsR::OnEvent>(this);
}

cuiFBitsR::~cuiFBitsR() {
    if (events_)
        events_->Unsubscribe<&cuiFBitsR::OnEvent>(this);
    // The grid drops the sheet here because sheet_ is destroyed with the members while the grid, a
    // child widget, still exists.
    grid_->SetSheet(nullptr);
}

std::uint32_t cuiFBitsR::Mask(int k) const {
    // Bits count down from word bit 26, so first bit 3 with k = 2 gives word bit 22. Any result
    // outside 0 to 31 gives mask 0, and that cell never toggles.
    const int bit = 26 - (bits_.firstBit + k - 1);
    return bit >= 0 && bit < 32 ? (1u << bit) : 0;
}

bool cuiFBitsR::ValueAllowed() const {
    if (bits_.labelKind != 4)
        return true;
    std::uint32_t mine = 0;
    for (int k = 1; k <= bits_.BitCount(); ++k)
        mine |= Mask(k);
    // Only the bits shown in this dialog count; other bits of value_ are ignored. With five of
    // them set, OK is disabled.
    const int set = std::popcount(value_ & mine);
    return set >= 1 && set <= kMaxNmeaBits;
}

int cuiFBitsR::Dispatch(void* context, cmcCellCapsule& request, int interactive) {
    auto& self = *static_cast<cuiFBitsR*>(context);
    if (request.cell && request.cell->category == CL_FBits)
        return self.BitCell(request, interactive);
    // Every other cell (the pillars, the pop-up entries) is the catalogue's.
    cuiSheet* opener = self.request_.sheet;
    const cmcDispatchFunction function = opener ? opener->DispatchFunction() : nullptr;
    return function ? function(opener->DispatchContext(), request, interactive) : kDispatchNothing;
}

int cuiFBitsR::BitCell(cmcCellCapsule& request, int interactive) {
    const int k = request.cell->index;
    const std::uint32_t mask = Mask(k);
    // Only an interactive command found in kToggleCommands flips the bit; painting and other
    // requests just read it.
    if (interactive && request.mode == kModeCommand &&
        std::find(std::begin(kToggleCommands), std::end(kToggleCommands), request.command) !=
            std::end(kToggleCommands)) {
        value_ ^= mask;
        ok_->setEnabled(ValueAllowed());
        // One toggle can change the error flag of every bit cell, so all cells redraw: through the
        // event manager when there is one, otherwise by invalidating the grid.
        if (events_)
            events_->Send(EventId::kRedrawAllCells, 0, 0);
        else
            grid_->InvalidateAll();
    }
    const bool set = (value_ & mask) != 0;
    // Text output shows "o" for a set bit. On a canvas the text stays empty and a tick is drawn
    // instead.
    request.outputText = set && !request.canvas ? "o" : "";
    if (!ValueAllowed())
        request.flags |= kCapsuleError;
    if (set && request.canvas) {
        const CellRect& r = request.rect;
        // The tick is a centred square as large as the shorter side: a 20 by 12 cell gives a
        // 12-pixel square starting 4 pixels in.
        const int side = std::min(r.Width(), r.Height());
        const int left = r.left + (r.Width() - side) / 2;
        const int top = r.top + (r.Height() - side) / 2;
        request.canvas->DrawMark(CellMark::Tick,
                                 CellRect{left, top, left + side - 1, top + side - 1}, false,
                                 kClWindowText);
    }
    return kDispatchNothing;
}

void cuiFBitsR::WriteBackAndClose() {
    // writtenBack_ limits this to one write, since close() can deactivate the window and come back
    // here through changeEvent.
    if (!cancelled_ && !writtenBack_ && request_.sheet) {
        writtenBack_ = true;
        cmcCellCapsule write = request_;
        write.mode = kModeTextEntered;
        write.command = 0;
        // The value goes back as decimal text, so with bits 0 and 2 set it is "5".
        write.inputText = std::to_string(value_);
        if (const cmcDispatchFunction function = request_.sheet->DispatchFunction())
            function(request_.sheet->DispatchContext(), write, 1);
    }
    close();
}

// cancelled_ stops the deactivation caused by close() from writing the value back.
void cuiFBitsR::Cancel() {
    cancelled_ = true;
    close();
}

// A click elsewhere accepts the value.
void cuiFBitsR::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        WriteBackAndClose();
}

void cuiFBitsR::OnEvent(const cmcEvent& ev) {
    if (ev.id == EventId::kFinishCellEdit) {
        WriteBackAndClose();
    } else if (ev.id == EventId::kOwnerGoingAway &&
               ev.b == reinterpret_cast<std::intptr_t>(request_.sheet)) {
        request_.sheet = nullptr;
        Cancel();
    }
}

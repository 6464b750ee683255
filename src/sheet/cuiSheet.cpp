// The sheet's construction, set-up, building from its definition and column
// widths; requests and events are in cuiSheetRequests.cpp, the cursor, the
// editor and input in cuiSheetInput.cpp.
#include "sheet/cuiSheet.h"

#include "base/EventIds.h"
#include "base/ProcessObjects.h"
#include "base/SystemLanguage.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "sheet/ColumnWidthMemory.h"
#include "sheet/MarkupText.h"
#include "sheet/ProgramNames.h"
#include "sheet/TextMetrics.h"
#include "text/cmcGTex.h"

#include <algorithm>

namespace {

// A function-local static, so the dispatcher exists on first use; SetCatalogueDispatcher and
// EnsureDispatcher share it.
CatalogueDispatcher& TheCatalogue() {
    static CatalogueDispatcher dispatcher;
    return dispatcher;
}

// Used by Build when the services give no names.
MarkupNames& DefaultNames() {
    static ProgramNames names;
    return names;
}

// The first comma-separated number of an argument text; -1 without one.
int FirstArgumentNumber(std::string_view text) {
    // Drops one leading comma and takes the trimmed field up to the next comma; ",12,3" gives 12,
    // while ",x", "" or a lone "-" give -1 because no digit follows the optional sign.
    if (text.starts_with(','))
        text.remove_prefix(1);
    const std::string_view field = TrimBlanks(text.substr(0, text.find(',')));
    std::string_view digits = field;
    if (digits.starts_with('-') || digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return -1;
    return ParseDecimal(field);
}

} // namespace

// names stays nullptr and pause stays empty, so sheets built from these use the program's name
// tables and the current time source.
SheetServices ProcessSheetServices(TextMetrics* metrics) {
    SheetServices services;
    services.evMan = &EvMan();
    services.environ = &Environ();
    services.metrics = metrics;
    services.systemPrimaryLanguage = SystemPrimaryLanguage();
    return services;
}

// Sheets that already took the catalogue's dispatcher keep it, since EnsureDispatcher copies it
// only once per sheet.
CatalogueDispatcher SetCatalogueDispatcher(CatalogueDispatcher dispatcher) {
    CatalogueDispatcher previous = std::move(TheCatalogue());
    TheCatalogue() = std::move(dispatcher);
    return previous;
}

// callText_ can copy key_ because key_ is declared, and so initialised, first; the pop-up host id
// defaults to the sheet's own address.
cuiSheet::cuiSheet(SheetServices services, const cmcCellCapsule* parentRequest, int initialCategory,
                   int initialIndex, cmcGTex& textStore, std::string key, void* owner)
    : services_(std::move(services)), store_(textStore), key_(std::move(key)), callText_(key_),
      owner_(owner), initialCategory_(initialCategory), initialIndex_(initialIndex),
      popupHostId_(reinterpret_cast<std::intptr_t>(this)) {
    if (parentRequest)
        parentRequest_ = *parentRequest;
    if (services_.evMan)
        services_.evMan->Subscribe<&cuiSheet::OnEvent>(this);
}

cuiSheet::~cuiSheet() {
    // Widths are saved only for a built page sheet; printing and list sheets never write them.
    if (built_ && !Printing() && !listMode_)
        SaveColumnWidths();
    if (view_)
        view_->SheetGoingAway();
    if (services_.evMan) {
        services_.evMan->Unsubscribe<&cuiSheet::OnEvent>(this);
        // The event carries the sheet's address so that windows tied to it can recognise it.
        services_.evMan->Send(EventId::kOwnerGoingAway, 0, reinterpret_cast<std::intptr_t>(this));
    }
}

// ---------------------------------------------------------------------------
// Set-up

void cuiSheet::SetArgs(std::string_view text) {
    argumentText_ = std::string(text);
    sheetNumber_ = FirstArgumentNumber(text);
}

// An explicit dispatcher drops any context made from the catalogue and stops EnsureDispatcher from
// replacing it later.
void cuiSheet::SetDispatcher(cmcDispatchFunction function, void* context) {
    dispatch_ = function;
    dispatchContext_ = context;
    ownedContext_.reset();
    dispatcherSet_ = true;
}

// Runs its body once; without a context maker the context is nullptr.
void cuiSheet::EnsureDispatcher() {
    if (dispatcherSet_)
        return;
    dispatcherSet_ = true;
    const CatalogueDispatcher& catalogue = TheCatalogue();
    dispatch_ = catalogue.function;
    if (catalogue.makeContext)
        ownedContext_ = catalogue.makeContext(*this);
    dispatchContext_ = ownedContext_.get();
}

void cuiSheet::SetPrinter(void* printer, int printerPixelsPerInch) {
    printer_ = printer;
    bitmap_ = nullptr;
    printerPixelsPerInch_ = printerPixelsPerInch;
    // A 600 ppi printer with a 96 ppi screen gives 6, 300 ppi gives 3; the inner max guards a zero
    // screen value and the outer one keeps the scale at least 1.
    scale_ = printer ? std::max(1, printerPixelsPerInch / std::max(1, screenPixelsPerInch_)) : 1;
}

void cuiSheet::SetPrintTarget(void* printer, int printerPixelsPerInch, void* bitmap) {
    printer_ = printer;
    bitmap_ = bitmap;
    printerPixelsPerInch_ = printerPixelsPerInch;
    scale_ = 1;
}

// Only stored here; Show uses these positions after the next build.
void cuiSheet::SetPosition(int col, int row, int leftCol, int topRow) {
    rememberedCell_ = {col, row};
    rememberedTopLeft_ = {leftCol, topRow};
}

// ---------------------------------------------------------------------------
// Building

void cuiSheet::Show() {
    // The dispatcher is settled before building, and the first selectable cell becomes current
    // before any remembered or initial cell is tried.
    EnsureDispatcher();
    Build(key_);
    topLeft_ = {fixedCols_, fixedRows_};
    const CellPos first = FindSelectable([](const cmcCellObj&) { return true; });
    if (first.col >= 0)
        SetCurrent(first, false);
    MoveCursor(0, 0);

    // The remembered cell wins only when it lies inside the selection and is selectable; its
    // top-left is restored only when that also lies inside.
    const bool rememberedInside = selection_.Contains(rememberedCell_.col, rememberedCell_.row);
    if (rememberedInside && CellAt(rememberedCell_.col, rememberedCell_.row).cell->selectable) {
        if (selection_.Contains(rememberedTopLeft_.col, rememberedTopLeft_.row))
            topLeft_ = rememberedTopLeft_;
        SetCurrent(rememberedCell_, false);
    } else if (initialCategory_ >= 0 && initialCategory_ != kNoCategory) {
        const CellPos initial = FindSelectable([this](const cmcCellObj& cell) {
            return cell.category == initialCategory_ && cell.index == initialIndex_;
        });
        if (initial.col >= 0)
            SetCurrent(initial, false);
    }
    // A remembered cell inside the selection but not selectable is kept for a later Show.
    if (!rememberedInside)
        rememberedCell_ = rememberedTopLeft_ = {};

    // The sheet counts as enabled only when the current cell is selectable.
    enabled_ = CellAt(current_.col, current_.row).cell->selectable;
    if (view_) {
        view_->EnabledChanged(enabled_);
        view_->TopLeftChanged(topLeft_);
        view_->InvalidateAll();
    }
    UpdatePopupMenu(false);
}

void cuiSheet::StyleOption(std::string_view text) {
    ApplyStyleOption(style_, text, *parser_);
}

void cuiSheet::Directive(RowPassState& state, std::string_view text) {
    BaseDirective(state, text);
}

// Order matters: the parser must exist before the style, base cell and cells are parsed; the style
// is read before the base cell, which uses its print font ratio; rows come before the table reset
// because they give the counts.
void cuiSheet::Build(const std::string& key) {
    key_ = key;
    const indEnviron* environ = services_.environ;
    parser_ = std::make_unique<MarkupParser>(
        store_, services_.names ? *services_.names : DefaultNames(),
        std::string(
            DefaultFontFace(environ ? environ->Language() : 0, services_.systemPrimaryLanguage)));
    built_ = false;
    editor_.reset();
    style_ = SheetStyle{};
    ScanGroups(store_.GetText(key_ + "_Style"),
               [this](std::string_view option) { StyleOption(option); });
    BuildBaseCell();
    ReadRows(key_);
    const int defaultSize = Printing() ? scale_ : 1;
    table_.Reset(colCount_, rows_.Count(), defaultSize, defaultSize);
    // At least one column stays scrollable: fixedCols 5 with 3 columns gives 2, and with no
    // columns 0.
    fixedCols_ = std::clamp(style_.fixedCols, 0, std::max(0, colCount_ - 1));
    fixedRows_ = std::clamp(style_.fixedRows, 0, std::max(0, rows_.Count() - 1));
    ReadCells(key_);
    for (int row = 0; row < table_.Rows(); ++row) {
        for (int col = 0; col < table_.Cols(); ++col) {
            cmcCellObj& cell = table_.At(col, row);
            // The offset is added in unsigned arithmetic so that an overflow wraps instead of
            // overflowing a signed int; index 5 with offset 100 gives 105.
            cell.index = static_cast<int>(static_cast<unsigned>(cell.index) +
                                          static_cast<unsigned>(indexOffset_));
        }
    }
    // The base cell gets the same offset as every table cell.
    base_.index =
        static_cast<int>(static_cast<unsigned>(base_.index) + static_cast<unsigned>(indexOffset_));
    selection_.Reset(table_, fixedCols_, style_.multiSelect == kMultiSelectLine);
    current_ = {0, 0};
    built_ = true;
    if (view_)
        view_->SheetBuilt();
}

void cuiSheet::BuildBaseCell() {
    BaseCellFontSize size;
    size.fixedFontHeight = fixedFontHeight_;
    // Without an environment the font size stays at 100 percent.
    size.fontSizePercentage = services_.environ ? services_.environ->FontSizePercentage() : 100;
    size.forPrinter = Printing();
    size.printFontRatio = style_.printFontRatio;
    ::BuildBaseCell(*parser_, base_, store_.GetText(key_ + "_BasicCell"), size);
}

void cuiSheet::ReadRows(const std::string& key) {
    // The lines are kept so that ReadCells reads the same entry that gave the row count.
    cellLines_ = ReadEntryLines(store_, key + "_Cells");
    colCount_ = ::ReadRows(cellLines_, rows_, [this](RowPassState& state, std::string_view group) {
        Directive(state, group);
    });
}

void cuiSheet::ReadCells(const std::string& /*key*/) {
    CellPass pass{.parser = *parser_,
                  .base = base_,
                  .vars = vars_,
                  .metrics = services_.metrics,
                  .scale = scale_,
                  .multiSelect = style_.multiSelect != kMultiSelectNone,
                  .onRowRead = [this](int row) { OnRowRead(row); },
                  .onCellRead = [this](int col, int row) { OnCellRead(col, row); }};
    ::ReadCells(pass, cellLines_, rows_, table_);

    // Printing only loads widths; a page sheet either deletes every stored width (reset pending)
    // or loads its own, then saves the current widths back; list sheets skip both.
    if (Printing()) {
        LoadColumnWidths();
    } else if (!listMode_) {
        if (widthsResetPending_) {
            if (services_.environ) {
                for (const ColumnWidthEntry& entry : ReadColumnWidthNames(store_))
                    services_.environ->DeleteSettingSubkey(
                        indEnviron::ColumnWidthSubkey(entry.name));
            }
        } else {
            LoadColumnWidths();
        }
        SaveColumnWidths();
    }
    // The pending reset applies to one build only, whichever branch ran.
    widthsResetPending_ = false;
}

// ---------------------------------------------------------------------------
// Column widths

bool cuiSheet::RememberedColumn(int col) const {
    // A column is remembered when the first row below the fixed rows has a selectable cell there;
    // false when no such row exists.
    return fixedRows_ < table_.Rows() && table_.At(col, fixedRows_).selectable;
}

// The sheet key taken from the call text must appear among the stored width names, else the sheet
// keeps no widths.
std::optional<std::string> cuiSheet::WidthSubkey() {
    const std::optional<std::string> name =
        ColumnWidthNameOf(ReadColumnWidthNames(store_), SheetKeyOfCallText(callText_));
    if (!name)
        return std::nullopt;
    return indEnviron::ColumnWidthSubkey(*name);
}

void cuiSheet::LoadColumnWidths() {
    indEnviron* environ = services_.environ;
    if (!environ)
        return;
    const std::optional<std::string> subkey = WidthSubkey();
    if (!subkey)
        return;
    // While set, SetColumnWidth clamps the way loading does.
    widthsLoading_ = true;
    for (int col = 0; col < table_.Cols(); ++col) {
        if (!RememberedColumn(col))
            continue;
        const int stored = environ->ReadSettingNumber(*subkey, std::to_string(col));
        // A negative number means no stored width for that column.
        if (stored < 0)
            continue;
        // For the printer the stored width is scaled and may only narrow the built width.
        if (Printing()) {
            const int scaled =
                PrinterColumnWidth(stored, environ->FontSizePrinter(), printerPixelsPerInch_,
                                   screenPixelsPerInch_, environ->FontSizePercentage());
            table_.SetColumnWidth(col, std::min(table_.ColumnWidth(col), scaled));
        } else {
            table_.SetColumnWidth(col, stored);
        }
    }
    // Loading clamps without the client width, so a narrow window does not cut stored widths.
    if (!Printing())
        ClampColumnWidths(true);
    widthsLoading_ = false;
    if (view_)
        view_->ColumnWidthsChanged();
}

void cuiSheet::SaveColumnWidths() {
    indEnviron* environ = services_.environ;
    if (!environ || Printing() || listMode_)
        return;
    const std::optional<std::string> subkey = WidthSubkey();
    if (!subkey)
        return;
    for (int col = 0; col < table_.Cols(); ++col) {
        if (RememberedColumn(col))
            environ->WriteSettingNumber(*subkey, std::to_string(col), table_.ColumnWidth(col));
    }
}

void cuiSheet::ClampColumnWidths(bool loading) {
    // The client width limits only a user's change with a view present; loading passes none.
    const int upper = ColumnWidthUpperClamp(
        view_ && !loading ? view_->ClientWidthLessFixed() : std::nullopt, loading);
    for (int col = 0; col < table_.Cols(); ++col) {
        if (RememberedColumn(col))
            table_.SetColumnWidth(col, std::clamp(table_.ColumnWidth(col), kMinColumnWidth, upper));
    }
}

void cuiSheet::SetColumnWidth(int col, int width) {
    // CellAt is called for its range check, which fails outside the table.
    CellAt(col, 0);
    table_.SetColumnWidth(col, width);
    if (!Printing())
        ClampColumnWidths(widthsLoading_);
    if (view_)
        view_->ColumnWidthsChanged();
}

void cuiSheet::AutoFitColumn(int col) {
    CellAt(col, 0);
    if (!services_.metrics)
        return;
    const CellFont fallback = parser_->NewFont();
    int widest = 0;
    for (int row = 0; row < table_.Rows(); ++row) {
        // Header rows take their static text and skip a cell whose right neighbour joins it; body
        // rows ask the dispatcher for their text.
        const cmcCellObj& cell = *CellAt(col, row).cell;
        std::string text;
        if (row < fixedRows_) {
            if (col + 1 < table_.Cols() && table_.At(col + 1, row).joinLeft)
                continue;
            text = cell.text.value_or(std::string());
        } else {
            text = DrawRequest(col, row, nullptr, CellRectangle(col, row)).text;
        }
        const CellFont* font = cell.EffectiveFont();
        if (!font)
            font = base_.EffectiveFont();
        const TextExtent extent = MeasureText(*services_.metrics, font ? *font : fallback, text);
        // Each text gets 8 pixels per scale of padding: a 52-pixel text at scale 1 needs 60; the
        // result then goes through SetColumnWidth's clamps.
        widest = std::max(widest, extent.width + 8 * scale_);
    }
    SetColumnWidth(col, widest);
}

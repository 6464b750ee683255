#include "sheet/cuiSheet.h"

#include "base/SystemLanguage.h"

#include "base/EventIds.h"
#include "base/FatalError.h"
#include "base/ProcessObjects.h"
#include "base/TimeSource.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "sheet/ColumnWidthMemory.h"
#include "sheet/MarkupText.h"
#include "sheet/ProgramNames.h"
#include "sheet/RepaintMatch.h"
#include "sheet/TextMetrics.h"
#include "text/cmcGTex.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr CellColor kClBtnFace = ColourConstant("clBtnFace");
// The repeat loop's first sleep and its decrease per repetition.
constexpr int kRepeatFirstPauseMs = 30;
constexpr int kRepeatPauseStepMs = 6;
constexpr int kPageRows = 10;

CatalogueDispatcher& TheCatalogue() {
    static CatalogueDispatcher dispatcher;
    return dispatcher;
}

MarkupNames& DefaultNames() {
    static ProgramNames names;
    return names;
}

// The first comma-separated number of an argument text; -1 without one.
int FirstArgumentNumber(std::string_view text) {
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

SheetServices ProcessSheetServices(TextMetrics* metrics) {
    SheetServices services;
    services.evMan = &EvMan();
    services.environ = &Environ();
    services.metrics = metrics;
    services.systemPrimaryLanguage = SystemPrimaryLanguage();
    return services;
}

CatalogueDispatcher SetCatalogueDispatcher(CatalogueDispatcher dispatcher) {
    CatalogueDispatcher previous = std::move(TheCatalogue());
    TheCatalogue() = std::move(dispatcher);
    return previous;
}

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
    if (built_ && !Printing() && !listMode_)
        SaveColumnWidths();
    if (services_.evMan) {
        services_.evMan->Unsubscribe<&cuiSheet::OnEvent>(this);
        services_.evMan->Send(EventId::kOwnerGoingAway, 0, reinterpret_cast<std::intptr_t>(this));
    }
}

// ---------------------------------------------------------------------------
// Set-up

void cuiSheet::SetArgs(std::string_view text) {
    argumentText_ = std::string(text);
    sheetNumber_ = FirstArgumentNumber(text);
}

void cuiSheet::SetDispatcher(cmcDispatchFunction function, void* context) {
    dispatch_ = function;
    dispatchContext_ = context;
    ownedContext_.reset();
    dispatcherSet_ = true;
}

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
    scale_ = printer ? std::max(1, printerPixelsPerInch / std::max(1, screenPixelsPerInch_)) : 1;
}

void cuiSheet::SetPrintTarget(void* printer, int printerPixelsPerInch, void* bitmap) {
    printer_ = printer;
    bitmap_ = bitmap;
    printerPixelsPerInch_ = printerPixelsPerInch;
    scale_ = 1;
}

void cuiSheet::SetPosition(int col, int row, int leftCol, int topRow) {
    rememberedCell_ = {col, row};
    rememberedTopLeft_ = {leftCol, topRow};
}

// ---------------------------------------------------------------------------
// Building

void cuiSheet::Show() {
    EnsureDispatcher();
    Build(key_);
    topLeft_ = {fixedCols_, fixedRows_};
    const CellPos first = FindSelectable([](const cmcCellObj&) { return true; });
    if (first.col >= 0)
        SetCurrent(first, false);
    MoveCursor(0, 0);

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
    if (!rememberedInside)
        rememberedCell_ = rememberedTopLeft_ = {};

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
    fixedCols_ = std::clamp(style_.fixedCols, 0, std::max(0, colCount_ - 1));
    fixedRows_ = std::clamp(style_.fixedRows, 0, std::max(0, rows_.Count() - 1));
    ReadCells(key_);
    for (int row = 0; row < table_.Rows(); ++row) {
        for (int col = 0; col < table_.Cols(); ++col) {
            cmcCellObj& cell = table_.At(col, row);
            cell.index = static_cast<int>(static_cast<unsigned>(cell.index) +
                                          static_cast<unsigned>(indexOffset_));
        }
    }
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
    size.fontSizePercentage = services_.environ ? services_.environ->FontSizePercentage() : 100;
    size.forPrinter = Printing();
    size.printFontRatio = style_.printFontRatio;
    ::BuildBaseCell(*parser_, base_, store_.GetText(key_ + "_BasicCell"), size);
}

void cuiSheet::ReadRows(const std::string& key) {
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
    widthsResetPending_ = false;
}

// ---------------------------------------------------------------------------
// Column widths

bool cuiSheet::RememberedColumn(int col) const {
    return fixedRows_ < table_.Rows() && table_.At(col, fixedRows_).selectable;
}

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
    widthsLoading_ = true;
    for (int col = 0; col < table_.Cols(); ++col) {
        if (!RememberedColumn(col))
            continue;
        const int stored = environ->ReadSettingNumber(*subkey, std::to_string(col));
        if (stored < 0)
            continue;
        if (Printing()) {
            const int scaled =
                PrinterColumnWidth(stored, environ->FontSizePrinter(), printerPixelsPerInch_,
                                   screenPixelsPerInch_, environ->FontSizePercentage());
            table_.SetColumnWidth(col, std::min(table_.ColumnWidth(col), scaled));
        } else {
            table_.SetColumnWidth(col, stored);
        }
    }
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
    const int upper = ColumnWidthUpperClamp(
        view_ && !loading ? view_->ClientWidthLessFixed() : std::nullopt, loading);
    for (int col = 0; col < table_.Cols(); ++col) {
        if (RememberedColumn(col))
            table_.SetColumnWidth(col, std::clamp(table_.ColumnWidth(col), kMinColumnWidth, upper));
    }
}

void cuiSheet::SetColumnWidth(int col, int width) {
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
        widest = std::max(widest, extent.width + 8 * scale_);
    }
    SetColumnWidth(col, widest);
}

// ---------------------------------------------------------------------------
// Requests

clsSheetCellId& cuiSheet::CellAt(int col, int row) {
    if (!selection_.Contains(col, row))
        FatalError("Illegal Cell selection");
    return selection_.Slot(col, row);
}

CellRect cuiSheet::CellRectangle(int col, int row) const {
    if (view_) {
        if (const std::optional<CellRect> rect = view_->CellRectangle(col, row))
            return *rect;
    }
    CellRect rect;
    for (int c = 0; c < col && c < table_.Cols(); ++c)
        rect.left += table_.ColumnWidth(c);
    for (int r = 0; r < row && r < table_.Rows(); ++r)
        rect.top += table_.RowHeight(r);
    rect.right = rect.left + (col < table_.Cols() ? table_.ColumnWidth(col) : 0) - 1;
    rect.bottom = rect.top + (row < table_.Rows() ? table_.RowHeight(row) : 0) - 1;
    return rect;
}

int cuiSheet::Dispatch(cmcCellCapsule& request, int interactive) {
    EnsureDispatcher();
    return dispatch_ ? dispatch_(dispatchContext_, request, interactive) : kDispatchNothing;
}

void cuiSheet::FillRequest(cmcCellCapsule& request, int col, int row) {
    request.grid = view_ ? static_cast<void*>(view_) : static_cast<void*>(this);
    request.grid2 = request.grid;
    request.cell = CellAt(col, row).cell;
    request.rect = CellRectangle(col, row);
    request.owner = owner_;
    request.parent = ParentRequest();
    request.repaintMatching = {&cuiSheet::RepaintCallback, this};
    request.reopenEditor = {&cuiSheet::ReopenCallback, this};
    request.flags =
        static_cast<std::uint8_t>((CellPos{col, row} == current_ ? kCapsuleCurrent : 0) |
                                  (Printing() ? kCapsulePrinting : 0));
    request.callText = callText_;
    request.argumentText = argumentText_;
    request.sheet = this;
    const CellPos anchor = selection_.Anchor();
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
    CellAt(col, row);
    cmcCellCapsule request;
    const auto fill = [&] {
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
    ApplyRangeResult(request);
    Post(EventId::kRebuildMenus, 0, 0);
}

void cuiSheet::ApplyRangeResult(const cmcCellCapsule& request) {
    const cmcCellObj& cell = *CellAt(current_.col, current_.row).cell;
    if (style_.multiSelect != kMultiSelectNone && (request.rangeFlags & kRangeSelect)) {
        selection_.SelectIndexRange(cell.category, request.rangeLow, request.rangeHigh);
        // The end farther from the current cell's index.
        const long long toLow = static_cast<long long>(cell.index) - request.rangeLow;
        const long long toHigh = static_cast<long long>(request.rangeHigh) - cell.index;
        const int opposite = toLow <= toHigh ? request.rangeHigh : request.rangeLow;
        const CellPos end = FindSelectable([&](const cmcCellObj& other) {
            return other.category == cell.category && other.index == opposite;
        });
        selection_.SetAnchor({current_.col, end.row >= 0 ? end.row : current_.row});
        selection_.UpdateLineMarks();
    } else {
        selection_.Clear();
        selection_.Move(current_, current_, false, false);
    }
    InvalidateChangedSlots();
}

CellDrawing cuiSheet::DrawRequest(int col, int row, void* canvas, CellRect rect) {
    cmcCellObj& cell = *CellAt(col, row).cell;
    CellDrawing drawing;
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
        mouseReleaseMode_ = ev.b != 0;
        break;
    case EventId::kQueryCurrentCell:
        if (ev.mode == cmcEvMode::Query && ev.a == popupHostId_ && built_ && services_.evMan)
            services_.evMan->AnswerValue(
                nullptr, reinterpret_cast<std::intptr_t>(CellAt(current_.col, current_.row).cell));
        break;
    default:
        break;
    }
}

void cuiSheet::Post(int id, std::intptr_t a, std::intptr_t b) {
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
    for (int col = fixedCols_; col < table_.Cols(); ++col)
        view_->InvalidateCell(col, row);
}

// ---------------------------------------------------------------------------
// Cursor and selection

bool cuiSheet::CanEnter(int col, int row) const {
    if (!selection_.Contains(col, row) || !selection_.Slot(col, row).cell->selectable)
        return false;
    return !selection_.Active() || selection_.LineSelectable(col, row);
}

CellPos cuiSheet::FindSelectable(const std::function<bool(const cmcCellObj&)>& match) const {
    for (int row = 0; row < table_.Rows(); ++row) {
        for (int col = 0; col < table_.Cols(); ++col) {
            const cmcCellObj& cell = table_.At(col, row);
            if (cell.selectable && match(cell))
                return {col, row};
        }
    }
    return {};
}

void cuiSheet::SetCurrent(CellPos target, bool shift) {
    if (!CanEnter(target.col, target.row))
        return;
    const CellPos previous = current_;
    if (target != previous) {
        CloseEditor();
        NoteKeyOrMove();
        current_ = target;
        const cmcCellObj& cell = table_.At(target.col, target.row);
        const std::int32_t data[3] = {cell.cellType, cell.category, cell.index};
        PostText(EventId::kDiagnosticData, 0, 0,
                 std::string_view(reinterpret_cast<const char*>(data), sizeof data));
        if (view_) {
            if (target.row != previous.row && !listMode_) {
                InvalidateRow(previous.row);
                InvalidateRow(target.row);
            }
            if (selection_.Contains(previous.col, previous.row))
                view_->InvalidateCell(previous.col, previous.row);
            view_->InvalidateCell(target.col, target.row);
            view_->CurrentCellChanged(target);
        }
    }
    selection_.Move(previous, target, shift || mouseRange_, style_.multiSelect != kMultiSelectNone);
    InvalidateChangedSlots();
    UpdatePopupMenu(false);
}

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
    if (target.col < 0 || !CanEnter(target.col, target.row))
        return false;
    SetCurrent(target, false);
    return true;
}

void cuiSheet::MoveCursor(int dx, int dy) {
    if (!built_)
        return;
    const int steps = dx != 0 ? std::abs(dx) : std::abs(dy);
    CursorStep grid{.cols = table_.Cols(),
                    .rows = table_.Rows(),
                    .canEnter = [this](int col, int row) { return CanEnter(col, row); },
                    .wrap = listMode_ && !scrollBars_ && steps == 1,
                    .nearestBeyond = !listMode_};
    CellPos position = current_;
    for (int step = 0; step < steps; ++step) {
        const std::optional<CellPos> next = StepCursor(grid, position, dx, dy, position);
        if (!next)
            break;
        position = *next;
    }
    SetCurrent(position, shiftHeld_);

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
    if (view_)
        view_->TopLeftChanged(topLeft_);
}

// ---------------------------------------------------------------------------
// Editor

void cuiSheet::OpenEditor(int col, int row, const cmcCellCapsule& request) {
    const cmcCellObj& cell = *CellAt(col, row).cell;
    selection_.Clear();
    SetCurrent({col, row}, false);
    if (table_.ColumnWidth(col) < 1 || table_.RowHeight(row) < 2)
        return;
    SheetEditorRequest editor;
    editor.col = col;
    editor.row = row;
    editor.text = request.outputText;
    const int lines =
        1 + static_cast<int>(std::count(editor.text.begin(), editor.text.end(), '\n'));
    editor.selStart = request.selStart;
    editor.selLength = request.selLength + (lines - 1);
    editor.maxLength = request.maxLength;
    editor.wrap = cell.wrap;
    editor.font = cell.EffectiveFont() ? cell.EffectiveFont() : base_.EffectiveFont();
    editor.cell = &cell;
    editor_ = std::move(editor);
    if (view_)
        view_->OpenEditor(*editor_);
}

void cuiSheet::CloseEditor() {
    if (!editor_)
        return;
    editor_.reset();
    if (view_)
        view_->CloseEditor();
}

void cuiSheet::CancelEditor() {
    CloseEditor();
}

void cuiSheet::CommitEditor(const std::string& editorText) {
    if (!editor_)
        return;
    const SheetEditorRequest editor = *editor_;
    CloseEditor();
    std::string text = editorText;
    if (editor.wrap)
        std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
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
        if (wrap)
            return false;
        CommitEditor(editorText);
        MoveCursor(0, key == SheetKey::Up ? -1 : 1);
        return true;
    case SheetKey::PageUp:
    case SheetKey::PageDown:
        CommitEditor(editorText);
        KeyDown(key, 0);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Input

void cuiSheet::NoteKeyOrMove() {
    PostText(EventId::kDiagnosticText, static_cast<std::intptr_t>(kClWindowText),
             static_cast<std::intptr_t>(kClBtnFace), "");
}

bool cuiSheet::KeyDown(SheetKey key, unsigned modifiers) {
    if (!built_ || !enabled_)
        return false;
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
    case SheetKey::End:
        return true;
    case SheetKey::Left:
    case SheetKey::Right: {
        const bool left = key == SheetKey::Left;
        MoveCursor(left ? -1 : 1, 0);
        if (current_ == before)
            ExecuteCommand(current_.col, current_.row, left ? kCmdLeftBlocked : kCmdRightBlocked,
                           0);
        return true;
    }
    case SheetKey::Up:
    case SheetKey::Down:
        if ((modifiers & (kModShift | kModCtrl | kModAlt)) == kModCtrl)
            return false;
        MoveCursor(0, key == SheetKey::Up ? -1 : 1);
        return true;
    default:
        break;
    }
    const int function = static_cast<int>(key) - static_cast<int>(SheetKey::F1) + 1;
    if (function >= 1 && function <= 12) {
        ExecuteCommand(current_.col, current_.row, FunctionKeyCommand(function), 0);
        return true;
    }
    return false;
}

void cuiSheet::CharTyped(unsigned char ch) {
    if (!built_ || !enabled_ || ch == 0)
        return;
    ExecuteCommand(current_.col, current_.row, ch, 0);
}

bool cuiSheet::MouseDown(MouseButton button, int col, int row, unsigned modifiers) {
    if (!built_)
        return false;
    if (mouseReleaseMode_) {
        MouseUp(button, col, row);
        return false;
    }
    shiftHeld_ = (modifiers & kModShift) != 0;
    if (button == MouseButton::Left) {
        mouseRange_ = true;
        SelectCell(col, row, shiftHeld_);
        return false;
    }
    if (button != MouseButton::Right || !selection_.Contains(col, row))
        return false;
    if (selection_.Active())
        return true;
    int itemCol = col;
    while (itemCol >= 0 && table_.At(itemCol, row).followRow)
        --itemCol;
    if (itemCol >= 0 && CanEnter(itemCol, row)) {
        SetCurrent({itemCol, row}, false);
        return true;
    }
    return style_.colCutMenu && row < fixedRows_;
}

void cuiSheet::MouseUp(MouseButton button, int /*col*/, int /*row*/) {
    mouseRange_ = false;
    if (built_ && listMode_ && button == MouseButton::Left)
        ExecuteCommand(current_.col, current_.row, kCmdDoubleClick, 0);
}

void cuiSheet::MouseMove(int col, int row) {
    if (!built_ || !selection_.Contains(col, row))
        return;
    if (listMode_) {
        if (CellPos{col, row} != lastMouseCell_ && CanEnter(col, row))
            SetCurrent({col, row}, false);
        lastMouseCell_ = {col, row};
    } else if (mouseRange_) {
        SelectCell(col, row, false);
    }
}

void cuiSheet::DoubleClick(int col, int row) {
    if (!built_ || !selection_.Contains(col, row))
        return;
    int itemCol = col;
    while (itemCol > 0 && table_.At(itemCol, row).followRow)
        --itemCol;
    if (CellPos{itemCol, row} == current_)
        ExecuteCommand(current_.col, current_.row, kCmdDoubleClick, 0);
}

void cuiSheet::TimedScroll(int direction) {
    MoveCursor(((direction & 2) ? 1 : 0) - ((direction & 1) ? 1 : 0),
               ((direction & 8) ? 1 : 0) - ((direction & 4) ? 1 : 0));
}

void cuiSheet::FocusGained() {
    hasFocus_ = true;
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
    if (built_)
        ExecuteCommand(current_.col, current_.row, kCmdDraw, category);
}

// ---------------------------------------------------------------------------
// Pop-up menus

void cuiSheet::UpdatePopupMenu(bool force) {
    if (!hasFocus_ || Printing() || !built_)
        return;
    cmcCellObj& cell = table_.At(current_.col, current_.row);
    const std::string* found = cell.EffectivePopupMenu(current_.row < fixedRows_);
    const std::string name = found ? *found : std::string();
    if (name == popupName_ && !force)
        return;
    Post(EventId::kUpdateMenuCategory, 0, CL_Menu_Edit_Top);
    popupName_ = name;
    if (view_)
        view_->PopupMenuChanged(popupName_);
    if (!popupName_.empty())
        PostText(EventId::kFillMenuFromPopup, popupHostId_, CL_Menu_Edit_Top, popupName_);
}

void cuiSheet::DropPopupMenu() {
    popupName_.clear();
    if (view_)
        view_->PopupMenuChanged(popupName_);
    Post(EventId::kUpdateMenuCategory, 0, CL_Menu_Edit_Top);
    Post(EventId::kRebuildMenus, 0, 0);
}

void cuiSheet::Pause(int ms) {
    if (services_.pause) {
        services_.pause(ms);
        return;
    }
    TimeSource& clock = CurrentTimeSource();
    const std::uint32_t start = clock.NowMs();
    for (;;) {
        const std::uint32_t elapsed = clock.NowMs() - start;
        if (elapsed >= static_cast<std::uint32_t>(std::max(0, ms)))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms - static_cast<int>(elapsed)));
    }
}

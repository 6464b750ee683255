// The main controller's navigation: the one sheet shown and the positions
// remembered for each sheet reference, the tree with its warning marks, the
// periodic work and the events the controller answers.
#include "app/MainView.h"
#include "app/RadioFlows.h"
#include "app/SheetReference.h"
#include "app/indMain.h"
#include "app/iuiTree.h"
#include "base/EventIds.h"
#include "base/SystemLanguage.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/image/Destinations.h"
#include "sheet/CellFont.h"
#include "sheet/MarkupParser.h"
#include "sheet/ProgramNames.h"
#include "sheet/cuiSheet.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

#include <algorithm>

namespace {

// Removing the nodes of user flag 0 (the marine node) when the marine
// feature is not available.
constexpr std::uint8_t kMarineNodeFlag = 1;
constexpr int kModelNodeImage = 0;
constexpr int kModelNodeImageType1 = 6;

} // namespace

// --- Sheets ------------------------------------------------------------------

void indMain::ShowSheet(const std::string& reference) {
    // Closing first stores the old sheet's cursor and scroll position in positions_. That happens
    // before the lookup below, so showing the same reference again restores where it was.
    CloseSheet();
    // Without a view the services get no metrics, so auto-sized cells are not measured.
    SheetServices services = ProcessSheetServices(view_ ? view_->SheetMetrics() : nullptr);
    sheet_ = CreateSheet(reference, std::move(services), HandlerServices(), texts_, this);
    // The sheet places its cursor at a remembered position while it builds.
    const auto remembered =
        std::find_if(positions_.begin(), positions_.end(), [&](const SheetPosition& position) {
            return position.reference == reference;
        });
    // An unknown reference keeps the sheet's own starting position.
    if (remembered != positions_.end())
        sheet_->SetPosition(remembered->col, remembered->row, remembered->leftCol,
                            remembered->topRow);
    // rebuild_ is set by a font-size or language change. Only the next sheet shown takes it, and
    // it is cleared at once.
    sheet_->SetWidthsResetPending(rebuild_);
    rebuild_ = false;
    sheet_->Show();
    // Without a view the sheet is still built, shown and kept in sheet_.
    if (!view_)
        return;
    view_->ShowSheet(sheet_.get());
    // Focus moves only in a shown, active window, back to the pane CloseSheet recorded in
    // focusOnSheet_.
    if (view_->IsShown() && view_->IsActive()) {
        if (focusOnSheet_)
            view_->FocusSheet();
        else
            view_->FocusTree();
    }
}

void indMain::CloseSheet() {
    if (!sheet_)
        return;
    // Positions and focus are recorded only while the window is shown; a hidden window's sheet is
    // dropped without touching them.
    if (view_ && view_->IsShown()) {
        const std::string reference = sheet_->CallText();
        // Erasing before inserting at the front keeps one entry per reference, with the most
        // recently closed first. PeriodicWork reopens positions_.front() when there is no tree.
        std::erase_if(positions_, [&](const SheetPosition& position) {
            return position.reference == reference;
        });
        const CellPos current = sheet_->Current();
        const CellPos topLeft = sheet_->TopLeft();
        positions_.insert(positions_.begin(), SheetPosition{reference, current.col, current.row,
                                                            topLeft.col, topLeft.row});
        focusOnSheet_ = view_->SheetHasFocus();
    }
    // The view lets go of the sheet before sheet_ destroys it.
    if (view_)
        view_->ShowSheet(nullptr);
    sheet_.reset();
}

int indMain::CurrentSheetNumber() const {
    // -1 means no sheet is shown; CanImport, CanExport and the import/export file take this value
    // as it is.
    return sheet_ ? sheet_->SheetNumber() : -1;
}

SheetHandlerServices indMain::HandlerServices() {
    return DocumentSheetHandlerServices(*this, &events_);
}

// --- Tree ----------------------------------------------------------------------

void indMain::RebuildTree() {
    // The new tree is complete, marks included, before the view shows it.
    auto tree = std::make_unique<iuiTree>(texts_, Parser(), "GI_Tree_Main", &events_);
    tree->SetFirstNode(texts_.GetText("GI_AppInd_Model"),
                       environ_.ModelType() == 1 ? kModelNodeImageType1 : kModelNodeImage);
    if (!Destinations::MarineFeatureAvailable(environ_.Flags()))
        tree->RemoveNodesWithFlags(kMarineNodeFlag);
    MarkTree(tree.get());
    // Closing here saves the old sheet's position and empties the pane before the view switches
    // trees.
    CloseSheet();
    if (view_)
        view_->ShowTree(tree.get());
    // The old tree is destroyed only after the view already shows the new one.
    tree_ = std::move(tree);
    // The first node becomes the selection, or an empty reference if there are no nodes. Its sheet
    // opens later, on the posted kRefreshView, which fires the selected node when no sheet is
    // shown.
    selectedReference_ =
        tree_->Nodes().empty() ? std::string() : std::string(tree_->Nodes().front().Reference());
    if (view_)
        view_->SelectTreeNode(selectedReference_);
    events_.Post(EventId::kRefreshView, 0, 0);
}

void indMain::RemoveUnavailableNodes() {
    if (!tree_ || Destinations::MarineFeatureAvailable(environ_.Flags()))
        return;
    // The view is redrawn only when a node was actually removed. After that, later calls find none
    // and do nothing.
    if (tree_->RemoveNodesWithFlags(kMarineNodeFlag) > 0 && view_)
        view_->ShowTree(tree_.get());
}

MarkupParser& indMain::Parser() {
    // The parser is built on first use and then kept. The font face is fixed at that moment, and
    // the static ProgramNames is shared by every indMain.
    if (!parser_) {
        static ProgramNames names;
        parser_ = std::make_unique<MarkupParser>(
            texts_, names,
            std::string(DefaultFontFace(environ_.Language(), SystemPrimaryLanguage())));
    }
    return *parser_;
}

std::vector<SheetMark> indMain::SheetMarks() {
    std::vector<SheetMark> marks;
    // Check lines are read from 0 upward; the list ends at the first line starting with '#'.
    for (int line = 0;; ++line) {
        const std::string text = texts_.GetLine("GI_WarningCheckList", line);
        if (text.starts_with('#'))
            break;
        cmcCellObj check;
        Parser().ParseCellText(check, text, nullptr, nullptr);
        // A check line that parses to no sheet reference adds no mark.
        if (!check.param)
            continue;
        cmcCellCapsule request;
        request.cell = &check;
        CatalogueDispatch(*this, request, 0);
        // The catalogue reports the check in request.flags. An error outranks a warning for the
        // same line.
        if (request.flags & kCapsuleError)
            marks.push_back({*check.param, true});
        else if (request.flags & kCapsuleWarning)
            marks.push_back({*check.param, false});
    }
    return marks;
}

WarningCounts indMain::MarkTree(iuiTree* tree) {
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    for (const SheetMark& mark : SheetMarks())
        (mark.error ? errors : warnings).push_back(mark.reference);
    if (tree)
        tree->MarkNodes(warnings, errors);
    // The counts are per check line, so a sheet named by two lines counts twice.
    return WarningCounts{static_cast<int>(errors.size()), static_cast<int>(warnings.size())};
}

WarningCounts indMain::CountWarnings() {
    // The marks are recomputed on the current tree and drawn again. This runs before writing to
    // the radio and when the warning delay runs out.
    const WarningCounts counts = MarkTree(tree_.get());
    if (tree_ && view_)
        view_->ShowTree(tree_.get());
    return counts;
}

void indMain::TreeNodeChosen(const std::string& reference) {
    selectedReference_ = reference;
    FireSelectedNode();
}

void indMain::FireSelectedNode() {
    if (!tree_)
        return;
    const iuiTreeNode* node = tree_->FindByParam(selectedReference_);
    if (!node || !node->cell)
        return;
    // A copy of the node's cell goes to the event handler, so the tree's own cell is not altered.
    cmcCellObj cell = *node->cell;
    RunCellEvent(*this, cell, kCmdEnter);
}

// --- Periodic work and events ---------------------------------------------------

void indMain::RestartWarningDelay() {
    warningDelay_.Start(kWarningDelayMs);
}

void indMain::PeriodicWork() {
    // In a shown window with no sheet, the selected node reopens its sheet. Without a tree, the
    // most recently closed sheet is shown again.
    if (!sheet_ && view_ && view_->IsShown()) {
        if (tree_)
            FireSelectedNode();
        else if (!positions_.empty())
            ShowSheet(positions_.front().reference);
    }
    // Because RequestHandled restarts the delay on every image change, the marks are recounted
    // only after kWarningDelayMs without a further change.
    if (warningDelay_.IsActive() && warningDelay_.Remaining() == 0) {
        CountWarnings();
        events_.Send(EventId::kImageChanged, 0, 0);
    }
}

bool indMain::MainWindowVisible() const {
    return view_ && view_->IsShown();
}

void indMain::HandleEvent(const cmcEvent& event) {
    // Without a view every event is ignored, including those below that would not use it, such as
    // kTakeSnapshot.
    if (!view_)
        return;
    switch (event.id) {
    case EventId::kRefreshCommandStates:
        view_->RefreshCommandStates();
        break;
    case EventId::kOpenAbout:
        view_->OpenAbout();
        break;
    case EventId::kOpenEepromWindow:
    case EventId::kOpenDebugWindow:
    case EventId::kOpenCompareWindow:
        view_->OpenDiagnosticWindow(event.id);
        break;
    case EventId::kTakeSnapshot:
        // The whole current image is kept in snapshot_.
        snapshot_ = current_;
        break;
    case EventId::kRefreshView:
        // A missing sheet is reopened from the selection, and marine nodes are dropped if that
        // feature is no longer available.
        if (tree_) {
            if (!sheet_)
                FireSelectedNode();
            RemoveUnavailableNodes();
        }
        break;
    case EventId::kLanguageChanged:
        // The texts are reset to the English overlay, then the menus, tree and caption are built
        // again from it. rebuild_ makes the next sheet shown reset its column widths.
        texts_.Reset();
        texts_.SetSource(&kOverlayEnglish);
        view_->RebuildMenus();
        view_->SetToolbarVisible(environ_.ToolbarVisible() != 0);
        events_.Post(EventId::kRefreshCommandStates, 0, 0);
        RebuildTree();
        UpdateCaption();
        rebuild_ = true;
        break;
    case EventId::kReshowSheet:
        if (sheet_) {
            // The cell type under the cursor is read before ShowSheet replaces the sheet. When
            // event.a is nonzero, the new sheet jumps using that type, CL_Mch_Freq and event.b.
            const CellPos current = sheet_->Current();
            const clsSheetCellId& slot = sheet_->CellAt(current.col, current.row);
            const int type = slot.cell ? slot.cell->cellType : kNoCellType;
            ShowSheet(sheet_->CallText());
            if (event.a != 0)
                sheet_->JumpTo(type, CL_Mch_Freq, static_cast<int>(event.b));
        }
        break;
    case EventId::kSetupClosed:
        view_->ShowAndActivate();
        break;
    case EventId::kQueryModelInfo:
        flows_->QueryModelInfo();
        break;
    case EventId::kDestinationSettled:
        if (!view_->IsShown()) {
            // With the main window hidden, the default image becomes the document and counts as
            // saved.
            current_ = default_;
            MarkSaved();
        }
        break;
    case EventId::kReshowAfterModal:
        if (view_->IsShown()) {
            // After a modal window the sheet is closed, which saves its position, and is reopened
            // through kRefreshView.
            CloseSheet();
            events_.Post(EventId::kRefreshView, 0, 0);
            view_->ShowAndActivate();
        }
        break;
    case EventId::kCloneBusy:
        // The window stays disabled during cloning until kCloneDone calls ShowAndActivate.
        if (view_->IsShown())
            view_->SetEnabled(false);
        break;
    case EventId::kCloneDone:
    case EventId::kActivateMain:
        if (view_->IsShown())
            view_->ShowAndActivate();
        break;
    default:
        break;
    }
}

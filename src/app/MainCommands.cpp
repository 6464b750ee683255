// The main controller as the field catalogue's host: the command table of
// menus, tool bar and tree, the facts behind the command states, and what
// the catalogue asks of the window (selection lists, the flag-bits dialog,
// help) and of the document (images, destination, the change test).
#include "app/MainView.h"
#include "app/RadioFlows.h"
#include "app/indMain.h"
#include "app/iuiTree.h"
#include "base/EventIds.h"
#include "base/NativePath.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "files/cmcLoadFile.h"
#include "radio/catalogue/CatalogueContext.h"
#include "radio/editing/ChannelEditCommands.h"
#include "sheet/NameTables.h"
#include "sheet/cuiSheet.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

// --- Document for the catalogue ------------------------------------------------

int indMain::Destination() {
    return environ_.DestinationCode();
}

DestinationFlags indMain::Flags() {
    return environ_.Flags();
}

// The catalogue calls this after every request but plain drawing; only a
// request that changed the image restarts the warning delay.
void indMain::RequestHandled() {
    if (current_.Differs(lastHandled_)) {
        lastHandled_ = current_;
        RestartWarningDelay();
    }
    CheckModified();
}

ChannelEditor* indMain::ChannelEditing() {
    return channelEditor_.get();
}

void indMain::OpenSelectionList(const cmcCellCapsule& request, std::string_view listKey,
                                int itemCategory, int value) {
    if (view_)
        view_->OpenSelectionList(request, listKey, itemCategory, value);
}

void indMain::OpenFlagBitsDialog(const cmcCellCapsule& request, const FlagBitsRequest& bits) {
    if (view_)
        view_->OpenFlagBitsDialog(request, bits);
}

void indMain::OpenHelp(const cmcCellCapsule& request) {
    if (view_)
        view_->OpenHelp(request);
}

// --- Command table -----------------------------------------------------------------

void indMain::RunCommand(int category, cmcCellCapsule& request) {
    const int subscript = request.cell ? request.cell->index : 0;
    switch (category) {
    case CL_Menu_File_New:
        NewDocument();
        break;
    case CL_Menu_File_Open:
        OpenWithDialog();
        break;
    case CL_Menu_File_Save:
        SaveCommand();
        break;
    case CL_Menu_File_SaveAs:
        SaveAs();
        break;
    case CL_Menu_File_Import:
        ImportIntoSheet();
        break;
    case CL_Menu_File_Export:
        ExportSheet();
        break;
    case CL_Menu_File_Print_Current:
        events_.Post(EventId::kFinishCellEdit, 0, 0);
        if (sheet_ && view_)
            view_->Print({sheet_->CallText()});
        break;
    case CL_Menu_File_Print_All:
        events_.Post(EventId::kFinishCellEdit, 0, 0);
        PrintAll();
        break;
    case CL_Menu_File_Recent:
        OpenFile(environ_.Recent().Entry(subscript, std::string()));
        break;
    case CL_Menu_File_Exit:
        if (view_)
            view_->CloseWindow();
        break;
    case CL_Menu_View_FontSize:
        ChooseFontSize(subscript);
        break;
    case CL_Menu_View_ToolBar:
        environ_.SetToolbarVisible(environ_.ToolbarVisible() ? 0 : 1);
        if (view_)
            view_->SetToolbarVisible(environ_.ToolbarVisible() != 0);
        break;
    case CL_Menu_Port_Usb:
        if (view_)
            view_->OpenPortDialog();
        break;
    case CL_Menu_Com_Speed:
        environ_.SetComSpeedHigh(subscript);
        break;
    case CL_Menu_Clone_Read:
        flows_->ReadFromRadio();
        break;
    case CL_Menu_Clone_Write:
        CountWarnings();
        flows_->WriteToRadio();
        break;
    case CL_Menu_Clone_Info:
        events_.Post(EventId::kQueryModelInfo, 0, 0);
        break;
    case CL_Help_About:
        events_.Post(EventId::kOpenAbout, 0, 0);
        break;
    case CL_Help_Contents:
        if (view_)
            view_->OpenHelpContents();
        break;
    case CallSheet:
        if (request.cell && request.cell->param)
            ShowSheet(*request.cell->param);
        break;
    default:
        break;
    }
    if (view_)
        view_->RefreshCommandStates();
}

void indMain::CommandState(int category, cmcCellCapsule& request) {
    // Only the Edit menu's top asks here: the view fills it from the current
    // sheet's pop-up menu when it opens.
    if (category == CL_Menu_Edit_Top && request.cell)
        request.cell->userFlags &= static_cast<std::uint8_t>(~kItemDisabled);
}

void indMain::ChooseFontSize(int percentage) {
    environ_.SetFontSizePercentage(percentage);
    rebuild_ = true;
    CloseSheet();
}

void indMain::PrintAll() {
    if (!tree_ || !view_)
        return;
    std::vector<std::string> references;
    tree_->ForEachNode([&](const iuiTreeNode& node, int) {
        if (!node.Reference().empty())
            references.emplace_back(node.Reference());
    });
    view_->Print(references);
}

// --- Import and export of the current sheet ------------------------------------------

int indMain::CurrentPageStart() const {
    return sheet_ ? sheet_->IndexOffset() : 0;
}

void indMain::ImportIntoSheet() {
    if (!view_ || !CanImport())
        return;
    const std::optional<std::string> path = view_->AskOpenPath(CsvFileDialog());
    if (!path)
        return;
    cmcLoadFile file;
    AimAtSheet(file);
    file.ImportChannels(PathFromNative(*path));
    CloseSheet();
    RequestHandled();
    events_.Post(EventId::kRefreshView, 0, 0);
}

void indMain::ExportSheet() {
    if (!view_ || !CanExport())
        return;
    const std::optional<std::string> path = view_->AskSavePath(CsvFileDialog());
    if (!path)
        return;
    cmcLoadFile file;
    AimAtSheet(file);
    // The message box says that the export failed; the window's boxes do not
    // name the system's reason.
    FileFailure failure;
    file.ExportToFile(PathFromNative(*path), failure);
}

FileDialogRequest indMain::CsvFileDialog() const {
    return FileDialogRequest{texts_.GetLine("GI_Sys_Dialog_FExport", 0),
                             texts_.GetLine("GI_Sys_Dialog_FExport", 1),
                             {},
                             workingDirectory_};
}

// The channels of the sheet shown, of the document's radio, with the
// program's separators.
void indMain::AimAtSheet(cmcLoadFile& file) {
    file.SetImage(&current_);
    file.SetRadio(environ_.DestinationCode(), environ_.Flags());
    file.SetSheet(CurrentSheetNumber(), CurrentPageStart());
    file.SetSeparators(separators_);
    file.SetMessageTexts(&texts_);
}

// --- Facts behind the command states ---------------------------------------------------

std::vector<std::uint8_t> indMain::ModelInformation() {
    return flows_->ModelInformation().Bytes();
}

bool indMain::Ready() {
    return view_ && view_->IsShown();
}

bool indMain::CanImport() {
    return cmcLoadFile::CanImport(CurrentSheetNumber());
}

bool indMain::CanExport() {
    return cmcLoadFile::CanExport(CurrentSheetNumber());
}

bool indMain::CanPrintCurrent() {
    return sheet_ && sheet_->IsPrintable();
}

std::string indMain::RecentEntry(int n) {
    return environ_.Recent().Entry(n, workingDirectory_);
}

int indMain::FontSizePercentage() {
    return environ_.FontSizePercentage();
}

bool indMain::ToolbarVisible() {
    return environ_.ToolbarVisible() != 0;
}

int indMain::ComSpeedHigh() {
    return environ_.ComSpeedHigh();
}

// --- Radio host ---------------------------------------------------------------------------

void indMain::ApplyBandTables() {
    // The catalogue takes the bands from the destination on every request;
    // the sheet shown draws its cells again under the new one.
    events_.Post(EventId::kRedrawAllCells, 0, 0);
}

void indMain::ShowCloneInformation() {
    if (view_)
        view_->ShowCloneInformation();
}

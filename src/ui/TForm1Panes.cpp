// The main window's side of the controller's requests: the tree pane, the
// sheet pane, the file dialogs and the windows the controller opens.
#include "app/AppObjects.h"
#include "app/HelpTopics.h"
#include "app/indMain.h"
#include "base/EventIds.h"
#include "base/NativePath.h"
#include "base/ProcessObjects.h"
#include "sheet/cuiSheet.h"
#include "text/cmcGTex.h"
#include "ui/AboutBox.h"
#include "ui/CompareWindow.h"
#include "ui/DebugLogWindow.h"
#include "ui/EepromWindow.h"
#include "ui/ImageLists.h"
#include "ui/PortSettingDialog.h"
#include "ui/SheetDialog.h"
#include "ui/TForm1.h"
#include "ui/UiText.h"
#include "ui/cuiHtmlHelp.h"
#include "ui/cuiToolBar.h"
#include "ui/cuiTree.h"
#include "ui/grid/SheetPanel.h"
#include "ui/grid/cuiFBitsR.h"
#include "ui/grid/cuiFlector.h"
#include "ui/grid/cuiGrid.h"
#include "ui/print/cuiPrinter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// "Data files (*.qcf)|*.qcf|All files (*.*)|*.*" as Qt writes a filter list:
// the descriptions of the pairs separated by ";;".
QString DialogFilter(const std::string& filter) {
    // Example: "A (*.a)|*.a|B|*.*" splits into four parts. The even ones give "A (*.a);;B", and Qt
    // reads the patterns from the parentheses. The odd parts are dropped.
    const QStringList parts = UiText(filter).split('|');
    QStringList descriptions;
    for (int i = 0; i < parts.size(); i += 2)
        descriptions << parts[i];
    return descriptions.join(";;");
}

QString DialogCaption() {
    return UiText(GTex().GetText("GI_Sys_AppTitle"));
}

} // namespace

// The window shows the program's second icon with "ModelType" 1; the tree is
// built again whenever that may have changed. The icon is handed to the
// window system only when it changes.
void TForm1::ShowTree(const iuiTree* tree) {
    // Any ModelType other than 1 selects icon 0.
    const int iconType = Environ().ModelType() == 1 ? 1 : 0;
    // iconType_ starts at -1, so the first call always sets the icon.
    if (iconType != iconType_) {
        iconType_ = iconType;
        const QIcon icon = ProgramIcon(iconType);
        setWindowIcon(icon);
        // The icon is also set on the application, which covers windows that do not set their own.
        QApplication::setWindowIcon(icon);
    }
    tree_->Show(tree);
}

void TForm1::SelectTreeNode(std::string_view reference) {
    tree_->Select(reference);
}

void TForm1::ShowSheet(cuiSheet* sheet) {
    // The panel and its margin-free layout are made on the first call. Later calls only swap in
    // the new sheet.
    if (!sheetPanel_) {
        sheetPanel_ = new SheetPanel(SheetPane());
        auto* layout = new QVBoxLayout(SheetPane());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sheetPanel_);
    }
    sheetPanel_->SetSheet(sheet);
}

bool TForm1::SheetHasFocus() const {
    const QWidget* focus = focusWidget();
    // Any focused widget inside the sheet pane counts, whether it is the grid or something nested
    // in it.
    return focus && SheetPane()->isAncestorOf(focus);
}

void TForm1::FocusSheet() {
    // Before the first ShowSheet there is no panel, and the call does nothing.
    if (sheetPanel_)
        sheetPanel_->Grid()->setFocus();
}

void TForm1::FocusTree() {
    tree_->Widget()->setFocus();
}

std::optional<std::string> TForm1::AskOpenPath(const FileDialogRequest& request) {
    return AskPath(request, QFileDialog::AcceptOpen);
}

std::optional<std::string> TForm1::AskSavePath(const FileDialogRequest& request) {
    return AskPath(request, QFileDialog::AcceptSave);
}

// An open dialog wants an existing file; a save dialog proposes the
// request's name and confirms overwriting.
std::optional<std::string> TForm1::AskPath(const FileDialogRequest& request, int acceptMode) {
    // The directory arrives as a native path and is converted for Qt.
    QFileDialog dialog(this, DialogCaption(), PathFromNative(request.directory),
                       DialogFilter(request.filter));
    const bool open = acceptMode == QFileDialog::AcceptOpen;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(UiText(request.defaultExtension));
    if (!open)
        dialog.selectFile(PathFromNative(request.fileName));
    // A runner set with SetFileDialogRunner replaces exec(), so the dialog can be answered without
    // being shown.
    const int result = runFileDialog_ ? runFileDialog_(dialog) : dialog.exec();
    // A cancelled dialog, or an accepted one with no selection, yields no path.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return NativePath(dialog.selectedFiles().front()).toStdString();
}

void TForm1::OpenAbout() {
    AboutBox about(this, GTex(), windowIcon());
    about.exec();
}

// The service windows are made when first asked for and kept.
void TForm1::OpenDiagnosticWindow(int event) {
    QWidget* window = nullptr;
    // Any event id other than the debug and compare ids opens the EepromWindow.
    if (event == EventId::kOpenDebugWindow) {
        if (!debugLog_)
            debugLog_ = new DebugLogWindow(this);
        window = debugLog_;
    } else if (event == EventId::kOpenCompareWindow) {
        if (!compare_)
            compare_ = new CompareWindow(this);
        // Only the compare window is refreshed each time it is asked for.
        compare_->Refresh();
        window = compare_;
    } else {
        if (!eeprom_)
            eeprom_ = new EepromWindow(this, MainCtl().CurrentImage().Size(),
                                       ProcessSheetServices(&metrics_));
        window = eeprom_;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::OpenPortDialog() {
    ShowPortDialog(this);
}

cuiHtmlHelp& TForm1::Help() {
    if (!help_)
        help_ = new cuiHtmlHelp(this);
    return *help_;
}

void TForm1::OpenHelpContents() {
    const QString folder = ProgramHelpFolder();
    ReportHelpResult(Help().ShowContents(folder), folder);
}

void TForm1::OpenHelp(const cmcCellCapsule& request) {
    const QString folder = ProgramHelpFolder();
    ReportHelpResult(Help().ShowPopup(folder, HelpContext(request)), folder);
}

// The current sheet comes alone, Print All with every sheet of the tree.
void TForm1::Print(const std::vector<std::string>& references) {
    // An empty list prints nothing and makes no printer.
    if (references.empty())
        return;
    // The printer is a direct child, so later calls find and reuse the same one.
    auto* printer = findChild<cuiPrinter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!printer)
        printer =
            new cuiPrinter(this, DocumentSheetFactory(MainCtl(), metrics_), GTex(), Environ());
    // One reference prints that sheet alone, and several go through PrintAll in the order given.
    if (references.size() == 1)
        printer->PrintSheet(references.front());
    else
        printer->PrintAll(references);
}

void TForm1::RebuildMenus() {
    BuildMenus();
    // Rebuilding does not set the tool bar's states, so Update is called after it.
    toolBar_->Build({});
    toolBar_->Update();
}

void TForm1::RefreshCommandStates() {
    UpdateMenus();
    toolBar_->Update();
}

void TForm1::ShowCloneInformation() {
    // The caption is the first line of the application title text, and the dialog deletes itself
    // when closed.
    SheetDialog::Open(this, GTex().GetLine("GI_Sys_AppTitle", 0), GTex(), "GI_Sheet_CloneInfo",
                      nullptr, ProcessSheetServices(&metrics_));
}
void TForm1::OpenSelectionList(const cmcCellCapsule& request, std::string_view listKey,
                               int itemCategory, int value) {
    // A request without a sheet is ignored.
    if (request.sheet)
        cuiFlector::Open(request, itemCategory, value, this, std::string(listKey),
                         ProcessSheetServices(&metrics_));
}
void TForm1::OpenFlagBitsDialog(const cmcCellCapsule& request, const FlagBitsRequest& bits) {
    // As with the selection list, a request without a sheet opens nothing.
    if (request.sheet)
        cuiFBitsR::Open(request, bits, this, ProcessSheetServices(&metrics_));
}

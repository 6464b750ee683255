// The main window: frame (menu bar, tool bar, tree pane, splitter, sheet pane,
// status bar), its placement on the desktop, the close query, and the clone
// files given on the command line or dropped on it.
#pragma once

#include "app/MainView.h"
#include "ui/QtTextMetrics.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CloneProgressWindow;
class CompareWindow;
class DebugLogWindow;
class EepromWindow;
class MainStatusBar;
class QFileDialog;
class QFrame;
class QLabel;
class SheetPanel;
class QSplitter;
class cuiHtmlHelp;
class cuiMenu;
class cuiToolBar;
class cuiTree;

class TForm1 : public QMainWindow, public MainView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the Initial Setup dialog or the window itself, as the setup
    // state asks. A clone file given (native path) opens once the window
    // is shown.
    void Start(std::optional<std::string> file = std::nullopt);

    // MainView: the frame.
    void SetCaption(const std::string& caption) override;
    bool IsShown() const override;
    bool IsActive() const override;
    void ShowAndActivate() override;
    void SetEnabled(bool enabled) override;
    void SetToolbarVisible(bool visible) override;
    void SetStatusText(const std::string& text) override;
    void SetWaitCursor(bool on) override;
    void CloseWindow() override;
    void RebuildMenus() override;
    void RefreshCommandStates() override;
    // MainView: the panes, the file dialogs and the windows opened
    // (TForm1Panes.cpp).
    void ShowTree(const iuiTree* tree) override;
    void SelectTreeNode(std::string_view reference) override;
    void ShowSheet(cuiSheet* sheet) override;
    bool SheetHasFocus() const override;
    void FocusSheet() override;
    void FocusTree() override;
    TextMetrics* SheetMetrics() override { return &metrics_; }
    std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override;
    std::optional<std::string> AskSavePath(const FileDialogRequest& request) override;
    void OpenAbout() override;
    void OpenHelpContents() override;
    void OpenHelp(const cmcCellCapsule& request) override;
    void OpenPortDialog() override;
    void Print(const std::vector<std::string>& references) override;
    void OpenDiagnosticWindow(int event) override;
    void ShowCloneInformation() override;
    void OpenSelectionList(const cmcCellCapsule& request, std::string_view listKey,
                           int itemCategory, int value) override;
    void OpenFlagBitsDialog(const cmcCellCapsule& request, const FlagBitsRequest& bits) override;

    QFrame* TreePane() const { return leftPanel_; }
    QFrame* SheetPane() const { return rightPanel_; }
    // Runs a file dialog made ready for the controller's request and returns
    // its QDialog::DialogCode; tests answer it without showing it.
    using FileDialogRunner = std::function<int(QFileDialog& dialog)>;
    void SetFileDialogRunner(FileDialogRunner runner) { runFileDialog_ = std::move(runner); }

    cuiToolBar* MainToolBar() const { return toolBar_.get(); }
    cuiTree* Tree() const { return tree_.get(); }
    MainStatusBar* StatusPanels() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void ApplyStoredBounds();
    void BuildFrame();
    void BuildPanes(QWidget* frame);
    void BuildMenus();
    // Asks the menu items their states for the sheet shown.
    void UpdateMenus();
    void StoreBounds();
    void SwitchPane();
    // acceptMode is QFileDialog::AcceptOpen or AcceptSave.
    std::optional<std::string> AskPath(const FileDialogRequest& request, int acceptMode);
    // The help windows, made on first use.
    cuiHtmlHelp& Help();

    std::unique_ptr<cuiMenu> menu_;
    std::unique_ptr<cuiToolBar> toolBar_;
    std::unique_ptr<cuiTree> tree_;
    MainStatusBar* status_ = nullptr;
    QFrame* leftPanel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QFrame* rightPanel_ = nullptr;
    CloneProgressWindow* progress_ = nullptr;
    CompareWindow* compare_ = nullptr;
    DebugLogWindow* debugLog_ = nullptr;
    EepromWindow* eeprom_ = nullptr;
    SheetPanel* sheetPanel_ = nullptr;
    QtTextMetrics metrics_;
    cuiHtmlHelp* help_ = nullptr; // a child object
    FileDialogRunner runFileDialog_;
    // The "ModelType" of the window's icon; -1 before the first.
    int iconType_ = -1;
    // A clone file from the command line, opened when the window shows.
    std::optional<std::string> pendingFile_;
};

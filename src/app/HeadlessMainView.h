// The main controller's view without a window, for the command-line tool and
// the tests: paths given in advance stand in for the file dialogs, and what
// the controller asked of the window is recorded so that the caller can show
// or check it. Questions are answered by the message-box routine's presenter.
#pragma once

#include "app/MainView.h"
#include "radio/catalogue/CatalogueContext.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class HeadlessMainView final : public MainView {
public:
    // The paths the next file dialogs give, in order; an empty queue (or a
    // nullopt entry) is a dialog the user cancelled.
    std::deque<std::optional<std::string>> openPaths;
    std::deque<std::optional<std::string>> savePaths;
    // Whether the window counts as shown and active.
    bool shown = true;
    bool active = true;
    bool sheetHasFocus = false;

    // What the controller did to the window.
    std::string caption;
    bool enabled = true;
    bool toolbarVisible = true;
    std::string statusText;
    std::vector<FileDialogRequest> dialogs;
    const iuiTree* tree = nullptr;
    std::string selectedNode;
    cuiSheet* sheet = nullptr;
    int closeRequests = 0;
    // The windows and requests the controller opened, by name, in order.
    std::vector<std::string> opened;
    std::vector<std::string> printed;
    // The last selection list opened: its key, item category and value.
    struct OpenedList {
        std::string listKey;
        int itemCategory = 0;
        int value = 0;
    };
    std::optional<OpenedList> openedList;
    std::optional<int> openedFlagBits;

    void SetCaption(const std::string& text) override { caption = text; }
    bool IsShown() const override { return shown; }
    bool IsActive() const override { return shown && active; }
    void ShowAndActivate() override;
    void SetEnabled(bool on) override { enabled = on; }
    void SetToolbarVisible(bool visible) override { toolbarVisible = visible; }
    void SetStatusText(const std::string& text) override { statusText = text; }
    void SetWaitCursor(bool) override {}
    void CloseWindow() override { ++closeRequests; }
    void RebuildMenus() override { opened.push_back("menus"); }
    void RefreshCommandStates() override {}
    void ShowTree(const iuiTree* shownTree) override { tree = shownTree; }
    void SelectTreeNode(std::string_view reference) override;
    void ShowSheet(cuiSheet* shownSheet) override { sheet = shownSheet; }
    bool SheetHasFocus() const override { return sheetHasFocus; }
    void FocusSheet() override { sheetHasFocus = true; }
    void FocusTree() override { sheetHasFocus = false; }
    TextMetrics* SheetMetrics() override { return nullptr; }
    std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override;
    std::optional<std::string> AskSavePath(const FileDialogRequest& request) override;
    void OpenAbout() override { opened.push_back("about"); }
    void OpenHelpContents() override { opened.push_back("help contents"); }
    void OpenHelp(const cmcCellCapsule&) override { opened.push_back("help"); }
    void OpenPortDialog() override { opened.push_back("port dialog"); }
    void Print(const std::vector<std::string>& references) override;
    void OpenDiagnosticWindow(int event) override;
    void ShowCloneInformation() override { opened.push_back("clone information"); }
    void OpenSelectionList(const cmcCellCapsule& request, std::string_view listKey,
                           int itemCategory, int value) override;
    void OpenFlagBitsDialog(const cmcCellCapsule& request, const FlagBitsRequest& bits) override;
};

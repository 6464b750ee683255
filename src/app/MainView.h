// What the main controller asks of the main window, so that the controller's
// logic needs no window toolkit: the Qt window implements it, and so does the
// headless view of the command-line tool and the tests. Questions and
// messages do not pass here: they go through the message-box routine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TextMetrics;
class cuiSheet;
class iuiTree;
struct FlagBitsRequest;
struct cmcCellCapsule;

// What a file dialog is asked to show.
struct FileDialogRequest {
    std::string defaultExtension; // without the dot, "qcf"
    std::string filter;           // "Data files (*.qcf)|*.qcf|All files (*.*)|*.*"
    std::string fileName;         // proposed name, without directory
    std::string directory;        // the working directory
};

class MainView {
public:
    virtual ~MainView() = default;

    // --- The window ------------------------------------------------------
    // Window caption and application title (code page 932 text).
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool IsShown() const = 0;
    // Shown and the active window of the application.
    virtual bool IsActive() const = 0;
    // Shows the window, enables it and gives it the keyboard focus.
    virtual void ShowAndActivate() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetToolbarVisible(bool visible) = 0;
    // The first panel of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // Closes the window (the close query still applies).
    virtual void CloseWindow() = 0;
    // Builds the menu bar and the tool bar again from the overlay.
    virtual void RebuildMenus() = 0;
    // Asks every menu item and tool button for its state again.
    virtual void RefreshCommandStates() = 0;

    // --- Tree pane and sheet pane ------------------------------------------
    // Shows the tree (built again, or its marks changed); nullptr empties
    // the pane.
    virtual void ShowTree(const iuiTree* tree) = 0;
    // Selects the node of the sheet reference and keeps it visible.
    virtual void SelectTreeNode(std::string_view reference) = 0;
    // Shows the sheet in the sheet pane; nullptr empties the pane before the
    // sheet is destroyed.
    virtual void ShowSheet(cuiSheet* sheet) = 0;
    // Whether the keyboard focus is in the sheet pane (not in the tree).
    virtual bool SheetHasFocus() const = 0;
    virtual void FocusSheet() = 0;
    virtual void FocusTree() = 0;
    // Measures the texts of auto-sized cells; nullptr: not measured.
    virtual TextMetrics* SheetMetrics() = 0;

    // --- File dialogs ------------------------------------------------------
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> AskOpenPath(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> AskSavePath(const FileDialogRequest& request) = 0;

    // --- Windows the controller opens ----------------------------------------
    virtual void OpenAbout() = 0;
    virtual void OpenHelpContents() = 0;
    // Context help for the request's cell.
    virtual void OpenHelp(const cmcCellCapsule& request) = 0;
    virtual void OpenPortDialog() = 0;
    // Prints the sheets of the references, in order, after the preview.
    virtual void Print(const std::vector<std::string>& references) = 0;
    // Event 5 the EEPROM window, 6 the debug window, 7 the comparison.
    virtual void OpenDiagnosticWindow(int event) = 0;
    // The clone information of the radio's last answer.
    virtual void ShowCloneInformation() = 0;
    // The selection list ("GI_Sheet_Sel_...") under the request's cell, with
    // the cursor on the item of itemCategory whose index is value.
    virtual void OpenSelectionList(const cmcCellCapsule& request, std::string_view listKey,
                                   int itemCategory, int value) = 0;
    virtual void OpenFlagBitsDialog(const cmcCellCapsule& request, const FlagBitsRequest& bits) = 0;
};

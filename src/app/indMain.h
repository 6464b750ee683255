// The main controller, the one owner of the document: the current, default,
// saved and snapshot images, the file name, the working directory and the
// modified flag; the file commands; the tree with its warning marks and the
// one sheet shown; the command table of menus, tool bar and tree; and the
// radio flows. It reaches the window only through MainView (the Qt window, or
// the headless view of the command-line tool and the tests) and asks every
// question through the message-box routine.
#pragma once

#include "app/DateFormats.h"
#include "app/MainView.h"
#include "app/RadioFlowHost.h"
#include "app/SheetHandlerServices.h"
#include "base/cmcTask.h"
#include "base/cmcTick.h"
#include "clone/CloneSettings.h"
#include "files/CsvSeparators.h"
#include "files/FileFailure.h"
#include "radio/catalogue/Dispatcher.h"
#include "radio/catalogue/SettingsActions.h"
#include "radio/editing/datClipCh.h"
#include "radio/image/cmcEeprom.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChannelEditCommands;
class cmcLoadFile;
class MarkupParser;
class RadioFlows;
class cmcEvMan;
class cmcGTex;
class cuiSheet;
class indCloneMan;
class indEnviron;
class iuiTree;
struct cmcEvent;

// A sheet that a warning check marks.
struct SheetMark {
    std::string reference;
    bool error = false; // else a warning
};

// Where a sheet was left: its reference and cursor and scroll position.
struct SheetPosition {
    std::string reference;
    int col = 0;
    int row = 0;
    int leftCol = 0;
    int topRow = 0;
};

class indMain final : public CatalogueHost, public SettingsCatalogueHost, public RadioFlowHost {
public:
    static constexpr std::int32_t kImageCapacity = 12288;
    static constexpr std::uint32_t kWarningDelayMs = 250;
    static constexpr int kPeriodMs = 50;

    // Takes the process-wide settings, texts and event manager; the clone
    // manager talks to the serial port of the settings.
    indMain();
    ~indMain() override;
    indMain(const indMain&) = delete;
    indMain& operator=(const indMain&) = delete;

    // --- The window ---------------------------------------------------------
    // Attaches the view and builds the frame's document part: the default
    // image as an untitled document, the tool bar's visibility, the tree;
    // starts the periodic work. Detach stops it and frees sheet and tree.
    void AttachView(MainView* view);
    void DetachView(MainView* view);
    // Replaces the clone manager (tests and the command-line tool give one
    // with their own serial device and settings).
    void SetCloneManager(std::unique_ptr<indCloneMan> cloneMan);

    // --- Document -------------------------------------------------------------
    void NewDocument() override;
    void OpenWithDialog();
    // 0 on success, otherwise non-zero (the reason has been shown).
    int OpenFile(const std::string& path);
    bool SaveCommand();
    bool SaveAs();
    // True on success (a failure has been shown).
    bool SaveToFile(const std::string& path);
    // Why the system refused the clone file of the last OpenFile or
    // SaveToFile, when it did; without a reason after a success, a refused
    // question or a file whose contents were at fault.
    const FileFailure& LastFileFailure() const { return lastFileFailure_; }
    // MsgAnswer kYes (saved or not modified), kNo or kCancel.
    int ConfirmSave(bool aboutAnotherFile);
    int ConfirmSave() override { return ConfirmSave(false); }
    std::string DocumentPath() const;
    void UpdateCaption();
    void MarkModified() override;
    void MarkSaved() override;
    bool CheckModified();
    // The close query: false keeps the window open.
    bool QueryClose();

    const std::string& FileName() const { return fileName_; }
    const std::string& WorkingDirectory() const { return workingDirectory_; }
    bool IsModified() const override { return modified_; }
    cmcEeprom& CurrentImage() override { return current_; }
    cmcEeprom& DefaultImage() override { return default_; }
    const cmcEeprom& SavedImage() const { return saved_; }
    const cmcEeprom& SnapshotImage() override { return snapshot_; }
    bool HasFileName() const override { return !fileName_.empty(); }
    void MakeUntitled() override { fileName_.clear(); }

    // --- Sheets and tree ------------------------------------------------------
    void ShowSheet(const std::string& reference);
    void CloseSheet() override;
    cuiSheet* Sheet() const { return sheet_.get(); }
    const iuiTree* Tree() const { return tree_.get(); }
    const std::vector<SheetPosition>& RememberedPositions() const { return positions_; }
    // Virtual operation 2: builds the tree again.
    void RebuildTree() override;
    // Recomputes the marks; returns the numbers of errors and warnings.
    WarningCounts CountWarnings() override;
    // The sheets the checks of "GI_WarningCheckList" mark, in list order.
    std::vector<SheetMark> SheetMarks();
    // The user chose a tree node: its category runs (and shows its sheet).
    void TreeNodeChosen(const std::string& reference);
    // The periodic work, also run by the task every 50 ms.
    void PeriodicWork();

    // --- Radio ------------------------------------------------------------------
    RadioFlows& Flows() { return *flows_; }
    indCloneMan& CloneManager() { return *cloneMan_; }
    // The port, speed and transmission type of the settings, for a clone
    // manager given from outside.
    CloneSettings& ClonePortSettings() { return cloneSettings_; }
    bool MainWindowVisible() const override;
    void ClearChannelClipboard() override { clipboard_.Clear(); }
    void ApplyBandTables() override;
    void ShowCloneInformation() override;

    // --- Formats ----------------------------------------------------------------
    const CsvSeparators& Separators() const { return separators_; }
    const DateFormats& Dates() const { return dates_; }

    // --- CatalogueHost ------------------------------------------------------------
    cmcEeprom& WorkingImage() override { return current_; }
    int Destination() override;
    DestinationFlags Flags() override;
    void RequestHandled() override;
    void OpenSelectionList(const cmcCellCapsule& request, std::string_view listKey,
                           int itemCategory, int value) override;
    void OpenFlagBitsDialog(const cmcCellCapsule& request, const FlagBitsRequest& bits) override;
    void RunCommand(int category, cmcCellCapsule& request) override;
    void CommandState(int category, cmcCellCapsule& request) override;
    void OpenHelp(const cmcCellCapsule& request) override;
    SettingsCatalogueHost* SettingsFacts() override { return this; }
    ChannelEditor* ChannelEditing() override;
    cmcEvMan* Events() override { return &events_; }

    // --- SettingsCatalogueHost ------------------------------------------------------
    std::vector<std::uint8_t> ModelInformation() override;
    bool Ready() override;
    bool CanImport() override;
    bool CanExport() override;
    bool CanPrintCurrent() override;
    bool HasAdjustment() override { return false; }
    std::string RecentEntry(int n) override;
    int FontSizePercentage() override;
    bool ToolbarVisible() override;
    int ComSpeedHigh() override;

    // The services the sheet handlers are made with.
    SheetHandlerServices HandlerServices();
    // What the window's menus and tool bar read their items with, and the
    // context they call the field catalogue's dispatcher with.
    MarkupParser& Parser();
    void* CommandContext() { return &commandContext_; }

private:
    void HandleEvent(const cmcEvent& event);
    void RestartWarningDelay();
    void SetWorkingDirectoryOf(const std::string& path);
    FileDialogRequest CloneFileDialog(std::string fileName) const;
    void RemoveUnavailableNodes();
    // Counts the sheets the warning checks mark, and marks the tree's nodes
    // when there is a tree.
    WarningCounts MarkTree(iuiTree* tree);
    void FireSelectedNode();
    void ChooseFontSize(int percentage);
    void ImportIntoSheet();
    void ExportSheet();
    FileDialogRequest CsvFileDialog() const;
    void AimAtSheet(cmcLoadFile& file);
    void PrintAll();
    // The sheet number of the current sheet, -1 without one.
    int CurrentSheetNumber() const;
    int CurrentPageStart() const;

    indEnviron& environ_;
    cmcGTex& texts_;
    cmcEvMan& events_;
    MainView* view_ = nullptr;

    cmcEeprom current_;
    cmcEeprom default_;
    cmcEeprom saved_;
    cmcEeprom snapshot_;
    // The image as the last handled request left it.
    cmcEeprom lastHandled_;
    std::string fileName_;
    std::string workingDirectory_;
    bool modified_ = false;
    FileFailure lastFileFailure_;

    std::unique_ptr<MarkupParser> parser_;
    indActiveCell commandContext_{this};
    std::unique_ptr<iuiTree> tree_;
    std::string selectedReference_;
    std::unique_ptr<cuiSheet> sheet_;
    std::vector<SheetPosition> positions_;
    bool focusOnSheet_ = false;
    bool rebuild_ = false;

    cmcTick warningDelay_;
    cmcTaskPtr task_;

    EnvironCloneSettings cloneSettings_;
    std::unique_ptr<indCloneMan> cloneMan_;
    std::unique_ptr<RadioFlows> flows_;
    datClipCh clipboard_;
    std::unique_ptr<ChannelEditCommands> channelEditor_;

    CsvSeparators separators_;
    DateFormats dates_;
};

// Test double of the radio flows' host: a document of its own (current,
// default and saved image, a file-name flag and a modified flag), the
// channel checks for the warning counts, and a record of the window
// reactions the flows asked for. Questions go through the message-box
// routine like the program's.
#pragma once

#include "app/RadioFlowHost.h"
#include "radio/image/cmcEeprom.h"

class indEnviron;

class RecordingFlowHost final : public RadioFlowHost {
public:
    // An untitled document holding the default image of the settings'
    // destination.
    explicit RecordingFlowHost(indEnviron& environ);

    // Hidden: the radio's destination is taken without a question, as during
    // the first-run setup.
    void SetMainWindowVisible(bool visible) { visible_ = visible; }
    // Titled: the document came from a file.
    void SetFileName(bool titled) { titled_ = titled; }

    cmcEeprom& CurrentImage() override { return current_; }
    cmcEeprom& DefaultImage() override { return default_; }
    bool HasFileName() const override { return titled_; }
    bool IsModified() const override;
    void MarkModified() override { modified_ = true; }
    void MarkSaved() override;
    void MakeUntitled() override { titled_ = false; }
    // A modified document is offered for saving; Yes counts as saved.
    int ConfirmSave() override;
    void NewDocument() override;
    bool MainWindowVisible() const override { return visible_; }
    void RebuildTree() override { ++treeRebuilds; }
    void CloseSheet() override { ++sheetCloses; }
    void ClearChannelClipboard() override { ++clipboardClears; }
    void ApplyBandTables() override { ++bandTableChanges; }
    void ShowCloneInformation() override { ++cloneInformationShown; }
    WarningCounts CountWarnings() override;

    int treeRebuilds = 0;
    int sheetCloses = 0;
    int clipboardClears = 0;
    int bandTableChanges = 0;
    int cloneInformationShown = 0;

private:
    indEnviron& environ_;
    cmcEeprom current_;
    cmcEeprom default_;
    cmcEeprom saved_;
    bool titled_ = false;
    bool modified_ = false;
    bool visible_ = true;
};

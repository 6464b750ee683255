// What the radio flows need from the program around them: the document
// (current and default image, file name, modified state) and the window's
// reactions (tree, sheet, clipboard, band tables, clone information). The
// main controller implements it; questions go through the message-box
// routine.
#pragma once

class cmcEeprom;

// Counts of the document's warning marks.
struct WarningCounts {
    int errors = 0;
    int warnings = 0;
};

class RadioFlowHost {
public:
    virtual ~RadioFlowHost() = default;

    // The document being edited and the default image of the current
    // destination.
    virtual cmcEeprom& CurrentImage() = 0;
    virtual cmcEeprom& DefaultImage() = 0;
    virtual bool HasFileName() const = 0;
    virtual bool IsModified() const = 0;
    virtual void MarkModified() = 0;
    // The saved copy becomes the current image; not modified.
    virtual void MarkSaved() = 0;
    // Forgets the file name.
    virtual void MakeUntitled() = 0;
    // Asks to save a modified document: MsgAnswer kYes (saved or not
    // modified), kNo (go on without saving) or kCancel.
    virtual int ConfirmSave() = 0;
    // The current image becomes the default image; untitled, saved.
    virtual void NewDocument() = 0;

    // Whether the main window is shown (false during the first-run setup).
    virtual bool MainWindowVisible() const = 0;
    virtual void RebuildTree() = 0;
    virtual void CloseSheet() = 0;
    virtual void ClearChannelClipboard() = 0;
    // The destination's frequency band tables for the field catalogue.
    virtual void ApplyBandTables() = 0;
    // Shows the clone information of the radio's last answer.
    virtual void ShowCloneInformation() = 0;
    // Recounts the warning marks of the document.
    virtual WarningCounts CountWarnings() = 0;
};

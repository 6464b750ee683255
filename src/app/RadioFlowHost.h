// What the radio flows need from the program around them: the document
// (current and default image, file name, modified state), the window's
// reactions (tree, sheet, clipboard, band tables, clone information), and
// the questions and messages, which the window answers with message boxes,
// the command-line tool from its options and tests from a script.
#pragma once

#include <string>
#include <string_view>

class cmcEeprom;

// One question or message of a flow: its overlay key, the text built from
// it, and the message-box style (buttons, icon, default button).
struct FlowMessage {
    std::string_view key;
    std::string text;
    unsigned style = 0;
};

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
    virtual void RebuildTree() {}
    virtual void CloseSheet() {}
    virtual void ClearChannelClipboard() {}
    // The destination's frequency band tables for the field catalogue.
    virtual void ApplyBandTables() {}
    // Shows the clone information of the radio's last answer.
    virtual void ShowCloneInformation() {}
    // Recounts the warning marks of the document.
    virtual WarningCounts CountWarnings() = 0;

    // Shows a message or asks a question; returns the MsgAnswer.
    virtual int Message(const FlowMessage& message) = 0;
};

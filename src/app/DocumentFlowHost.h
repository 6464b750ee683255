// The radio flows' host for a document without a window (the command-line
// tool, tests): a clone document with an untitled flag and a modified flag
// of its own, the default image of the current destination, the document
// checks for the warning counts, and questions answered by a callback.
#pragma once

#include "app/RadioFlowHost.h"
#include "radio/image/cmcEeprom.h"

#include <functional>

class CloneDocument;
class cmcGTex;
class indEnviron;

class DocumentFlowHost final : public RadioFlowHost {
public:
    using Answerer = std::function<int(const FlowMessage& message)>;

    // The document counts as saved and titled when it has a file name; the
    // default image is that of the settings' destination.
    DocumentFlowHost(CloneDocument& document, indEnviron& environ, cmcGTex& texts);

    // Without an answerer every question is answered Cancel (OK for a
    // message with only OK).
    void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
    // Hidden: the radio's destination is taken without a question, as during
    // the first-run setup.
    void SetMainWindowVisible(bool visible) { visible_ = visible; }

    cmcEeprom& CurrentImage() override;
    cmcEeprom& DefaultImage() override { return default_; }
    bool HasFileName() const override { return titled_; }
    bool IsModified() const override;
    void MarkModified() override { modified_ = true; }
    void MarkSaved() override;
    void MakeUntitled() override { titled_ = false; }
    // A modified document is offered for saving: Yes saves a titled
    // document to its file (an untitled one cannot be saved here).
    int ConfirmSave() override;
    void NewDocument() override;
    bool MainWindowVisible() const override { return visible_; }
    WarningCounts CountWarnings() override;
    int Message(const FlowMessage& message) override;

private:
    CloneDocument& document_;
    indEnviron& environ_;
    cmcGTex& texts_;
    cmcEeprom default_;
    cmcEeprom saved_;
    bool titled_ = false;
    bool modified_ = false;
    bool visible_ = true;
    Answerer answerer_;
};

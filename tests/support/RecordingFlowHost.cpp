#include "RecordingFlowHost.h"

#include "base/indEnviron.h"
#include "files/DocumentChecks.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/MemoryMap.h"
#include "text/AppMessageBox.h"

RecordingFlowHost::RecordingFlowHost(indEnviron& environ) : environ_(environ) {
    default_.Resize(EepromMap::kImageSize);
    FillDefaultImage(default_, environ_.DestinationCode());
    current_ = default_;
    saved_ = default_;
}

bool RecordingFlowHost::IsModified() const {
    return modified_ || current_.Differs(saved_);
}

void RecordingFlowHost::MarkSaved() {
    saved_ = current_;
    modified_ = false;
}

int RecordingFlowHost::ConfirmSave() {
    if (!IsModified())
        return MsgAnswer::kYes;
    const int answer = AppMessageBox("Save changes ?", "RW-6810P-N",
                                     MsgStyle::kYesNoCancel | MsgStyle::kIconExclamation);
    if (answer == MsgAnswer::kYes)
        MarkSaved();
    return answer == MsgAnswer::kYes || answer == MsgAnswer::kNo ? answer : MsgAnswer::kCancel;
}

void RecordingFlowHost::NewDocument() {
    current_ = default_;
    MarkSaved();
    titled_ = false;
}

WarningCounts RecordingFlowHost::CountWarnings() {
    WarningCounts counts;
    for (const DocumentChecks::Mark& mark : DocumentChecks::MarkedSheets(
             DocumentChecks::CheckList(), current_, environ_.DestinationCode(), environ_.Flags())) {
        if (mark.error)
            ++counts.errors;
        else
            ++counts.warnings;
    }
    return counts;
}

/*
 * Holds three images: default, filled for the settings' destination; current, which the flows
 * edit; and saved, a copy taken at the last save. The document counts as modified when the flag is
 * set or current differs from saved. ConfirmSave asks through the message box only when the
 * document is modified, and CountWarnings runs the channel checks over the current image.
 */
#include "RecordingFlowHost.h"

#include "base/indEnviron.h"
#include "radio/catalogue/ChannelChecks.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/MemoryMap.h"
#include "text/AppMessageBox.h"

RecordingFlowHost::RecordingFlowHost(indEnviron& environ) : environ_(environ) {
    default_.Resize(EepromMap::kImageSize);
    FillDefaultImage(default_, environ_.DestinationCode());
    current_ = default_;
    // Current and saved start equal, so a new host reports no changes.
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
    // Any answer other than Yes or No is reported as Cancel; only Yes marks the document saved.
    return answer == MsgAnswer::kYes || answer == MsgAnswer::kNo ? answer : MsgAnswer::kCancel;
}

void RecordingFlowHost::NewDocument() {
    current_ = default_;
    MarkSaved();
    titled_ = false;
}

// Whether any written channel has an error or a warning; the flows ask no
// more than that.
WarningCounts RecordingFlowHost::CountWarnings() {
    const int destination = environ_.DestinationCode();
    const DestinationFlags flags = environ_.Flags();
    // Memory channels are checked from 0 through the call channel inclusive, presets from 0
    // through the last preset.
    const bool errors =
        ChannelChecks::RangeHasError(current_, kKindMemory, 0, MemoryMap::kCallChannel) ||
        ChannelChecks::RangeHasError(current_, kKindPreset, 0, MemoryMap::kPresetCount - 1);
    const bool warnings =
        ChannelChecks::RangeWarns(current_, kKindMemory, 0, MemoryMap::kCallChannel, destination,
                                  flags) ||
        ChannelChecks::RangeWarns(current_, kKindPreset, 0, MemoryMap::kPresetCount - 1,
                                  destination, flags);
    // Each count is 1 or 0, not a total.
    return WarningCounts{errors ? 1 : 0, warnings ? 1 : 0};
}

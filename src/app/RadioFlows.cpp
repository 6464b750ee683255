/*
 * Runs the three radio flows (model information, read, write) as chains of clone-manager
 * completions: each flow first makes sure the manager is idle, then queries the radio, and each
 * completion method picks the next step. firstStage_ marks the first query of a flow; read and
 * write query again once the destinations match, and write queries a third time after the user
 * confirms. Each path ends either in End, which reports through onEnd_, or in EndAfterModelInfo,
 * which keeps the outcome in pending_ until the posted model-information event has been handled.
 * Read saves the model type and destination so that Restore can put them back after a failure.
 */
#include "app/RadioFlows.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/CloneRanges.h"
#include "clone/indCloneMan.h"
#include "radio/catalogue/ChannelChecks.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

RadioFlows::RadioFlows(indCloneMan& cloneMan, indEnviron& environ, RadioFlowHost& host,
                       cmcGTex& texts, cmcEvMan& events)
    : cloneMan_(cloneMan), environ_(environ), host_(host), texts_(texts), events_(events) {
    // Both checks are lambdas capturing this; the destructor clears them and unsubscribes, so no
    // callback into this object stays registered after it is gone.
    cloneMan_.SetAnswerCheck([this](dst_CDrv_Result& result) { CheckAnswer(result); });
    cloneMan_.SetImageCheck([this](dst_CDrv_Result& result) { CheckImage(result); });
    events_.Subscribe<&RadioFlows::OnEvent>(this);
}

RadioFlows::~RadioFlows() {
    events_.Unsubscribe<&RadioFlows::OnEvent>(this);
    cloneMan_.SetAnswerCheck(nullptr);
    cloneMan_.SetImageCheck(nullptr);
}

// --- Flows ---------------------------------------------------------------------

bool RadioFlows::CanStart(int flow) {
    // A busy manager ends the flow at once with kBusy, so a request made while an exchange runs
    // starts nothing.
    if (!cloneMan_.Busy())
        return true;
    End(flow, FlowEnd::kBusy);
    return false;
}

bool RadioFlows::StartQuery(void (RadioFlows::*completion)(dst_CDrv_Result&)) {
    // The identity's model word goes to the manager before every query; the second parameter is
    // always 0 here.
    cloneMan_.SetParams(identity_.modelWord, 0);
    // The completion is a member pointer, so the same query leads into whichever step the calling
    // flow names.
    return cloneMan_.Query(
        [this, completion](dst_CDrv_Result& result) { (this->*completion)(result); });
}

void RadioFlows::QueryModelInfo() {
    if (!CanStart(RadioFlow::kModelInfo))
        return;
    firstStage_ = true;
    StartQuery(&RadioFlows::InfoQueried);
}

void RadioFlows::InfoQueried(dst_CDrv_Result& result) {
    const bool ok = result.code == 0;
    if (ok) {
        // firstStage_ is cleared only on success; a failed query leaves it as it was.
        Post(EventId::kModelInfoArrived, RadioFlow::kTakeOptions | RadioFlow::kOfferDestination);
        firstStage_ = false;
    }
    // During the first-run setup a successful answer only posts kModelInfoWhileHidden; with the
    // window shown, clone information is shown only when the radio's destination equals the
    // current one.
    if (host_.MainWindowVisible()) {
        if (ok && modelInfo_.Destination() == environ_.DestinationCode()) {
            host_.ShowCloneInformation();
            host_.CloseSheet();
            Post(EventId::kRefreshView);
        }
    } else if (ok) {
        Post(EventId::kModelInfoWhileHidden);
    }
    // A successful query reports its end only after the posted event is handled, because that
    // event may change the destination.
    if (ok)
        EndAfterModelInfo(RadioFlow::kModelInfo, FlowEnd::kDone);
    else
        End(RadioFlow::kModelInfo, FlowEnd::kCloneFailed, result.code);
}

void RadioFlows::ReadFromRadio() {
    // The save question comes before the busy check, so Cancel ends the flow as kCancelled even
    // while the manager is busy.
    if (host_.ConfirmSave() == MsgAnswer::kCancel) {
        End(RadioFlow::kRead, FlowEnd::kCancelled);
        return;
    }
    if (!CanStart(RadioFlow::kRead))
        return;
    // The model-information event may change the model type and destination; these copies are what
    // Restore puts back if the read fails.
    savedModelType_ = environ_.ModelType();
    savedDestination_ = environ_.DestinationCode();
    firstStage_ = true;
    StartQuery(&RadioFlows::ReadQueried);
}

void RadioFlows::ReadQueried(dst_CDrv_Result& result) {
    if (result.code != 0) {
        Restore();
        End(RadioFlow::kRead, FlowEnd::kCloneFailed, result.code);
        return;
    }
    if (firstStage_) {
        Post(EventId::kModelInfoArrived,
             RadioFlow::kTakeOptions | RadioFlow::kOfferDestination | RadioFlow::kAdjustLater);
        // The event is handled in the next delivery pass: with equal
        // destinations the read goes on at once; otherwise the event may
        // change the destination, and a new read then finds them equal.
        if (modelInfo_.Destination() == environ_.DestinationCode()) {
            firstStage_ = false;
            StartQuery(&RadioFlows::ReadQueried);
        } else {
            EndAfterModelInfo(RadioFlow::kRead, FlowEnd::kDestinationDiffers);
        }
        return;
    }
    // The read size follows the current document's image size.
    cloneMan_.SetImageSize(host_.CurrentImage().Size());
    cloneMan_.Read(CloneRanges::ReadRanges(), [this](dst_CDrv_Result& read) { ImageRead(read); });
}

void RadioFlows::ImageRead(dst_CDrv_Result& result) {
    if (result.code != 0) {
        Restore();
        End(RadioFlow::kRead, FlowEnd::kCloneFailed, result.code);
        return;
    }
    Post(EventId::kModelInfoArrived, RadioFlow::kTakeOptions, 0);
    // The read image replaces the document, is then fitted to the destination's rules, and the
    // document becomes modified and untitled, so a later save asks for a path.
    host_.CurrentImage() = result.image;
    ApplyDestinationRules(host_.CurrentImage());
    Post(EventId::kRefreshView);
    host_.MarkModified();
    host_.MakeUntitled();
    Post(EventId::kModelInfoArrived, 0, 1);
    RefreshView();
    // The channel clipboard is cleared only when the model type differs from the one saved when
    // the read began.
    if (environ_.ModelType() != savedModelType_)
        host_.ClearChannelClipboard();
    End(RadioFlow::kRead, FlowEnd::kDone);
}

// Puts back the settings from before the read, reloads the default image and band tables for that
// destination, and redraws the tree and view.
void RadioFlows::Restore() {
    environ_.SetModelType(savedModelType_);
    environ_.SetDestinationCode(savedDestination_);
    LoadDefaultImage();
    host_.ApplyBandTables();
    RefreshView();
}

void RadioFlows::WriteToRadio() {
    Post(EventId::kFinishCellEdit);
    if (!CanStart(RadioFlow::kWrite))
        return;
    // A confirmation belongs to the flow that asked for it.
    writeConfirmed_ = false;
    firstStage_ = true;
    StartQuery(&RadioFlows::WriteQueried);
}

// Write runs up to three passes: the first checks the destination, the second checks the document
// and asks for confirmation, the third (writeConfirmed_ true) starts the write. Example: 0 errors
// and 2 warnings ask "GI_Mess_DataWarn"; Ok sets writeConfirmed_ and queries again; the next pass
// counts again, finds no errors and writes.
void RadioFlows::WriteQueried(dst_CDrv_Result& result) {
    if (result.code != 0) {
        End(RadioFlow::kWrite, FlowEnd::kCloneFailed, result.code);
        return;
    }
    if (firstStage_) {
        Post(EventId::kModelInfoArrived, RadioFlow::kTakeOptions | RadioFlow::kOfferDestination);
        if (modelInfo_.Destination() != environ_.DestinationCode()) {
            EndAfterModelInfo(RadioFlow::kWrite, FlowEnd::kDestinationDiffers);
            return;
        }
        firstStage_ = false;
        StartQuery(&RadioFlows::WriteQueried);
        return;
    }
    Post(EventId::kModelInfoArrived, RadioFlow::kTakeOptions, 1);
    host_.CloseSheet();
    Post(EventId::kRefreshView);
    // Warnings are counted after the sheet is closed, on every pass, so errors found on the
    // confirmed pass still stop the write.
    const WarningCounts counts = host_.CountWarnings();
    // Any error stops the write after a message; warnings only change which question is asked.
    if (counts.errors > 0) {
        Ask("GI_Mess_DataError", MsgStyle::kOk | MsgStyle::kIconError);
        End(RadioFlow::kWrite, FlowEnd::kDataErrors);
        return;
    }
    if (writeConfirmed_) {
        writeConfirmed_ = false;
        StartImageWrite();
        return;
    }
    // A confirmation is consumed by the pass that uses it, so a later write asks again.
    const char* key = counts.warnings > 0 ? "GI_Mess_DataWarn" : "GI_Mess_Confirm_CloneWrite";
    if (Ask(key, MsgStyle::kOkCancel | MsgStyle::kIconExclamation) != MsgAnswer::kOk) {
        End(RadioFlow::kWrite, FlowEnd::kCancelled);
        return;
    }
    writeConfirmed_ = true;
    StartQuery(&RadioFlows::WriteQueried);
}

void RadioFlows::StartImageWrite() {
    cmcEeprom& current = host_.CurrentImage();
    cloneMan_.SetImageSize(current.Size());
    // The destination rules are applied to the document itself before the image for writing is
    // built from it and the default image.
    ApplyDestinationRules(current);
    cloneMan_.Write(ChannelChecks::ImageForWriting(current, host_.DefaultImage()),
                    CloneRanges::WriteRanges(),
                    [this](dst_CDrv_Result& written) { ImageWritten(written); });
}

void RadioFlows::ImageWritten(dst_CDrv_Result& result) {
    if (result.code != 0) {
        End(RadioFlow::kWrite, FlowEnd::kCloneFailed, result.code);
        return;
    }
    host_.CloseSheet();
    // The success message is shown before End reports the outcome.
    Ask("GI_Mess_CloneWrite_Succeeded", MsgStyle::kOk | MsgStyle::kIconInformation);
    End(RadioFlow::kWrite, FlowEnd::kDone);
}

void RadioFlows::RefreshView() {
    host_.RebuildTree();
    host_.CloseSheet();
    Post(EventId::kRefreshView);
}

// --- Helpers -------------------------------------------------------------------

void RadioFlows::End(int flow, FlowEnd end, int code) {
    // With no onEnd_ set, outcomes are dropped.
    if (onEnd_)
        onEnd_(FlowOutcome{flow, end, code});
}

void RadioFlows::EndAfterModelInfo(int flow, FlowEnd end) {
    // Only one outcome is kept; a second call before the event is handled replaces the first. Its
    // code is always 0.
    waiting_ = Waiting::kModelInfoEvent;
    pending_ = FlowOutcome{flow, end, 0};
}

int RadioFlows::Ask(std::string_view key, unsigned style) {
    // The message text is looked up as an entry by key; the title is always the application title.
    // Returns the MsgAnswer value of the box.
    return AppMessageBox(texts_.GetEntry(key), texts_.GetText("GI_Sys_AppTitle"), style);
}

void RadioFlows::Post(int id, int a, int b) {
    // Only model-information events are counted, so the count tells how many are posted and not
    // yet handled.
    if (id == EventId::kModelInfoArrived)
        ++modelInfoEventsPending_;
    events_.Post(id, a, b);
}

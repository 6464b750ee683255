#include "app/RadioFlows.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/CloneRanges.h"
#include "clone/indCloneMan.h"
#include "radio/catalogue/ChannelChecks.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/DestinationRules.h"
#include "radio/image/MemoryMap.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

namespace {

constexpr std::uint8_t kInfoFormat = 1;

} // namespace

RadioFlows::RadioFlows(indCloneMan& cloneMan, indEnviron& environ, RadioFlowHost& host,
                       cmcGTex& texts, cmcEvMan& events)
    : cloneMan_(cloneMan), environ_(environ), host_(host), texts_(texts), events_(events) {
    cloneMan_.SetAnswerCheck([this](dst_CDrv_Result& result) { CheckAnswer(result); });
    cloneMan_.SetImageCheck([this](dst_CDrv_Result& result) { CheckImage(result); });
    events_.Subscribe<&RadioFlows::OnEvent>(this);
}

RadioFlows::~RadioFlows() {
    events_.Unsubscribe<&RadioFlows::OnEvent>(this);
    cloneMan_.SetAnswerCheck(nullptr);
    cloneMan_.SetImageCheck(nullptr);
}

// --- Checks -----------------------------------------------------------------

void RadioFlows::CheckAnswer(dst_CDrv_Result& result) {
    if (result.code != 0 || result.operation != CloneOperation::kQuery)
        return;
    if (result.modelWord != identity_.modelWord) {
        result.code = CloneCode::kNoAnswer;
        return;
    }
    if (result.extraWord != identity_.extraWord) {
        result.code = RadioFlow::kNotCompatible;
        return;
    }
    if (result.info.Length() != ModelInfo::kSize) {
        result.code = RadioFlow::kIllegalInformation;
        return;
    }
    modelInfo_ = ModelInfoBlock(result.info);
    if (result.info.At(ModelInfo::kFormat) != kInfoFormat) {
        result.code = RadioFlow::kNotCompatible;
        return;
    }
    if (!firstStage_ && host_.MainWindowVisible()) {
        const int current = environ_.DestinationCode();
        if (current == indEnviron::kNoDestination || modelInfo_.Destination() != current)
            result.code = RadioFlow::kVersionMismatch;
    }
}

void RadioFlows::CheckImage(dst_CDrv_Result& result) {
    if (result.code != 0)
        return;
    if (CheckImageSignature(result.image, true))
        result.code = RadioFlow::kIllegalImage;
}

// --- Destination ---------------------------------------------------------------

bool RadioFlows::ConfirmModelChange(bool questionOnly) {
    const int answer =
        Ask("GI_AppMess_ChangeModel",
            MsgStyle::kOkCancel | MsgStyle::kIconExclamation | MsgStyle::kDefaultButton2);
    if (answer != MsgAnswer::kOk)
        return false;
    if (questionOnly)
        return true;
    if (host_.ConfirmSave() == MsgAnswer::kCancel)
        return false;
    if (host_.HasFileName() || host_.IsModified())
        host_.MarkModified();
    host_.MakeUntitled();
    host_.ClearChannelClipboard();
    return true;
}

void RadioFlows::ChangeDestination(cmcEeprom& image, int destination, bool adjustNow) {
    if (destination != environ_.DestinationCode()) {
        environ_.SetDestinationCode(destination);
        LoadDefaultImage();
        if (!host_.MainWindowVisible()) {
            host_.CurrentImage() = host_.DefaultImage();
            host_.MarkSaved();
        }
        host_.ApplyBandTables();
    }
    if (!adjustNow)
        return;
    if (!host_.HasFileName() && !host_.IsModified())
        host_.NewDocument();
    else
        ApplyDestinationRules(image);
    RefreshView();
}

void RadioFlows::LoadDefaultImage() {
    FillDefaultImage(host_.DefaultImage(), environ_.DestinationCode());
}

void RadioFlows::ApplyDestinationRules(cmcEeprom& image) {
    DestinationRules::Apply(image, host_.DefaultImage(), environ_.DestinationCode(),
                            environ_.Flags());
}

// --- Model information ------------------------------------------------------------

void RadioFlows::OnEvent(const cmcEvent& event) {
    if (event.id != EventId::kModelInfoArrived)
        return;
    ModelInfoArrived(static_cast<int>(event.a));
    if (modelInfoEventsPending_ > 0)
        --modelInfoEventsPending_;
    if (waiting_ == Waiting::kModelInfoEvent && modelInfoEventsPending_ == 0) {
        waiting_ = Waiting::kNothing;
        End(pending_.flow, pending_.end, pending_.code);
    }
}

void RadioFlows::ModelInfoArrived(int bits) {
    const std::uint8_t oldMarine = environ_.Flags().marine;
    const int radio = modelInfo_.Destination();
    const int current = environ_.DestinationCode();
    bool accepted = false;
    if (!host_.MainWindowVisible())
        accepted = true;
    else if ((bits & RadioFlow::kOfferDestination) && radio != current)
        accepted = ConfirmModelChange((bits & RadioFlow::kAdjustLater) != 0);

    if ((bits & RadioFlow::kTakeOptions) && (accepted || radio == current)) {
        environ_.SetFlags(modelInfo_.Flags());
    }
    if ((bits & RadioFlow::kOfferDestination) && accepted)
        ChangeDestination(host_.CurrentImage(), radio, (bits & RadioFlow::kAdjustLater) == 0);
    else if (environ_.Flags().marine != oldMarine)
        RefreshView();
    if (environ_.DestinationCode() <= indEnviron::kNoDestination)
        host_.ApplyBandTables();
}

// --- Flows ---------------------------------------------------------------------

bool RadioFlows::CanStart(int flow) {
    if (!cloneMan_.Busy())
        return true;
    End(flow, FlowEnd::kBusy);
    return false;
}

bool RadioFlows::StartQuery(void (RadioFlows::*completion)(dst_CDrv_Result&)) {
    cloneMan_.SetParams(identity_.modelWord, 0);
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
        Post(EventId::kModelInfoArrived, RadioFlow::kTakeOptions | RadioFlow::kOfferDestination);
        firstStage_ = false;
    }
    if (host_.MainWindowVisible()) {
        if (ok && modelInfo_.Destination() == environ_.DestinationCode()) {
            host_.ShowCloneInformation();
            host_.CloseSheet();
            Post(EventId::kRefreshView);
        }
    } else if (ok) {
        Post(EventId::kModelInfoWhileHidden);
    }
    if (ok)
        EndAfterModelInfo(RadioFlow::kModelInfo, FlowEnd::kDone);
    else
        End(RadioFlow::kModelInfo, FlowEnd::kCloneFailed, result.code);
}

void RadioFlows::ReadFromRadio() {
    if (host_.ConfirmSave() == MsgAnswer::kCancel) {
        End(RadioFlow::kRead, FlowEnd::kCancelled);
        return;
    }
    if (!CanStart(RadioFlow::kRead))
        return;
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
    host_.CurrentImage() = result.image;
    ApplyDestinationRules(host_.CurrentImage());
    Post(EventId::kRefreshView);
    host_.MarkModified();
    host_.MakeUntitled();
    Post(EventId::kModelInfoArrived, 0, 1);
    RefreshView();
    if (environ_.ModelType() != savedModelType_)
        host_.ClearChannelClipboard();
    End(RadioFlow::kRead, FlowEnd::kDone);
}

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
    const WarningCounts counts = host_.CountWarnings();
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
    ApplyDestinationRules(current);
    // Channels in use that fail the checks go out as the default image has
    // them; such memory channels (the call channel excepted) as not in use.
    cmcEeprom scratch = current;
    const auto replace = [&](int kind, int index) {
        if (!ChannelChecks::HasError(ChannelCodec::Decode(scratch, kind, index)))
            return;
        datCh channel = ChannelCodec::Decode(host_.DefaultImage(), kind, index);
        if (kind == kKindMemory && index < MemoryMap::kCallChannel)
            channel.inUse = false;
        ChannelCodec::Encode(channel, scratch);
    };
    for (int index = 0; index <= MemoryMap::kCallChannel; ++index)
        replace(kKindMemory, index);
    for (int preset = 0; preset < MemoryMap::kPresetCount; ++preset)
        replace(kKindPreset, preset);
    cloneMan_.Write(scratch, CloneRanges::WriteRanges(),
                    [this](dst_CDrv_Result& written) { ImageWritten(written); });
}

void RadioFlows::ImageWritten(dst_CDrv_Result& result) {
    if (result.code != 0) {
        End(RadioFlow::kWrite, FlowEnd::kCloneFailed, result.code);
        return;
    }
    host_.CloseSheet();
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
    if (onEnd_)
        onEnd_(FlowOutcome{flow, end, code});
}

void RadioFlows::EndAfterModelInfo(int flow, FlowEnd end) {
    waiting_ = Waiting::kModelInfoEvent;
    pending_ = FlowOutcome{flow, end, 0};
}

int RadioFlows::Ask(std::string_view key, unsigned style) {
    return host_.Message(FlowMessage{key, texts_.GetEntry(key), style});
}

void RadioFlows::Post(int id, int a, int b) {
    if (id == EventId::kModelInfoArrived)
        ++modelInfoEventsPending_;
    events_.Post(id, a, b);
}

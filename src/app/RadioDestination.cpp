// The radio flows' side of the radio's identity: the checks of its answers
// and of read images, the question before the radio's settings are taken
// over, and the change of destination that follows.
#include "app/RadioFlows.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "base/indEnviron.h"
#include "clone/indCloneMan.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/DestinationRules.h"
#include "text/AppMessageBox.h"

namespace {

// The only format byte of the model information that is accepted.
constexpr std::uint8_t kInfoFormat = 1;

} // namespace

// --- Checks -----------------------------------------------------------------

void RadioFlows::CheckAnswer(dst_CDrv_Result& result) {
    // Only successful query answers are checked. The first failing test sets the code and returns,
    // so each later test sees an answer that passed the earlier ones.
    if (result.code != 0 || result.operation != CloneOperation::kQuery)
        return;
    if (result.modelWord != identity_.modelWord) {
        result.code = CloneCode::kNoAnswer;
        return;
    }
    if (result.extraWord != identity_.extraWord) {
        result.code = CloneCode::kNotCompatible;
        return;
    }
    if (result.info.Length() != ModelInfo::kSize) {
        result.code = CloneCode::kIllegalInformation;
        return;
    }
    // modelInfo_ is replaced before the format test, so an answer with the wrong format still
    // overwrites the previous information.
    modelInfo_ = ModelInfoBlock(result.info);
    if (result.info.At(ModelInfo::kFormat) != kInfoFormat) {
        result.code = CloneCode::kNotCompatible;
        return;
    }
    // The destination is compared only after the first stage and while the main window is shown.
    // Having no destination set also counts as a mismatch.
    if (!firstStage_ && host_.MainWindowVisible()) {
        const int current = environ_.DestinationCode();
        if (current == indEnviron::kNoDestination || modelInfo_.Destination() != current)
            result.code = CloneCode::kVersionMismatch;
    }
}

void RadioFlows::CheckImage(dst_CDrv_Result& result) {
    if (result.code != 0)
        return;
    // A true result from CheckImageSignature marks the image illegal.
    if (CheckImageSignature(result.image, true))
        result.code = CloneCode::kIllegalImage;
}

// --- Destination ---------------------------------------------------------------

bool RadioFlows::ConfirmModelChange(bool questionOnly) {
    const int answer =
        Ask("GI_AppMess_ChangeModel",
            MsgStyle::kOkCancel | MsgStyle::kIconExclamation | MsgStyle::kDefaultButton2);
    // Cancel or any other answer returns false with nothing changed.
    if (answer != MsgAnswer::kOk)
        return false;
    if (questionOnly)
        return true;
    // Only the full change, not questionOnly, goes on to the save prompt, and cancelling that
    // prompt aborts the change.
    if (host_.ConfirmSave() == MsgAnswer::kCancel)
        return false;
    // A named or changed document is marked modified before it becomes untitled. ChangeDestination
    // therefore adjusts its image instead of replacing it with a new document.
    if (host_.HasFileName() || host_.IsModified())
        host_.MarkModified();
    host_.MakeUntitled();
    host_.ClearChannelClipboard();
    return true;
}

void RadioFlows::ChangeDestination(cmcEeprom& image, int destination, bool adjustNow) {
    // The default image and band tables change only when the destination really differs.
    if (destination != environ_.DestinationCode()) {
        environ_.SetDestinationCode(destination);
        LoadDefaultImage();
        // With the main window hidden, the new default becomes the document directly and counts as
        // saved.
        if (!host_.MainWindowVisible()) {
            host_.CurrentImage() = host_.DefaultImage();
            host_.MarkSaved();
        }
        host_.ApplyBandTables();
    }
    if (!adjustNow)
        return;
    // An untitled, unchanged document is replaced by a new one; any other document's image is
    // adapted by the destination rules.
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
    // The pending count never drops below 0. A flow waiting for this event ends only when the
    // count reaches 0, with the flow, end and code stored in pending_.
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
    // A hidden main window accepts without asking. A shown one asks only when the flow offers a
    // destination that differs, and with kAdjustLater the question alone is asked.
    if (!host_.MainWindowVisible())
        accepted = true;
    else if ((bits & RadioFlow::kOfferDestination) && radio != current)
        accepted = ConfirmModelChange((bits & RadioFlow::kAdjustLater) != 0);

    // The radio's option flags are taken when the change was accepted or the destination already
    // matches.
    if ((bits & RadioFlow::kTakeOptions) && (accepted || radio == current)) {
        environ_.SetFlags(modelInfo_.Flags());
    }
    if ((bits & RadioFlow::kOfferDestination) && accepted)
        ChangeDestination(host_.CurrentImage(), radio, (bits & RadioFlow::kAdjustLater) == 0);
    else if (environ_.Flags().marine != oldMarine)
        RefreshView();
    // With no destination set, the band tables are applied again, whichever branch ran above.
    if (environ_.DestinationCode() <= indEnviron::kNoDestination)
        host_.ApplyBandTables();
}

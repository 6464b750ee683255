// The main controller's side of everything that involves the radio: its
// identity, the checks of its answers and of read images, the change of
// destination with its question, and the three flows (model information,
// read, write) as a state machine driven by the clone manager's completions
// and the model-information event. Questions and messages go through the
// message-box routine.
#pragma once

#include "app/RadioFlowHost.h"
#include "clone/dst_CDrv_Result.h"
#include "radio/image/ModelInfoBlock.h"
#include "radio/image/RadioIdentity.h"

#include <functional>

class cmcEvMan;
class cmcGTex;
class indCloneMan;
class indEnviron;
struct cmcEvent;

namespace RadioFlow {
inline constexpr int kModelInfo = 1;
inline constexpr int kRead = 2;
inline constexpr int kWrite = 3;

// Bits of the model-information event's first argument.
inline constexpr int kTakeOptions = 1;
inline constexpr int kOfferDestination = 4;
inline constexpr int kAdjustLater = 8;
} // namespace RadioFlow

// How a flow ended.
enum class FlowEnd {
    kDone,               // the flow did what it was asked
    kBusy,               // an exchange was running; nothing happened
    kCloneFailed,        // the clone manager reported the code
    kCancelled,          // a question was answered with Cancel
    kDestinationDiffers, // the radio has another destination (the model
                         // information has been handled: the destination may
                         // have changed, and the flow may be started again)
    kDataErrors,         // the document has errors; nothing was written
};

struct FlowOutcome {
    int flow = 0;
    FlowEnd end = FlowEnd::kDone;
    int code = 0;
};

class RadioFlows {
public:
    // Registers the answer and image checks with the clone manager and
    // listens to the event manager.
    RadioFlows(indCloneMan& cloneMan, indEnviron& environ, RadioFlowHost& host, cmcGTex& texts,
               cmcEvMan& events);
    ~RadioFlows();
    RadioFlows(const RadioFlows&) = delete;
    RadioFlows& operator=(const RadioFlows&) = delete;

    // Called once when a flow has ended.
    void SetOnEnd(std::function<void(const FlowOutcome&)> onEnd) { onEnd_ = std::move(onEnd); }

    // Each returns at once; the rest happens as the exchanges complete.
    void QueryModelInfo();
    void ReadFromRadio();
    void WriteToRadio();

    // Asks whether to take over the radio's settings; with questionOnly the
    // document is left alone, otherwise it is offered for saving and becomes
    // untitled. False when the user declines.
    bool ConfirmModelChange(bool questionOnly);
    // Stores a new destination (with its default image); with adjustNow,
    // also fits the image to it.
    void ChangeDestination(cmcEeprom& image, int destination, bool adjustNow);
    // The destination's built-in image into the default image.
    void LoadDefaultImage();
    // Forces the destination-dependent bytes of the image into shape.
    void ApplyDestinationRules(cmcEeprom& image);

    // The checks the clone manager runs on a query's answer and a read's image.
    void CheckAnswer(dst_CDrv_Result& result);
    void CheckImage(dst_CDrv_Result& result);

    const RadioIdentity& Identity() const { return identity_; }
    // The information block of the radio's last valid answer.
    const ModelInfoBlock& ModelInformation() const { return modelInfo_; }

private:
    enum class Waiting { kNothing, kModelInfoEvent };

    bool CanStart(int flow);
    bool StartQuery(void (RadioFlows::*completion)(dst_CDrv_Result&));
    void InfoQueried(dst_CDrv_Result& result);
    void ReadQueried(dst_CDrv_Result& result);
    void ImageRead(dst_CDrv_Result& result);
    void WriteQueried(dst_CDrv_Result& result);
    void ImageWritten(dst_CDrv_Result& result);
    void StartImageWrite();
    void Restore();
    void RefreshView();

    void OnEvent(const cmcEvent& event);
    void ModelInfoArrived(int bits);

    void End(int flow, FlowEnd end, int code = 0);
    void EndAfterModelInfo(int flow, FlowEnd end);
    int Ask(std::string_view key, unsigned style);
    void Post(int id, int a = 0, int b = 0);

    indCloneMan& cloneMan_;
    indEnviron& environ_;
    RadioFlowHost& host_;
    cmcGTex& texts_;
    cmcEvMan& events_;
    RadioIdentity identity_;
    ModelInfoBlock modelInfo_;

    // True while the first query of a flow is outstanding.
    bool firstStage_ = false;
    bool writeConfirmed_ = false;
    int savedModelType_ = 0;
    int savedDestination_ = 0;

    // A flow that ended by posting the model-information event reports its
    // end once the event has been handled.
    Waiting waiting_ = Waiting::kNothing;
    FlowOutcome pending_;
    // Model-information events posted and not yet handled.
    int modelInfoEventsPending_ = 0;
    std::function<void(const FlowOutcome&)> onEnd_;
};

/*
 * Runs one clone exchange (query, read or write) as a state machine advanced by a periodic task.
 * Tick calls Step, which matches echoed bytes, runs the action of the current state through
 * RunState and restarts the step timer whenever something progressed; a timer that runs out sends
 * the exchange to kEnding, or to kFinish if already there. States follow the order start, script,
 * script delay, open, send the request, receive or send data, send the end frame, await the
 * answer, ending, finish. A query can retry every transmission type in turn before it ends. Finish
 * closes the port and hands the result to the callback set by the Start methods.
 */
#include "clone/cmcCloneDrv.h"

#include "base/ProcessObjects.h"
#include "base/indEnviron.h"
#include "clone/CloneFrames.h"
#include "clone/TransmissionType.h"
#include "text/HexText.h"

#include <algorithm>
#include <utility>

namespace {

// A frame being assembled that grows beyond this is dropped as garbage.
constexpr int kLastFrameLimit = 520;
// Echo bytes that may stay outstanding while data frames are sent.
constexpr int kEchoAllowanceWhileSending = 128;
// Frames handed to the port per step, at most.
constexpr int kSendPassesPerStep = 8;
// Bytes discarded by one input flush, at most.
constexpr int kFlushLimit = 65535;
// The receive and echo buffers are compacted once their live bytes exceed this.
constexpr int kCompactAbove = 4096;

} // namespace

// The transmission type is read from and saved to the environment.
cmcCloneDrv::cmcCloneDrv()
    : cmcCloneDrv(std::make_unique<cmcComm>(),
                  TransTypeStore{[] { return Environ().TransType(); },
                                 [](int type) { Environ().SetTransType(type); }}) {}

cmcCloneDrv::cmcCloneDrv(std::unique_ptr<cmcComm> comm, TransTypeStore transType)
    : comm_(std::move(comm)), transType_(std::move(transType)), task_(cmcTask::Create()) {
    // Each period of the task runs Tick; Start sets the period and Tick turns it off once the
    // driver is idle.
    task_->SetCallback([this](cmcTask&) { Tick(); });
}

cmcCloneDrv::~cmcCloneDrv() = default;

// Both values go into every request frame and into the result's modelWord and extraWord.
void cmcCloneDrv::SetParams(int a, int b) {
    paramA_ = a;
    paramB_ = b;
}

void cmcCloneDrv::SetImageSize(int n) {
    imageSize_ = std::max(n, 0);
}

// Clearing the path makes OpenPort use the port number.
void cmcCloneDrv::SetPort(int port, std::string_view settings) {
    port_ = port;
    portPath_.clear();
    settings_ = settings;
}

// A non-empty path takes precedence over the port number in OpenPort.
void cmcCloneDrv::SetPortPath(const std::string& path, std::string_view settings) {
    portPath_ = path;
    settings_ = settings;
}

void cmcCloneDrv::SetRequestPreamble(int n) {
    requestPreamble_ = std::max(n, 0);
}

void cmcCloneDrv::SetDataPreamble(int n) {
    dataPreamble_ = std::max(n, 0);
    // The first data frame of a write uses the same preamble.
    firstDataPreamble_ = dataPreamble_;
}

void cmcCloneDrv::SetScript(std::string_view text) {
    script_ = text;
}

void cmcCloneDrv::SetCountFrames(bool on) {
    countFrames_ = on;
}

void cmcCloneDrv::SetEcho(bool on) {
    echo_ = on;
}

void cmcCloneDrv::SetBlockSize(int n) {
    // Values above kMaxBlock are cut so a block fits the stack array in BuildDataFrame; 0 or less
    // keeps the old size.
    if (n > 0)
        blockSize_ = std::min(n, CloneFrame::kMaxBlock);
}

void cmcCloneDrv::SetFinalTimeout(int ms) {
    if (ms > 0)
        finalTimeout_ = ms;
}

void cmcCloneDrv::SetScriptDelay(int ms) {
    scriptDelay_ = std::max(ms, 0);
}

// The search starts at the stored transmission type; a missing loader or an out-of-range value
// starts at type 0.
bool cmcCloneDrv::StartQuery(Callback callback) {
    if (!Start(CloneOperation::kQuery, std::move(callback)))
        return false;
    speedSearch_ = true;
    speedIndex_ = speedStart_ = NormalTransmissionType(transType_.load ? transType_.load() : 0);
    return true;
}

// Busy is checked before ranges_ is replaced, so a running exchange keeps its ranges.
bool cmcCloneDrv::StartRead(const AddressRangeList& ranges, Callback callback) {
    if (Busy())
        return false;
    ranges_ = ranges;
    rangeCount_ = UsableRangeCount(ranges_, imageSize_);
    return Start(CloneOperation::kRead, std::move(callback));
}

bool cmcCloneDrv::StartWrite(const cmcEeprom& image, const AddressRangeList& ranges,
                             Callback callback) {
    if (Busy())
        return false;
    ranges_ = ranges;
    rangeCount_ = UsableRangeCount(ranges_, image.Size());
    // Start creates result_ anew, so the image can only be copied in after it.
    Start(CloneOperation::kWrite, std::move(callback));
    result_->image.Assign(image);
    address_ = rangeCount_ > 0 ? ranges_[0].first : 0;
    return true;
}

// The result starts with kCannotOpen and an image of imageSize_ bytes; later states overwrite the
// code as they succeed or fail.
bool cmcCloneDrv::Start(int operation, Callback callback) {
    if (Busy())
        return false;
    callback_ = std::move(callback);
    frameCount_ = dataCount_ = byteCount_ = 0;
    operation_ = operation;
    speedSearch_ = false;
    speedIndex_ = speedStart_ = 0;
    rangeIndex_ = 0;
    result_ = std::make_unique<dst_CDrv_Result>();
    result_->operation = operation;
    result_->code = CloneCode::kCannotOpen;
    result_->modelWord = paramA_;
    result_->extraWord = paramB_;
    result_->image.Resize(imageSize_);
    state_ = kStart;
    task_->SetPeriod(kStepPeriodMs);
    return true;
}

void cmcCloneDrv::Tick() {
    // If the callback in Finish destroys the driver, this copy expires and Tick returns without
    // touching task_.
    const std::weak_ptr<bool> alive = alive_;
    if (state_ != kIdle)
        Step();
    // A failed write skips kEnding and finishes at once with kShortWrite.
    if (state_ != kIdle && comm_->WriteFailed()) {
        SetCode(CloneCode::kShortWrite);
        state_ = kFinish;
    }
    if (state_ == kFinish) {
        Finish();
        if (alive.expired())
            return;
    }
    if (state_ == kIdle)
        task_->SetPeriod(-1);
}

void cmcCloneDrv::Step() {
    // Taken before the action runs, so the timeout belongs to the previous step.
    const bool timedOut = stepTimer_.Remaining() == 0;
    int next = state_;
    bool progress = false;
    bool runAction = true;
    if (!echo_) {
        echoBuffer_.Clear();
    } else if (state_ != kEnding && echoBuffer_.Length() > 0) {
        progress = MatchEcho();
        const int allowance = state_ == kSendData ? kEchoAllowanceWhileSending : 0;
        runAction = echoBuffer_.Length() <= allowance;
    }
    if (runAction && RunState(next))
        progress = true;
    if (next != state_)
        progress = true;

    if (progress) {
        // The script and the final write answer get their own timeouts; every other state gets
        // kStepTimeoutMs.
        const int timeout = next == kScript             ? kScriptTimeoutMs
                            : next == kAwaitWriteResult ? finalTimeout_
                                                        : kStepTimeoutMs;
        stepTimer_.Start(static_cast<std::uint32_t>(timeout));
    } else if (timedOut) {
        const bool echoOutstanding = echo_ && echoBuffer_.Length() > 0;
        SetCode(echoOutstanding ? CloneCode::kEchoError : CloneCode::kNoAnswer);
        // A port whose transmit queue never drains must not keep the
        // exchange from ending.
        next = state_ == kEnding ? kFinish : kEnding;
    }
    state_ = next;

    // Compacting frees the gap TakeFront leaves in front of the live bytes.
    if (rxBuffer_.Length() > kCompactAbove)
        rxBuffer_.Compact();
    if (echoBuffer_.Length() > kCompactAbove)
        echoBuffer_.Compact();
}

// Returns whether the state made progress and writes the following state into next.
bool cmcCloneDrv::RunState(int& next) {
    switch (state_) {
    case kStart:
        next = kScript;
        return true;
    case kScript:
        return RunScript(next);
    case kScriptDelay:
        // Waiting counts as progress so the step timer does not end the exchange during the delay.
        if (delayTimer_.Remaining() > 0)
            return true;
        // Bytes gathered during the script are dropped before the exchange opens its port.
        rxBuffer_.Clear();
        echoBuffer_.Clear();
        next = kOpen;
        return true;
    case kOpen:
        // The port the script may have opened is closed so the exchange opens it again with
        // settings_.
        comm_->Close();
        if (!OpenPort(settings_)) {
            SetCode(CloneCode::kCannotOpen);
            next = kEnding;
            return true;
        }
        FlushInput();
        next = operation_ == CloneOperation::kQuery  ? kSendQuery
               : operation_ == CloneOperation::kRead ? kSendRead
                                                     : kSendWrite;
        return true;
    case kSendQuery:
        SendRequest(CloneFrame::kInfoRequest);
        next = kAwaitInfo;
        return true;
    case kAwaitInfo: {
        cmcBuff frame;
        // Returning false without a frame lets the step timer run out into kNoAnswer.
        if (!TakeLastFrame(frame))
            return false;
        SetCode(CheckCloneInfoAnswer(frame, echo_, *result_));
        if (result_->code == CloneCode::kOk) {
            speedSearch_ = false;
            // The type is saved only when the search found a different one than it started with.
            if (speedIndex_ != speedStart_ && transType_.save)
                transType_.save(speedIndex_);
        }
        next = kEnding;
        return true;
    }
    case kSendRead:
        SendRequest(CloneFrame::kReadRequest);
        next = kReceiveData;
        return true;
    case kReceiveData:
        return ReceiveData(next);
    case kSendWrite:
        SendRequest(CloneFrame::kWriteRequest);
        next = kSendData;
        return true;
    case kSendData:
        return SendData(next);
    case kSendEnd: {
        const std::vector<std::uint8_t> end = CloneEndFrame(countFrames_, frameCount_);
        Send(end.data(), static_cast<int>(end.size()));
        next = kAwaitWriteResult;
        return true;
    }
    case kAwaitWriteResult: {
        cmcBuff frame;
        if (!TakeLastFrame(frame))
            return false;
        SetCode(CheckCloneWriteResult(frame));
        next = kEnding;
        return true;
    }
    case kEnding:
        return EndExchange(next);
    default:
        return false;
    }
}

// One script item per step: "(settings)" reopens the port with those settings, and any other text
// up to the next '(' is sent as the bytes HexToBytes makes of it.
bool cmcCloneDrv::RunScript(int& next) {
    bool progress = false;
    if (!script_.empty()) {
        if (script_.front() == '(') {
            const std::size_t close = script_.find(')');
            // Example: "(4800,N,8,1)AB" has close at 11, so settings is "4800,N,8,1" and "AB"
            // remains; without ')' the rest of the script is taken as settings.
            const std::string settings =
                script_.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            script_.erase(0, close == std::string::npos ? std::string::npos : close + 1);
            comm_->Close();
            if (!OpenPort(settings)) {
                SetCode(CloneCode::kCannotOpen);
                script_.clear();
                next = kEnding;
                return true;
            }
            FlushInput();
        } else {
            const std::size_t open = script_.find('(');
            const std::vector<std::uint8_t> bytes = HexToBytes(script_.substr(0, open));
            // With no '(' left, open is npos and the whole remainder is erased.
            script_.erase(0, open);
            Send(bytes.data(), static_cast<int>(bytes.size()));
        }
        progress = true;
    }
    // The delay starts only once the script is used up and its bytes have left the port; it is
    // reset to 0, so it applies once.
    if (script_.empty() && comm_->Pending() == 0) {
        delayTimer_.Start(static_cast<std::uint32_t>(scriptDelay_));
        scriptDelay_ = 0;
        next = kScriptDelay;
    }
    return progress;
}

bool cmcCloneDrv::ReceiveData(int& next) {
    byteCount_ += ReadPort();
    bool progress = false;
    // Bytes before the first preamble are ignored, and every preamble restarts the frame.
    for (int b = rxBuffer_.TakeFront(); b >= 0; b = rxBuffer_.TakeFront()) {
        if (b == CloneFrame::kPreamble) {
            frameBuffer_.Clear();
            frameBuffer_.AppendByte(CloneFrame::kPreamble);
            continue;
        }
        if (frameBuffer_.Length() == 0)
            continue;
        if (b != CloneFrame::kEnd) {
            frameBuffer_.AppendByte(static_cast<std::uint8_t>(b));
            // A frame reaching kMaxFrame without an end byte ends the read with kIllegalData.
            if (frameBuffer_.Length() >= CloneFrame::kMaxFrame) {
                SetCode(CloneCode::kIllegalData);
                next = kEnding;
                return true;
            }
            continue;
        }
        // No code means the frame was accepted and reading goes on; a code ends the exchange with
        // that code.
        const std::optional<int> end = ExamineCloneDataFrame(
            frameBuffer_, countFrames_, frameCount_, imageSize_, ranges_, *result_, dataCount_);
        frameBuffer_.Clear();
        if (!end) {
            ++frameCount_;
            progress = true;
            continue;
        }
        SetCode(*end);
        next = kEnding;
        return true;
    }
    return progress;
}

// Up to eight passes per step, each either moving to the next range, building one frame, or, once
// every range is done, switching to kSendEnd when the port has drained and no frame is left.
bool cmcCloneDrv::SendData(int& next) {
    bool progress = false;
    for (int pass = 0; pass < kSendPassesPerStep; ++pass) {
        bool lastPass = false;
        if (rangeIndex_ >= rangeCount_) {
            if (comm_->Pending() == 0 && frameBuffer_.Length() == 0)
                next = kSendEnd;
            lastPass = true;
        } else if (address_ > ranges_[rangeIndex_].last) {
            ++rangeIndex_;
            if (rangeIndex_ < rangeCount_)
                address_ = ranges_[rangeIndex_].first;
        } else {
            BuildDataFrame();
        }
        // Frames go to the port only while it holds no more than four times
        // their size, so that the transmit queue stays short.
        const int length = frameBuffer_.Length();
        // Example: a 40-byte frame is sent only while at most 160 bytes are pending; otherwise it
        // stays in frameBuffer_ for the next step.
        if (next != kSendData || length == 0 || comm_->Pending() > 4 * length)
            break;
        Send(frameBuffer_.Data(), length);
        byteCount_ += length;
        frameBuffer_.Clear();
        progress = true;
        if (lastPass)
            break;
    }
    return progress;
}

void cmcCloneDrv::BuildDataFrame() {
    const int last = ranges_[rangeIndex_].last;
    // Frames stop at block boundaries and range ends: with block size 32, address 40 and last 100,
    // n is min(24, 61) = 24, so the next frame starts at 64.
    const int n = std::min(blockSize_ - address_ % blockSize_, last - address_ + 1);
    std::uint8_t data[CloneFrame::kMaxBlock];
    result_->image.ReadBlock(address_, data, n);
    // Only the first data frame of the exchange uses firstDataPreamble_.
    const int preamble = frameCount_ == 0 ? firstDataPreamble_ : dataPreamble_;
    AppendCloneDataFrame(frameBuffer_, preamble, address_, data, n);
    ++frameCount_;
    address_ += n;
    dataCount_ += n;
}

bool cmcCloneDrv::EndExchange(int& next) {
    // Ending waits until the port has sent everything; a step timeout here goes straight to
    // kFinish.
    if (comm_->Pending() > 0)
        return false;
    next = kFinish;
    if (!speedSearch_)
        return true;
    // Example: starting at type 2 the search tries 3, 4, 0 and 1, and stops when it comes back to
    // 2.
    speedIndex_ = (speedIndex_ + 1) % kTransmissionTypeCount;
    if (speedIndex_ == speedStart_) {
        speedSearch_ = false;
        return true;
    }
    const TransmissionType type = TransmissionTypeOf(speedIndex_);
    settings_ = type.settings;
    echo_ = type.echo;
    // Bytes of the failed attempt (an echo that never came back, a
    // differing byte) would otherwise spoil the next one.
    rxBuffer_.Clear();
    frameBuffer_.Clear();
    echoBuffer_.Clear();
    next = kOpen;
    return true;
}

void cmcCloneDrv::Finish() {
    comm_->Close();
    state_ = kIdle;
    // Result and callback are moved out so the driver is idle and empty before the callback runs.
    const std::unique_ptr<dst_CDrv_Result> result = std::move(result_);
    const Callback callback = std::exchange(callback_, nullptr);
    rxBuffer_.Clear();
    frameBuffer_.Clear();
    echoBuffer_.Clear();
    // Nothing of the driver is touched after the callback: it may start the
    // next exchange or delete the driver.
    if (callback)
        callback(*result);
}

bool cmcCloneDrv::OpenPort(std::string_view settings) {
    return portPath_.empty() ? comm_->Open(port_, settings) : comm_->OpenPath(portPath_, settings);
}

void cmcCloneDrv::FlushInput() {
    // Spins for kFlushWaitMs so bytes still on their way can arrive, then discards them one at a
    // time, up to kFlushLimit.
    cmcTick wait;
    wait.Start(kFlushWaitMs);
    while (wait.Remaining() > 0) {
    }
    std::uint8_t byte = 0;
    for (int i = 0; i < kFlushLimit && comm_->Read(&byte, 1) > 0; ++i) {
    }
}

int cmcCloneDrv::ReadPort() {
    const int n = comm_->Read(readBlock_, static_cast<int>(sizeof readBlock_));
    if (n > 0)
        rxBuffer_.Append(readBlock_, n);
    // A failed read counts as 0 bytes.
    return std::max(n, 0);
}

// Received bytes are compared in order with the bytes sent; the first difference sets kEchoError
// and leaves both buffers as they are.
bool cmcCloneDrv::MatchEcho() {
    ReadPort();
    bool progress = false;
    while (rxBuffer_.Length() > 0 && echoBuffer_.Length() > 0) {
        if (rxBuffer_.At(0) != echoBuffer_.At(0)) {
            SetCode(CloneCode::kEchoError);
            break;
        }
        rxBuffer_.TakeFront();
        echoBuffer_.TakeFront();
        progress = true;
    }
    if (echoBuffer_.Length() == 0)
        echoBuffer_.Clear();
    return progress;
}

// Only the last complete frame in the input is kept, so a later answer replaces an earlier one.
bool cmcCloneDrv::TakeLastFrame(cmcBuff& last) {
    byteCount_ += ReadPort();
    bool found = false;
    for (int b = rxBuffer_.TakeFront(); b >= 0; b = rxBuffer_.TakeFront()) {
        if (b == CloneFrame::kPreamble) {
            frameBuffer_.Clear();
            frameBuffer_.AppendByte(CloneFrame::kPreamble);
        } else if (frameBuffer_.Length() == 0) {
            continue;
        } else if (b == CloneFrame::kEnd) {
            last.AssignBuffer(frameBuffer_);
            frameBuffer_.Clear();
            found = true;
        } else if (frameBuffer_.Length() > kLastFrameLimit) {
            // A single 00 byte fails every check of an answer.
            const std::uint8_t garbage = 0;
            frameBuffer_.Clear();
            last.Assign(&garbage, 1);
            return true;
        } else {
            frameBuffer_.AppendByte(static_cast<std::uint8_t>(b));
        }
    }
    return found;
}

void cmcCloneDrv::Send(const std::uint8_t* bytes, int n) {
    comm_->Write(bytes, n);
    // Every byte sent is also expected back as echo; Step throws the echo buffer away when echo is
    // off.
    echoBuffer_.Append(bytes, n);
}

void cmcCloneDrv::SendRequest(std::uint8_t command) {
    const std::vector<std::uint8_t> request =
        CloneRequestFrame(requestPreamble_, command, paramA_, paramB_);
    Send(request.data(), static_cast<int>(request.size()));
    // A partial frame left from before the request must not join the answer.
    frameBuffer_.Clear();
}

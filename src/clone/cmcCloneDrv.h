// The clone protocol driver: carries out one exchange with the radio (a
// model-information query, a read of its memory or a write into it) as a
// state machine stepped every 10 ms by a task, so that no call waits for the
// radio. An exchange may be preceded by a script of raw frames sent at other
// line settings (the speed switch). The outcome goes to a callback as one
// result record.
#pragma once

#include "base/cmcTask.h"
#include "base/cmcTick.h"
#include "clone/cmcBuff.h"
#include "clone/cmcComm.h"
#include "clone/dst_CDrv_Result.h"
#include "radio/image/AddressRange.h"
#include "radio/image/cmcEeprom.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class cmcCloneDrv {
public:
    // Called once when an exchange ends, after the port was closed; the
    // record lives until the callback returns. The callback may start the
    // next exchange, and it may change the record's code.
    using Callback = std::function<void(dst_CDrv_Result& result)>;

    // Where a query's speed search starts (the stored transmission type)
    // and where the type that answered is kept.
    struct TransTypeStore {
        std::function<int()> load;
        std::function<void(int type)> save;
    };

    // The system's serial port and the "TransType" of the process-wide
    // settings.
    cmcCloneDrv();
    cmcCloneDrv(std::unique_ptr<cmcComm> comm, TransTypeStore transType);
    // Stops the task and closes the port. The driver may be deleted from
    // its own callback.
    ~cmcCloneDrv();
    cmcCloneDrv(const cmcCloneDrv&) = delete;
    cmcCloneDrv& operator=(const cmcCloneDrv&) = delete;

    // The a and b fields of the E0, E2 and E3 requests.
    void SetParams(int a, int b);
    // Size of the memory image: the bound for received addresses and the
    // size of a read's image.
    void SetImageSize(int n);
    // The port number and the line settings of the exchange proper.
    void SetPort(int port, std::string_view settings);
    // A device path instead of a port number (a pseudo-terminal, or a path
    // given on the command line). An empty path returns to the number.
    void SetPortPath(const std::string& path, std::string_view settings);
    // Extra 0xFE bytes before each request (E0, E2, E3).
    void SetRequestPreamble(int n);
    // Extra 0xFE bytes before each data frame sent.
    void SetDataPreamble(int n);
    // Runs before the exchange: "(line settings)" reopens the port with
    // those settings, any other text is hexadecimal bytes to send.
    void SetScript(std::string_view text);
    // The end-of-data frames carry the number of data frames.
    void SetCountFrames(bool on);
    // The line returns every byte sent (single-wire cable).
    void SetEcho(bool on);
    // Largest data block of a frame sent (1 to 255); values <= 0 are ignored.
    void SetBlockSize(int n);
    // Time-out of the wait for the radio's write result; values <= 0 are
    // ignored.
    void SetFinalTimeout(int ms);
    // Pause after the script, used once by the next exchange.
    void SetScriptDelay(int ms);

    int ParamA() const { return paramA_; }
    int ParamB() const { return paramB_; }
    int ImageSize() const { return imageSize_; }

    // Each refuses with false, changing nothing, while an exchange runs.
    // A query tries the other transmission types when the stored one fails.
    bool StartQuery(Callback callback);
    // The received image must cover exactly the ranges.
    bool StartRead(const AddressRangeList& ranges, Callback callback);
    // The image is copied at once.
    bool StartWrite(const cmcEeprom& image, const AddressRangeList& ranges, Callback callback);
    bool Busy() const { return state_ != kIdle; }

    // Progress of the running exchange: data bytes sent or accepted, data
    // frames sent or accepted, and bytes read while waiting plus bytes of
    // data frames sent.
    int DataCount() const { return dataCount_; }
    int FrameCount() const { return frameCount_; }
    int ByteCount() const { return byteCount_; }
    // Why the last opening of the port failed, for the error message.
    SerialOpenResult LastOpenResult() const { return comm_->LastOpenResult(); }
    const std::string& DevicePath() const { return comm_->DevicePath(); }

    static constexpr int kStepPeriodMs = 10;
    static constexpr int kStepTimeoutMs = 1000;
    static constexpr int kScriptTimeoutMs = 1000;
    static constexpr int kFlushWaitMs = 100;

private:
    // States of the machine.
    enum : int {
        kIdle = 0,
        kStart = 2,
        kScript = 3,
        kScriptDelay = 4,
        kOpen = 5,
        kSendQuery = 6,
        kAwaitInfo = 7,
        kSendRead = 8,
        kReceiveData = 9,
        kSendWrite = 10,
        kSendData = 11,
        kSendEnd = 12,
        kAwaitWriteResult = 13,
        kEnding = 14,
        kFinish = 15,
    };

    bool Start(int operation, Callback callback);
    void Tick();
    void Step();
    // The state's action; returns whether it made progress and sets next.
    bool RunState(int& next);
    bool RunScript(int& next);
    bool ReceiveData(int& next);
    bool SendData(int& next);
    void BuildDataFrame();
    bool EndExchange(int& next);
    void Finish();

    bool OpenPort(std::string_view settings);
    void FlushInput();
    int ReadPort();
    bool MatchEcho();
    bool TakeLastFrame(cmcBuff& last);
    void Send(const std::uint8_t* bytes, int n);
    void SendRequest(std::uint8_t command);
    void SetCode(int code) { result_->code = code; }

    std::unique_ptr<cmcComm> comm_;
    TransTypeStore transType_;

    int paramA_ = 0;
    int paramB_ = 0;
    int imageSize_ = 1;
    int port_ = 1;
    std::string portPath_;
    std::string settings_ = "9600,n,8,1";
    int requestPreamble_ = 0;
    int dataPreamble_ = 0;
    int firstDataPreamble_ = 0;
    int operation_ = 0;
    bool countFrames_ = true;
    bool echo_ = false;
    bool speedSearch_ = false;
    int speedIndex_ = 0;
    int speedStart_ = 0;

    cmcBuff rxBuffer_;
    cmcBuff frameBuffer_;
    cmcBuff echoBuffer_;
    std::uint8_t readBlock_[256] = {};
    std::string script_;
    int byteCount_ = 0;
    int frameCount_ = 0;
    int dataCount_ = 0;
    int blockSize_ = 16;
    AddressRangeList ranges_;
    int rangeCount_ = 0;
    int rangeIndex_ = 0;
    int address_ = 0;
    std::unique_ptr<dst_CDrv_Result> result_;
    Callback callback_;
    int state_ = kIdle;
    cmcTick stepTimer_;
    cmcTick delayTimer_;
    int finalTimeout_ = 2000;
    int scriptDelay_ = 0;
    // Expires with the driver, so that a tick finds out whether the
    // callback deleted it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    cmcTaskPtr task_;
};

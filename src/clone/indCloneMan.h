// The clone manager: turns the protocol driver into the three clone commands
// (ask the radio who it is, read it, write it). It configures the driver
// from the settings before every exchange, lets the checks judge what came
// back, shows the message of a failed exchange, draws the progress of reads
// and writes, and announces the start and end through events.
#pragma once

#include "clone/CloneMessages.h"
#include "clone/cmcCloneDrv.h"

#include <functional>
#include <memory>
#include <string>

class CloneProgressView;
class CloneSettings;
class cmcEvMan;
class cmcGTex;

class indCloneMan {
public:
    // A check judges the result of an exchange and may change its code; the
    // completion is called once when the exchange has ended.
    using Check = std::function<void(dst_CDrv_Result& result)>;
    using Done = std::function<void(dst_CDrv_Result& result)>;

    static constexpr int kRequestPreamble = 12;
    static constexpr int kScriptDelayMs = 200;
    static constexpr int kBlockSize = 32;
    static constexpr int kFinalTimeoutMs = 10000;
    static constexpr int kProgressPeriodMs = 30;

    // events may be null (no events are posted).
    indCloneMan(std::unique_ptr<cmcCloneDrv> driver, CloneSettings& settings, cmcGTex& texts,
                cmcEvMan* events);
    // Stops the progress task, closes the progress view and deletes the
    // driver, which closes the port.
    ~indCloneMan();
    indCloneMan(const indCloneMan&) = delete;
    indCloneMan& operator=(const indCloneMan&) = delete;

    // Passed to the driver.
    void SetParams(int a, int b);
    void SetImageSize(int n);

    // The answer check judges every query, the image check every read.
    void SetAnswerCheck(Check check) { answerCheck_ = std::move(check); }
    void SetImageCheck(Check check) { imageCheck_ = std::move(check); }
    // Where reads and writes show their progress; may be null.
    void SetProgressView(CloneProgressView* view) { progressView_ = view; }
    // A device path that replaces the port number of the settings; empty:
    // use the number.
    void SetPortPath(std::string path) { portPath_ = std::move(path); }

    // Each returns false, doing nothing, while an exchange runs.
    bool Query(Done onDone);
    bool Read(const AddressRangeList& ranges, Done onDone);
    // The image is copied at once.
    bool Write(const cmcEeprom& image, const AddressRangeList& ranges, Done onDone);
    bool Busy() const { return driver_->Busy(); }

    // The running (or last) exchange: 1 query, 2 read, 3 write.
    int Operation() const { return operation_; }
    // Data bytes the running read or write moves, and the progress figure.
    int ExpectedBytes() const { return expectedBytes_; }
    int ProgressFilled() const;
    // Data bytes and data frames the last exchange moved.
    int DataCount() const { return driver_->DataCount(); }
    int FrameCount() const { return driver_->FrameCount(); }

    // The message of a result code, as it would be shown now.
    std::string ErrorText(int code) const;
    // The message shown for the last exchange; empty after a success.
    const std::string& LastMessage() const { return lastMessage_; }

    // The speed-switch script of a read or write: reopen the port at the
    // base line settings, 20 x 0xFE and the speed selection frame.
    static std::string SpeedScript(std::string_view baseSettings, int a, int b, bool high);

private:
    bool Start(int operation, Done onDone);
    void Configure(int operation);
    void OpenProgress();
    void CloseProgress();
    void PaintProgress();
    void Finished(dst_CDrv_Result& result);
    void Post(int id, int a = 0);

    std::unique_ptr<cmcCloneDrv> driver_;
    CloneSettings& settings_;
    cmcGTex& texts_;
    cmcEvMan* events_;
    CloneProgressView* progressView_ = nullptr;
    bool progressOpen_ = false;
    std::string portPath_;
    Check answerCheck_;
    Check imageCheck_;
    Done onDone_;
    int expectedBytes_ = 0;
    int operation_ = 0;
    std::string lastMessage_;
    cmcTaskPtr task_;
};

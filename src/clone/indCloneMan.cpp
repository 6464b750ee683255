/*
 * Runs the three clone commands on one protocol driver. Each command configures the driver from
 * the settings and starts it with Finished as its callback; reads and writes also open a progress
 * view that a 30 ms task repaints from the driver's data count. Finished lets the answer or image
 * check adjust the code, shows the message, closes the progress view, posts the done event and
 * hands the result to the completion.
 */
#include "clone/indCloneMan.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "clone/CloneProgressView.h"
#include "clone/CloneRanges.h"
#include "clone/CloneSettings.h"
#include "clone/TransmissionType.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include <cstdio>

namespace {

constexpr char kHighSpeedSettings[] = "38400,N,8,1";
constexpr char kNormalSpeedSettings[] = "9600,N,8,1";

} // namespace

indCloneMan::indCloneMan(std::unique_ptr<cmcCloneDrv> driver, CloneSettings& settings,
                         cmcGTex& texts, cmcEvMan* events)
    : driver_(std::move(driver)), settings_(settings), texts_(texts), events_(events),
      task_(cmcTask::Create()) {
    task_->SetCallback([this](cmcTask&) { PaintProgress(); });
}

indCloneMan::~indCloneMan() {
    // The task goes first so that no repaint reaches a deleted driver; the progress view is closed
    // last.
    task_.reset();
    driver_.reset();
    CloseProgress();
}

void indCloneMan::SetParams(int a, int b) {
    driver_->SetParams(a, b);
}

void indCloneMan::SetImageSize(int n) {
    driver_->SetImageSize(n);
}

std::string indCloneMan::SpeedScript(std::string_view baseSettings, int a, int b, bool high) {
    // %.*s is used because a string_view need not end in a zero byte; a and b are cut to 16 bits
    // and printed as four hex digits each, so a = 0x1234 and b = 0x5678 give "E8 12345678 0000",
    // then "02 01" when high, else "02 00".
    char text[160];
    std::snprintf(text, sizeof text,
                  "(%.*s)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 %04X%04X 0000 %s FD",
                  static_cast<int>(baseSettings.size()), baseSettings.data(), a & 0xFFFF,
                  b & 0xFFFF, high ? "02 01" : "02 00");
    return text;
}

void indCloneMan::Configure(int operation) {
    const TransmissionType type = TransmissionTypeOf(settings_.TransType());
    std::string_view lineSettings = type.settings;
    // A query runs without a script at the stored type's own line settings and sets no preambles,
    // so it keeps those the last read or write set.
    if (operation == CloneOperation::kQuery) {
        driver_->SetScript("");
    } else {
        const bool high = settings_.ComSpeedHigh() == 1;
        driver_->SetScript(SpeedScript(type.settings, driver_->ParamA(), driver_->ParamB(), high));
        driver_->SetRequestPreamble(kRequestPreamble);
        driver_->SetDataPreamble(0);
        // The script reopens the port at the type's settings; the exchange itself then runs at
        // 38400 or 9600 according to ComSpeedHigh.
        lineSettings = high ? kHighSpeedSettings : kNormalSpeedSettings;
    }
    // A path given to the manager wins over the settings' path; with neither, the settings' port
    // number is used.
    const std::string path = portPath_.empty() ? settings_.PortPath() : portPath_;
    if (path.empty())
        driver_->SetPort(settings_.ComPort(), lineSettings);
    else
        driver_->SetPortPath(path, lineSettings);
    driver_->SetScriptDelay(kScriptDelayMs);
    driver_->SetEcho(type.echo);
    driver_->SetCountFrames(true);
    driver_->SetBlockSize(kBlockSize);
    driver_->SetFinalTimeout(kFinalTimeoutMs);
}

bool indCloneMan::Start(int operation, Done onDone) {
    if (Busy())
        return false;
    operation_ = operation;
    onDone_ = std::move(onDone);
    lastMessage_.clear();
    Configure(operation);
    return true;
}

bool indCloneMan::Query(Done onDone) {
    // Busy is checked before the busy event, so the event is posted only for a query that starts
    // and Start's answer need not be read.
    if (Busy())
        return false;
    Post(EventId::kCloneBusy);
    Start(CloneOperation::kQuery, std::move(onDone));
    expectedBytes_ = 0;
    driver_->StartQuery([this](dst_CDrv_Result& result) { Finished(result); });
    return true;
}

bool indCloneMan::Read(const AddressRangeList& ranges, Done onDone) {
    if (!Start(CloneOperation::kRead, std::move(onDone)))
        return false;
    expectedBytes_ = CloneRanges::ByteCount(ranges);
    driver_->StartRead(ranges, [this](dst_CDrv_Result& result) { Finished(result); });
    OpenProgress();
    return true;
}

bool indCloneMan::Write(const cmcEeprom& image, const AddressRangeList& ranges, Done onDone) {
    if (!Start(CloneOperation::kWrite, std::move(onDone)))
        return false;
    expectedBytes_ = CloneRanges::ByteCount(ranges);
    driver_->StartWrite(image, ranges, [this](dst_CDrv_Result& result) { Finished(result); });
    OpenProgress();
    return true;
}

int indCloneMan::ProgressFilled() const {
    return CloneProgress::Filled(driver_->DataCount(), expectedBytes_);
}

void indCloneMan::OpenProgress() {
    progressOpen_ = true;
    if (progressView_) {
        progressView_->Open();
        progressView_->Paint(0, 0, expectedBytes_);
    }
    task_->SetPeriod(kProgressPeriodMs);
}

void indCloneMan::PaintProgress() {
    if (progressOpen_ && progressView_)
        progressView_->Paint(ProgressFilled(), driver_->DataCount(), expectedBytes_);
    // Once the driver is idle the repaint task stops itself.
    if (!driver_->Busy())
        task_->SetPeriod(-1);
}

void indCloneMan::CloseProgress() {
    if (!progressOpen_)
        return;
    progressOpen_ = false;
    if (progressView_)
        progressView_->Close();
}

std::string indCloneMan::ErrorText(int code) const {
    ClonePortInfo port;
    port.port = settings_.ComPort();
    // The same choice of path as Configure, so the message names the port that was tried.
    port.path = portPath_.empty() ? settings_.PortPath() : portPath_;
    port.openStatus = driver_->LastOpenResult().status;
    port.device = driver_->DevicePath();
    return CloneErrorText(texts_, code, port);
}

void indCloneMan::Finished(dst_CDrv_Result& result) {
    // A query without an answer check and a read without an image check count as failed; a write
    // keeps the driver's code.
    if (operation_ == CloneOperation::kQuery) {
        if (answerCheck_)
            answerCheck_(result);
        else
            result.code = CloneCode::kIllegalInformation;
    } else if (operation_ == CloneOperation::kRead) {
        if (imageCheck_)
            imageCheck_(result);
        else
            result.code = CloneCode::kNotEnoughData;
    }
    lastMessage_ = ErrorText(result.code);
    if (!lastMessage_.empty())
        AppMessageBox(lastMessage_, texts_.GetText("GI_Sys_AppTitle"),
                      MsgStyle::kOk | MsgStyle::kIconError);
    if (progressOpen_) {
        // The bar ends as the exchange left it.
        PaintProgress();
        Post(EventId::kActivateMain);
        CloseProgress();
    }
    task_->SetPeriod(-1);
    Post(EventId::kCloneDone, result.code == CloneCode::kOk ? 1 : 0);
    if (onDone_) {
        // The completion is moved out and cleared before the call, so one that starts the next
        // exchange keeps its new completion.
        Done done = std::move(onDone_);
        onDone_ = nullptr;
        done(result);
    }
}

void indCloneMan::Post(int id, int a) {
    if (events_)
        events_->Post(id, a, 0);
}

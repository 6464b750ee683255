/*
 * Wraps one serial device for the clone driver: opening by number or by path records why an open
 * failed, Read returns only bytes already waiting, and Write queues bytes in outQueue_ for the
 * pump task to hand to the device. Write and PumpStep share outQueue_ and writeFailed_. Close
 * stops the pump and drops any bytes still queued.
 */
#include "clone/cmcComm.h"

#include "base/ProcessObjects.h"
#include "clone/LineSettingsText.h"
#include "clone/PortMap.h"
#include "clone/PosixSerialDevice.h"

#include <algorithm>
#include <cerrno>
#include <utility>

cmcComm::cmcComm()
    : cmcComm(std::make_unique<PosixSerialDevice>(),
              [](int port) { return PortMap(Environ()).PortPath(port); }) {}

cmcComm::cmcComm(std::unique_ptr<SerialDevice> device, PortResolver resolver)
    : device_(std::move(device)), resolver_(std::move(resolver)), pump_(cmcTask::Create()) {
    // The pump task runs PumpStep each time Write or PumpStep gives it a period.
    pump_->SetCallback([this](cmcTask&) { PumpStep(); });
}

cmcComm::~cmcComm() {
    Close();
}

bool cmcComm::Open(int port, std::string_view settings) {
    if (IsOpen())
        return false;
    // The number is kept even when it has no device path, so Port still tells which port failed.
    port_ = port;
    const std::string path = resolver_(port);
    if (path.empty()) {
        devicePath_.clear();
        writeFailed_ = 0;
        lastOpen_ = {SerialOpenStatus::kFailed, ENOENT};
        return false;
    }
    return OpenDevice(path, settings);
}

bool cmcComm::OpenPath(const std::string& path, std::string_view settings) {
    if (IsOpen())
        return false;
    port_ = 0;
    return OpenDevice(path, settings);
}

bool cmcComm::OpenDevice(const std::string& path, std::string_view settings) {
    writeFailed_ = 0;
    devicePath_ = path;
    lastOpen_ = device_->Open(path, ParseLineSettings(settings));
    return lastOpen_.Ok();
}

void cmcComm::Close() {
    if (device_->IsOpen())
        device_->Close();
    pump_->SetPeriod(-1);
    outQueue_.Clear();
    writeFailed_ = 0;
}

bool cmcComm::IsOpen() const {
    return device_->IsOpen();
}

void cmcComm::Write(const void* bytes, int count) {
    if (!IsOpen())
        return;
    // The pump is restarted at period 0 and also stepped at once, so the first chunk goes out in
    // this call when the system's transmit queue is empty.
    pump_->SetPeriod(-1);
    outQueue_.Append(bytes, count);
    pump_->SetPeriod(0);
    PumpStep();
}

void cmcComm::PumpStep() {
    if (!IsOpen()) {
        pump_->SetPeriod(-1);
        return;
    }
    // Example: 2500 queued bytes go out as 1024, 1024 and 452, each step at least 10 ms after the
    // last and only once the system's transmit queue has drained.
    const int chunk = std::min(outQueue_.Length(), kOutQueueSize);
    if (OutQueue() != 0) {
        pump_->SetPeriod(kPumpPeriodMs);
        return;
    }
    const int written = chunk > 0 ? device_->Write(outQueue_.Data(), chunk) : 0;
    if (written < chunk) {
        // The queue keeps its bytes; the driver ends the exchange on the flag.
        writeFailed_ = 1;
        pump_->SetPeriod(-1);
    } else if (chunk < outQueue_.Length()) {
        // Drops the chunk just written from the front of the queue.
        outQueue_.Assign(outQueue_.Data() + chunk, outQueue_.Length() - chunk);
        pump_->SetPeriod(kPumpPeriodMs);
    } else {
        outQueue_.Clear();
        pump_->SetPeriod(-1);
    }
}

int cmcComm::Read(void* buffer, int max) {
    if (!IsOpen())
        return 0;
    // A negative max counts as 0, and the request is cut to the bytes already received, so the
    // device read is not asked for more than has arrived.
    const int n =
        static_cast<int>(std::min<unsigned>(InQueue(), static_cast<unsigned>(std::max(max, 0))));
    if (n <= 0)
        return 0;
    return device_->Read(static_cast<std::uint8_t*>(buffer), n);
}

unsigned cmcComm::InQueue() {
    return IsOpen() ? device_->InQueue() : 0;
}

unsigned cmcComm::OutQueue() {
    return IsOpen() ? device_->OutQueue() : 0;
}

int cmcComm::Pending() {
    return static_cast<int>(OutQueue()) + outQueue_.Length();
}

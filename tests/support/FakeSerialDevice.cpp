/*
 * Implements the in-memory serial port. Open and Close switch the open state and count the calls.
 * Write records every call and the bytes it accepted, adds them to the transmit count while output
 * is held, and passes them to the responder. Read takes bytes from the input that QueueInput or
 * the responder filled. While the port is closed, reads, writes and both queue sizes report zero.
 */
#include "FakeSerialDevice.h"

#include <algorithm>

SerialOpenResult FakeSerialDevice::Open(const std::string& path, const LineSettings& settings) {
    // A second open without Close reports busy and keeps the first open's path and settings.
    if (open_)
        return {SerialOpenStatus::kBusy, 0};
    if (!openResult_.Ok())
        return openResult_;
    open_ = true;
    ++openCount_;
    path_ = path;
    settings_ = settings;
    input_.clear();
    outQueue_ = 0;
    return openResult_;
}

void FakeSerialDevice::Close() {
    if (!open_)
        return;
    open_ = false;
    ++closeCount_;
    outQueue_ = 0;
}

int FakeSerialDevice::Read(std::uint8_t* buffer, int max) {
    if (!open_ || max <= 0)
        return 0;
    const int n = std::min(max, static_cast<int>(input_.size()));
    std::copy_n(input_.begin(), n, buffer);
    input_.erase(input_.begin(), input_.begin() + n);
    return n;
}

int FakeSerialDevice::Write(const std::uint8_t* bytes, int count) {
    if (!open_ || count <= 0)
        return 0;
    writeCalls_.push_back(count);
    // Example: with a limit of 4, a write of 10 bytes accepts 4, and the caller sees a short
    // write.
    const int accepted = writeLimit_ < 0 ? count : std::min(count, writeLimit_);
    const std::vector<std::uint8_t> taken(bytes, bytes + accepted);
    written_.insert(written_.end(), taken.begin(), taken.end());
    if (holdOutput_)
        outQueue_ += static_cast<unsigned>(accepted);
    // The responder runs after the bytes are recorded and sees only the accepted part, so replies
    // it queues are there for the next Read.
    if (responder_)
        responder_(*this, taken);
    return accepted;
}

unsigned FakeSerialDevice::InQueue() {
    return open_ ? static_cast<unsigned>(input_.size()) : 0;
}

unsigned FakeSerialDevice::OutQueue() {
    return open_ ? outQueue_ : 0;
}

void FakeSerialDevice::QueueInput(const std::vector<std::uint8_t>& bytes) {
    if (open_)
        input_.insert(input_.end(), bytes.begin(), bytes.end());
}

// Test serial device in memory: records what is written, holds the bytes
// the test (or a scripted responder) queues as input, and can hold written
// bytes in a transmit queue, refuse to open, or accept fewer bytes than asked.
#pragma once

#include "clone/SerialDevice.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class FakeSerialDevice : public SerialDevice {
public:
    // Called with the bytes of each accepted write, after they were taken;
    // it may queue replies with QueueInput.
    using Responder =
        std::function<void(FakeSerialDevice& device, const std::vector<std::uint8_t>& written)>;

    // Opening clears the input and the transmit queue, like a real port.
    SerialOpenResult Open(const std::string& path, const LineSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    int Read(std::uint8_t* buffer, int max) override;
    int Write(const std::uint8_t* bytes, int count) override;
    unsigned InQueue() override;
    unsigned OutQueue() override;

    // Script: the result of the next opens (kOpened by default).
    void SetOpenResult(SerialOpenResult result) { openResult_ = result; }
    // Each write accepts at most this many bytes; negative (default): all.
    void SetWriteLimit(int bytes) { writeLimit_ = bytes; }
    // While held, accepted bytes stay in the transmit queue until
    // DrainOutput; otherwise (default) they leave at once.
    void SetHoldOutput(bool hold) { holdOutput_ = hold; }
    void DrainOutput() { outQueue_ = 0; }
    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    // Bytes arriving from the line; ignored while closed.
    void QueueInput(const std::vector<std::uint8_t>& bytes);

    // What the port saw.
    const std::vector<std::uint8_t>& Written() const { return written_; }
    // The size of every write call, accepted or not.
    const std::vector<int>& WriteCalls() const { return writeCalls_; }
    const std::string& Path() const { return path_; }
    const LineSettings& Settings() const { return settings_; }
    int OpenCount() const { return openCount_; }
    int CloseCount() const { return closeCount_; }

private:
    SerialOpenResult openResult_{SerialOpenStatus::kOpened, 0};
    int writeLimit_ = -1;
    bool holdOutput_ = false;
    Responder responder_;

    bool open_ = false;
    std::deque<std::uint8_t> input_;
    unsigned outQueue_ = 0;
    std::vector<std::uint8_t> written_;
    std::vector<int> writeCalls_;
    std::string path_;
    LineSettings settings_;
    int openCount_ = 0;
    int closeCount_ = 0;
};

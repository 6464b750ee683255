// The simulated transceiver's side of the clone line as a byte-stream state
// machine: bytes from the program go in, the radio's answers (and, on a
// single-wire cable, the echo of every byte) come out. It answers the
// information request, sends its memory on a read, takes a write, notes a
// speed selection, and commits the faults it is told to.
#pragma once

#include "radio/image/cmcEeprom.h"
#include "sim/SimFaults.h"
#include "sim/SimFrameReader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SimRadioConfig {
    int destination = 0;      // 0 to 15, reported in the information block
    std::uint8_t options = 0; // option bits of the information block
    bool echo = false;        // single-wire cable: every received byte comes back
    SimFaultSet faults;
};

struct SimCounters {
    int queries = 0;         // information answers sent
    int reads = 0;           // reads sent through to their end frame
    int writes = 0;          // writes stored
    int refusedWrites = 0;   // writes refused (E6 with a non-zero result)
    int speedSelections = 0; // speed selections taken
};

class SimRadio {
public:
    static constexpr std::uint16_t kModel = 0x3251;
    static constexpr std::uint16_t kVariant = 0x0003;
    // The memory the radio reads out and lets the program write.
    static constexpr std::int32_t kCloneFirst = 0x0000;
    static constexpr std::int32_t kCloneLast = 0x189F;
    static constexpr std::int32_t kBlockSize = 32;
    static constexpr std::int32_t kMissingBlockAddress = 0x0C80;
    static constexpr std::int32_t kExtraBlockAddress = 0x18A0;
    static constexpr int kExtraPreamble = 30;

    // The radio keeps a copy of the image in a memory of the document's size.
    SimRadio(const cmcEeprom& image, const SimRadioConfig& config);

    // Takes bytes the program sent, in order.
    void Receive(std::span<const std::uint8_t> bytes);
    // Moves out the bytes the radio has to send.
    std::vector<std::uint8_t> TakeOutput();
    bool HasOutput() const { return !output_.empty(); }

    const cmcEeprom& Image() const { return image_; }
    const SimRadioConfig& Config() const { return config_; }
    const SimCounters& Counters() const { return counters_; }
    // The speed byte of the last speed selection (1 high, 0 normal).
    std::optional<int> SelectedSpeed() const { return selectedSpeed_; }

    // Receives a one-line description of every request handled.
    void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

private:
    void HandleFrame(const std::vector<std::uint8_t>& frame);
    bool AddressedToMe(std::span<const std::uint8_t> payload) const;
    void AnswerQuery();
    void SendMemory();
    void StartWrite();
    void TakeWriteData(std::span<const std::uint8_t> payload);
    void FinishWrite(std::span<const std::uint8_t> payload);
    void TakeSpeed(std::span<const std::uint8_t> payload);
    void Answer(std::uint8_t command, std::span<const std::uint8_t> payload);
    void Log(const std::string& text) const;

    cmcEeprom image_;
    SimRadioConfig config_;
    SimCounters counters_;
    std::optional<int> selectedSpeed_;
    SimFrameReader reader_;
    std::vector<std::uint8_t> output_;

    // A write in progress: the memory as it will be once the end frame
    // confirms it, the data frames taken and whether all were sound.
    bool writing_ = false;
    cmcEeprom pending_;
    int writeFrames_ = 0;
    bool writeSound_ = true;

    std::function<void(const std::string&)> log_;
};

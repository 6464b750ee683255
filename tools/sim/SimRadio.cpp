/*
 * Plays the radio's side of the clone protocol. Receive cuts incoming bytes into frames, and
 * HandleFrame dispatches each request: answer an information query, send the clone area as data
 * frames, open a write, or note a speed selection. Answers collect in output_, which the host
 * drains with TakeOutput. For a write, StartWrite copies image_ into pending_, each data frame
 * updates pending_, and FinishWrite commits pending_ only if every frame decoded inside the clone
 * area and the end frame checks out. The configured faults alter these answers along the way.
 */
#include "sim/SimRadio.h"

#include "sim/SimInfoBlock.h"
#include "sim/SimWire.h"
#include "text/HexText.h"

#include <algorithm>
#include <array>

namespace {

// Bytes a noisy line adds between frames; never a preamble byte.
constexpr std::array<std::uint8_t, 6> kJunk = {0x00, 0x55, 0xAA, 0xFD, 0x13, 0x7F};

// Big-endian word: bytes 0x12 0x34 at `at` give 0x1234. The caller must keep at+1 inside bytes.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// The frame count as a single byte in UpperHex text. The cast keeps only the low eight bits, so
// 300 frames would be written as 44.
std::string CountText(int frames) {
    const std::uint8_t count[] = {static_cast<std::uint8_t>(frames)};
    return UpperHex(count);
}

} // namespace

// The copy is never smaller than EepromMap::kImageSize; a larger given image keeps its full size.
SimRadio::SimRadio(const cmcEeprom& image, const SimRadioConfig& config) : config_(config) {
    image_.Resize(std::max(image.Size(), EepromMap::kImageSize));
    image_.WriteBlock(0, image.Data(), image.Size());
}

// Each byte is echoed before it is framed, so an echoed request comes before the answer it
// triggers in output_.
void SimRadio::Receive(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) {
        if (config_.echo)
            output_.push_back(byte);
        if (reader_.Push(byte))
            HandleFrame(reader_.Frame());
    }
}

std::vector<std::uint8_t> SimRadio::TakeOutput() {
    std::vector<std::uint8_t> out;
    out.swap(output_);
    return out;
}

void SimRadio::HandleFrame(const std::vector<std::uint8_t>& frame) {
    // Only frames addressed from the program to this radio with a command byte are handled; all
    // others are ignored without a log line.
    if (frame.size() < 3 || frame[0] != SimWire::kRadio || frame[1] != SimWire::kProgram)
        return;
    const std::uint8_t command = frame[2];
    const std::span<const std::uint8_t> payload(frame.data() + 3, frame.size() - 3);
    // Data and end frames skip the model check and the silence fault. They matter only while a
    // write is open and are dropped otherwise.
    if (command == SimWire::kData) {
        if (writing_)
            TakeWriteData(payload);
        return;
    }
    if (command == SimWire::kDataEnd) {
        if (writing_)
            FinishWrite(payload);
        return;
    }
    if (!AddressedToMe(payload)) {
        Log("request for another model ignored");
        return;
    }
    if (config_.faults.Has(SimFault::kSilence)) {
        Log("request left unanswered (silence)");
        return;
    }
    // Any other request addressed to this radio, even an unknown one, abandons a write in
    // progress.
    writing_ = false;
    switch (command) {
    case SimWire::kQuery:
        AnswerQuery();
        break;
    case SimWire::kRead:
        SendMemory();
        break;
    case SimWire::kWrite:
        StartWrite();
        break;
    case SimWire::kSpeed:
        TakeSpeed(payload);
        break;
    default:
        Log("unknown command ignored");
        break;
    }
}

bool SimRadio::AddressedToMe(std::span<const std::uint8_t> payload) const {
    return payload.size() >= 4 && Word(payload, 0) == kModel;
}

void SimRadio::AnswerQuery() {
    const SimFaultSet& faults = config_.faults;
    const std::uint16_t model = faults.Has(SimFault::kWrongModel) ? 0x3250 : kModel;
    const std::uint16_t variant = faults.Has(SimFault::kWrongVariant) ? 0x0004 : kVariant;
    // The next destination wraps around, so 15 becomes 0.
    const int destination = faults.Has(SimFault::kOtherDestination) ? (config_.destination + 1) % 16
                                                                    : config_.destination;
    std::vector<std::uint8_t> payload = {
        static_cast<std::uint8_t>(model >> 8), static_cast<std::uint8_t>(model & 0xFF),
        static_cast<std::uint8_t>(variant >> 8), static_cast<std::uint8_t>(variant & 0xFF)};
    std::vector<std::uint8_t> info = BuildInfoBlock(image_, destination, config_.options);
    // Dropping the last byte makes the 42-byte block 41 bytes long.
    if (faults.Has(SimFault::kShortInfo))
        info.pop_back();
    payload.insert(payload.end(), info.begin(), info.end());
    Answer(SimWire::kInfo, payload);
    ++counters_.queries;
    Log("E0 information request answered with E1");
}

void SimRadio::SendMemory() {
    const SimFaultSet& faults = config_.faults;
    std::vector<std::string> frames;
    // Steps through the clone area in kBlockSize strides. count cuts the last block at kCloneLast,
    // so an area that is not a whole number of blocks ends with a shorter frame.
    for (std::int32_t address = kCloneFirst; address <= kCloneLast; address += kBlockSize) {
        if (faults.Has(SimFault::kMissingBlock) && address == kMissingBlockAddress)
            continue;
        std::array<std::uint8_t, kBlockSize> data{};
        const std::int32_t count = std::min(kBlockSize, kCloneLast - address + 1);
        image_.ReadBlock(address, data.data(), count);
        // The checksum error goes on the third encoded frame. When a missing block is skipped
        // before it, the third frame is a different block.
        const std::uint8_t checksumError =
            faults.Has(SimFault::kBadChecksum) && frames.size() == 2 ? 1 : 0;
        frames.push_back(EncodeDataText(address, {data.data(), static_cast<std::size_t>(count)},
                                        faults.Has(SimFault::kLowerCase), checksumError));
    }
    if (faults.Has(SimFault::kExtraBlock)) {
        std::array<std::uint8_t, kBlockSize> filler;
        filler.fill(0xFF);
        frames.push_back(
            EncodeDataText(kExtraBlockAddress, filler, faults.Has(SimFault::kLowerCase)));
    }
    const bool half = faults.Has(SimFault::kHalfRead);
    // Half the frames, rounded down (for example 101 gives 50), and no end frame. The reads
    // counter is not raised, so the host does not count this as a finished transfer.
    const std::size_t sent = half ? frames.size() / 2 : frames.size();
    for (std::size_t i = 0; i < sent; ++i) {
        const std::string& text = frames[i];
        Answer(SimWire::kData, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    if (half) {
        Log("E2 read request: stopped after " + std::to_string(sent) + " data frames");
        return;
    }
    // The end frame's count covers the frames built, including an extra block and excluding a
    // missing one, plus one under the frame-count fault.
    const int counted =
        static_cast<int>(frames.size()) + (faults.Has(SimFault::kFrameCount) ? 1 : 0);
    const std::string end = std::string(SimWire::kMaker) + CountText(counted);
    Answer(SimWire::kDataEnd, {reinterpret_cast<const std::uint8_t*>(end.data()), end.size()});
    ++counters_.reads;
    Log("E2 read request answered with " + std::to_string(frames.size()) + " data frames and E5");
}

void SimRadio::StartWrite() {
    writing_ = true;
    // pending_ starts as a copy of the current memory, so any part the program does not send keeps
    // its old contents.
    pending_ = image_;
    writeFrames_ = 0;
    writeSound_ = true;
    Log("E3 write request taken");
}

void SimRadio::TakeWriteData(std::span<const std::uint8_t> payload) {
    ++writeFrames_;
    const std::optional<SimDataBlock> block = DecodeDataText(payload);
    // Both the first and the last byte of a block must lie within kCloneFirst..kCloneLast.
    const auto inside = [](const SimDataBlock& b) {
        return b.address >= kCloneFirst &&
               b.address + static_cast<std::int32_t>(b.data.size()) - 1 <= kCloneLast;
    };
    // A bad frame does not end the write. It still counts towards writeFrames_, and the write is
    // refused at its end frame.
    if (!block || !inside(*block)) {
        writeSound_ = false;
        return;
    }
    pending_.WriteBlock(block->address, block->data.data(),
                        static_cast<std::int32_t>(block->data.size()));
}

void SimRadio::FinishWrite(std::span<const std::uint8_t> payload) {
    writing_ = false;
    const std::string text(payload.begin(), payload.end());
    const bool makerOk = text.starts_with(SimWire::kMaker);
    // When the text is shorter than kMaker this is empty; makerOk is already false then. An empty
    // count is accepted; otherwise it must equal the text for every data frame received, bad ones
    // included.
    const std::string count = text.substr(std::min(text.size(), SimWire::kMaker.size()));
    const bool countOk = count.empty() || count == CountText(writeFrames_);
    const bool taken =
        writeSound_ && makerOk && countOk && !config_.faults.Has(SimFault::kRefuseWrite);
    if (!taken) {
        const std::uint8_t refused = 0x01;
        Answer(SimWire::kWriteResult, {&refused, 1});
        ++counters_.refusedWrites;
        Log("E5 after " + std::to_string(writeFrames_) + " data frames: write refused with E6 01");
        return;
    }
    // The raised writes counter is what makes the host call its after-write hook.
    image_ = pending_;
    ++counters_.writes;
    if (config_.faults.Has(SimFault::kNoWriteAnswer)) {
        Log("E5 after " + std::to_string(writeFrames_) + " data frames: stored, no answer");
        return;
    }
    const std::uint8_t ok = 0x00;
    Answer(SimWire::kWriteResult, {&ok, 1});
    Log("E5 after " + std::to_string(writeFrames_) + " data frames: stored, answered E6 00");
}

void SimRadio::TakeSpeed(std::span<const std::uint8_t> payload) {
    // Only an 8-byte payload with 0x02 at index 6 counts. Byte 7 is stored, and the log reads
    // "high" for 1 and "normal" for any other value.
    if (payload.size() != 8 || payload[6] != 0x02) {
        Log("malformed speed selection ignored");
        return;
    }
    selectedSpeed_ = payload[7];
    ++counters_.speedSelections;
    Log(payload[7] == 1 ? "E8 speed selection: high" : "E8 speed selection: normal");
}

// Under the junk fault, the junk bytes come before every answer frame. Under the preambles fault,
// kExtraPreamble more preamble bytes lead the frame; otherwise the count is 0.
void SimRadio::Answer(std::uint8_t command, std::span<const std::uint8_t> payload) {
    const SimFaultSet& faults = config_.faults;
    if (faults.Has(SimFault::kJunk))
        output_.insert(output_.end(), kJunk.begin(), kJunk.end());
    AppendAnswerFrame(output_, command, payload,
                      faults.Has(SimFault::kPreambles) ? kExtraPreamble : 0);
}

// Without a log callback, messages are dropped.
void SimRadio::Log(const std::string& text) const {
    if (log_)
        log_(text);
}

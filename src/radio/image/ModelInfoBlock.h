// The radio's model-information block (42 bytes of its answer to a query):
// its layout, and the texts shown from it (serial number, comment,
// destination name, the four option flags).
#pragma once

#include "base/EtcData.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ModelInfo {
inline constexpr int kSize = 42;
inline constexpr int kFormat = 1; // always 1
inline constexpr int kSerial = 2; // parts of 4, 2 and 8 hexadecimal characters
inline constexpr int kSerialLength = 14;
inline constexpr int kRegion = 18;  // low four bits: the destination
inline constexpr int kOptions = 19; // option bits
inline constexpr int kComment = 20; // 16 characters
inline constexpr int kCommentLength = 16;
inline constexpr std::uint8_t kMarineBit = 0x08;
inline constexpr std::uint8_t kNarrowFmBit = 0x04;
inline constexpr std::uint8_t kHighPowerBit = 0x02;
inline constexpr std::uint8_t kRxExpandBit = 0x01;
} // namespace ModelInfo

class ModelInfoBlock {
public:
    ModelInfoBlock() = default;
    explicit ModelInfoBlock(std::span<const std::uint8_t> bytes)
        : bytes_(bytes.begin(), bytes.end()) {}

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Holds at least the 42 bytes of the layout.
    bool Complete() const { return bytes_.size() >= static_cast<std::size_t>(ModelInfo::kSize); }

    int Destination() const { return Byte(ModelInfo::kRegion) & 0x0F; }
    std::uint8_t Options() const { return Byte(ModelInfo::kOptions); }
    // The option bits as the settings keep them: marine, narrow FM, receive
    // expand and high power.
    DestinationFlags Flags() const;

    // "%04d%02d%07ld" of the three hexadecimal parts (the last modulo
    // 10000000); a single space when a part is not hexadecimal.
    std::string SerialText() const;
    std::string CommentText() const;
    std::string DestinationText() const;
    // "Expand" when the bit is set, else "Inhibit".
    static std::string FlagText(bool set) { return set ? "Expand" : "Inhibit"; }

private:
    std::uint8_t Byte(int i) const {
        return static_cast<std::size_t>(i) < bytes_.size() ? bytes_[static_cast<std::size_t>(i)]
                                                           : 0;
    }
    // The characters [at, at + length), missing ones as 0 bytes.
    std::string Characters(int at, int length) const;

    std::vector<std::uint8_t> bytes_;
};

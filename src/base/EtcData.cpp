#include "base/EtcData.h"

#include <array>
#include <bit>

namespace {

constexpr int kCodeShift = 18;
constexpr std::uint32_t kCodeMask = 0x1F;
constexpr int kFlagABit = 14;
constexpr int kFlagBBit = 15;
constexpr int kFlagCBit = 2;
constexpr int kFlagDBit = 8;
// Positions of check-sum bits 0 to 4.
constexpr std::array<int, 5> kSumBits = {0, 4, 6, 11, 17};

constexpr std::uint32_t SumMask() {
    std::uint32_t mask = 0;
    for (const int bit : kSumBits) {
        mask |= 1u << bit;
    }
    return mask;
}

std::uint32_t Bit(bool set, int position) {
    return set ? (1u << position) : 0u;
}

// The number of one-bits outside the check-sum positions, modulo 32.
std::uint32_t CheckSum(std::uint32_t value) {
    return static_cast<std::uint32_t>(std::popcount(value & ~SumMask())) % 32;
}

} // namespace

std::uint32_t EncodeEtcData(int destinationCode, const DestinationFlags& flags) {
    std::uint32_t value = (static_cast<std::uint32_t>(destinationCode) & kCodeMask) << kCodeShift;
    value |= Bit(flags.flagA != 0, kFlagABit) | Bit(flags.flagB != 0, kFlagBBit) |
             Bit(flags.flagC != 0, kFlagCBit) | Bit(flags.flagD != 0, kFlagDBit);
    const std::uint32_t sum = CheckSum(value);
    for (std::size_t i = 0; i < kSumBits.size(); ++i) {
        value |= Bit(((sum >> i) & 1u) != 0, kSumBits[i]);
    }
    return value;
}

DecodedEtcData DecodeEtcData(std::uint32_t value) {
    DecodedEtcData decoded;
    decoded.flags.flagA = static_cast<std::uint8_t>((value >> kFlagABit) & 1u);
    decoded.flags.flagB = static_cast<std::uint8_t>((value >> kFlagBBit) & 1u);
    decoded.flags.flagC = static_cast<std::uint8_t>((value >> kFlagCBit) & 1u);
    decoded.flags.flagD = static_cast<std::uint8_t>((value >> kFlagDBit) & 1u);
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < kSumBits.size(); ++i) {
        stored |= ((value >> kSumBits[i]) & 1u) << i;
    }
    if (stored == CheckSum(value)) {
        decoded.destinationCode = static_cast<int>((value >> kCodeShift) & kCodeMask);
    }
    return decoded;
}

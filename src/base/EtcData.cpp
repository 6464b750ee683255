/*
 * Packs a destination code and four flags into one 32-bit word, and unpacks it again. A five-bit
 * check sum, scattered over fixed bit positions, guards the word. Decoding always returns the
 * flags but fills in the destination code only when the stored sum matches the one recomputed.
 */
#include "base/EtcData.h"

#include <array>
#include <bit>

namespace {

constexpr int kCodeShift = 18;
constexpr std::uint32_t kCodeMask = 0x1F;
constexpr int kMarineBit = 14;
constexpr int kNarrowBit = 15;
constexpr int kExpandBit = 2;
constexpr int kHighPowerBit = 8;
// Positions of check-sum bits 0 to 4.
constexpr std::array<int, 5> kSumBits = {0, 4, 6, 11, 17};

// This gives the mask of bits 0, 4, 6, 11 and 17.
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
    // For example, code 3 with marine set has bits 18, 19 and 14, so the sum is 3, which sets the
    // sum bits at positions 0 and 4.
    return static_cast<std::uint32_t>(std::popcount(value & ~SumMask())) % 32;
}

} // namespace

std::uint32_t EncodeEtcData(int destinationCode, const DestinationFlags& flags) {
    // The code is cut to five bits (18 to 22), so 33 is stored as 1. None of the flag positions
    // overlaps a sum bit.
    std::uint32_t value = (static_cast<std::uint32_t>(destinationCode) & kCodeMask) << kCodeShift;
    value |= Bit(flags.marine != 0, kMarineBit) | Bit(flags.narrow != 0, kNarrowBit) |
             Bit(flags.expand != 0, kExpandBit) | Bit(flags.highPower != 0, kHighPowerBit);
    const std::uint32_t sum = CheckSum(value);
    for (std::size_t i = 0; i < kSumBits.size(); ++i) {
        value |= Bit(((sum >> i) & 1u) != 0, kSumBits[i]);
    }
    return value;
}

DecodedEtcData DecodeEtcData(std::uint32_t value) {
    DecodedEtcData decoded;
    decoded.flags.marine = static_cast<std::uint8_t>((value >> kMarineBit) & 1u);
    decoded.flags.narrow = static_cast<std::uint8_t>((value >> kNarrowBit) & 1u);
    decoded.flags.expand = static_cast<std::uint8_t>((value >> kExpandBit) & 1u);
    decoded.flags.highPower = static_cast<std::uint8_t>((value >> kHighPowerBit) & 1u);
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < kSumBits.size(); ++i) {
        // The scattered sum bits are gathered back into a five-bit number, in the same order used
        // to write them.
        stored |= ((value >> kSumBits[i]) & 1u) << i;
    }
    // On a mismatch, destinationCode keeps DecodedEtcData's initial value, while the flags stay
    // decoded.
    if (stored == CheckSum(value)) {
        decoded.destinationCode = static_cast<int>((value >> kCodeShift) & kCodeMask);
    }
    return decoded;
}

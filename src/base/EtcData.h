// The "Etc Data" word: a destination code and the four destination option
// flags packed into 32 bits under a five-bit check sum, as kept in the
// settings and in clone files.
#pragma once

#include <cstdint>
#include <optional>

// The four option flags of a destination, each 0 or 1.
struct DestinationFlags {
    std::uint8_t marine = 0;    // the marine band
    std::uint8_t narrow = 0;    // narrow FM
    std::uint8_t expand = 0;    // the receive range expanded
    std::uint8_t highPower = 0; // the high power levels
    bool operator==(const DestinationFlags&) const = default;
};

struct DecodedEtcData {
    DestinationFlags flags;             // always taken from their bits
    std::optional<int> destinationCode; // 0 to 31; only when the check sum is right
};

// Encodes the low five bits of the code and the flags (any non-zero flag is 1).
std::uint32_t EncodeEtcData(int destinationCode, const DestinationFlags& flags);

DecodedEtcData DecodeEtcData(std::uint32_t value);

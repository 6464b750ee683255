// The stored forms of frequencies: counts of 5 kHz or 6.25 kHz units in the
// channel records, the unit chosen for a frequency and its offset, and the
// channel grid every entered frequency is snapped to.
#pragma once

#include <cstdint>

namespace FrequencyCodec {

inline constexpr std::uint32_t kUnit5k = 5000;
inline constexpr std::uint32_t kUnit6k25 = 6250;

// Receive frequencies the radio accepts; a stored one outside is an error.
inline constexpr std::uint32_t kMinReceiveHz = 136000000;
inline constexpr std::uint32_t kMaxReceiveHz = 174000000;
// Offsets the user may enter.
inline constexpr std::uint32_t kMinOffsetHz = 0;
inline constexpr std::uint32_t kMaxOffsetHz = 20000000;

inline bool IsReceiveFrequencyValid(std::uint32_t hz) {
    return hz >= kMinReceiveHz && hz <= kMaxReceiveHz;
}

// The unit bits of a channel record: true means the 6.25 kHz unit.
struct UnitBits {
    bool receive6k25 = false;
    bool offset6k25 = false;
};

// Both values on the 5 kHz unit when both are multiples of it, else both on
// 6.25 kHz when both are multiples of that, else each value on its own.
UnitBits ChooseUnits(std::uint32_t frequencyHz, std::uint32_t offsetHz);

inline std::uint32_t UnitHz(bool unit6k25) {
    return unit6k25 ? kUnit6k25 : kUnit5k;
}

// The count stored for a value: value div unit, held at 0xFFFF when the value
// does not fit the 16-bit count.
std::uint16_t ToUnitCount(std::uint32_t hz, bool unit6k25);
inline std::uint32_t FromUnitCount(std::uint16_t count, bool unit6k25) {
    return count * UnitHz(unit6k25);
}

// Snaps a frequency to the nearer of the 5 kHz and 6.25 kHz grids within its
// 50 kHz block; on equal distance the 5 kHz grid wins. The result may be the
// start of the next block.
std::uint64_t SnapToChannelGrid(std::uint64_t hz);

} // namespace FrequencyCodec

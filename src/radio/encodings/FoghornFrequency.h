// The foghorn frequency setting: a stored value v stands for 200 + 10 x v Hz
// (200-850 Hz); the cell shows and takes the frequency in Hz.
#pragma once

#include "radio/encodings/NumberEntry.h"

#include <cstdint>
#include <string>

namespace FoghornFrequency {

inline constexpr int kMinHz = 200;
inline constexpr int kMaxHz = 850;
inline constexpr int kStepHz = 10;

inline int Hz(std::uint8_t stored) {
    return kMinHz + kStepHz * stored;
}
inline std::uint8_t Stored(int hz) {
    return static_cast<std::uint8_t>((hz - kMinHz) / kStepHz);
}

// "%d" of the frequency in Hz.
std::string Text(std::uint8_t stored);

// The number entry in Hz: 200-850 in steps of 10.
const NumberEntry& Entry();

} // namespace FoghornFrequency

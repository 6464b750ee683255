// Output power levels and the rules of the two power variants: the high-power
// variant has High, Low, Mid-L and Mid-H; the low-power variant has High, Low
// and Mid, reads a stored Mid-H as Mid and never stores it.
#pragma once

#include <string_view>

namespace OutputPower {

inline constexpr int kHigh = 0;
inline constexpr int kLow = 1;
inline constexpr int kMidLow = 2; // "Mid" on the low-power variant
inline constexpr int kMidHigh = 3;

// Number of levels the variant offers (values 0 to count - 1).
inline int LevelCount(bool highPowerVariant) {
    return highPowerVariant ? 4 : 3;
}

// The level a stored 2-bit value stands for on the variant.
int Read(int stored, bool highPowerVariant);

// The value to store for a level on the variant.
inline int ToStore(int level, bool highPowerVariant) {
    return Read(level, highPowerVariant);
}

// "High", "Low", "Mid-L" or "Mid", "Mid-H"; empty for a value outside 0-3.
std::string_view Text(int stored, bool highPowerVariant);

} // namespace OutputPower

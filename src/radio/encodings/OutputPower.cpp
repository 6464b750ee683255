/*
 * Maps stored power values to levels and labels, folding Mid-H into Mid on the low-power variant.
 */
#include "radio/encodings/OutputPower.h"

namespace OutputPower {

int Read(int stored, bool highPowerVariant) {
    // Only a stored 3 on the low-power variant changes, to 2. Values outside 0-3 pass through
    // unchanged, and Text shows them as empty.
    return !highPowerVariant && stored == kMidHigh ? kMidLow : stored;
}

std::string_view Text(int stored, bool highPowerVariant) {
    switch (Read(stored, highPowerVariant)) {
    case kHigh:
        return "High";
    case kLow:
        return "Low";
    case kMidLow:
        return highPowerVariant ? "Mid-L" : "Mid";
    case kMidHigh:
        return "Mid-H";
    default:
        return {};
    }
}

} // namespace OutputPower

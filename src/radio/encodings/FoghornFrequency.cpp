/*
 * Shows a stored foghorn value in Hz through the shared number entry: stored 5 shows as "250".
 */
#include "radio/encodings/FoghornFrequency.h"

namespace FoghornFrequency {

std::string Text(std::uint8_t stored) {
    return Entry().Text(Hz(stored));
}

const NumberEntry& Entry() {
    static const NumberEntry entry(kMinHz, kMaxHz, kStepHz);
    return entry;
}

} // namespace FoghornFrequency

#include "radio/encodings/FrequencyCodec.h"

namespace FrequencyCodec {

namespace {

bool IsMultiple(std::uint32_t hz, std::uint32_t unit) {
    return hz % unit == 0;
}

// The value's own unit: 6.25 kHz only when it fits that grid and not the 5 kHz one.
bool OwnUnit6k25(std::uint32_t hz) {
    return !IsMultiple(hz, kUnit5k) && IsMultiple(hz, kUnit6k25);
}

// Position rounded to the step, half up at a resolution of a tenth of the step.
std::uint64_t RoundToStep(std::uint64_t position, std::uint64_t step) {
    return (position / (step / 10) + 5) / 10 * step;
}

std::uint64_t Distance(std::uint64_t a, std::uint64_t b) {
    return a > b ? a - b : b - a;
}

} // namespace

UnitBits ChooseUnits(std::uint32_t frequencyHz, std::uint32_t offsetHz) {
    if (IsMultiple(frequencyHz, kUnit5k) && IsMultiple(offsetHz, kUnit5k))
        return {false, false};
    if (IsMultiple(frequencyHz, kUnit6k25) && IsMultiple(offsetHz, kUnit6k25))
        return {true, true};
    return {OwnUnit6k25(frequencyHz), OwnUnit6k25(offsetHz)};
}

std::uint16_t ToUnitCount(std::uint32_t hz, bool unit6k25) {
    const std::uint32_t count = hz / UnitHz(unit6k25);
    return count > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(count);
}

std::uint64_t SnapToChannelGrid(std::uint64_t hz) {
    constexpr std::uint64_t kBlock = 50000;
    const std::uint64_t position = hz % kBlock;
    const std::uint64_t on5k = RoundToStep(position, kUnit5k);
    std::uint64_t winner = on5k;
    if (on5k != position) {
        const std::uint64_t on6k25 = RoundToStep(position, kUnit6k25);
        if (Distance(on6k25, position) < Distance(on5k, position))
            winner = on6k25;
    }
    return hz - position + winner;
}

} // namespace FrequencyCodec

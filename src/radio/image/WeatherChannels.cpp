/*
 * Looks up a weather channel's fixed receive frequency in hertz in a ten-entry table; an
 * out-of-range index gives 0 instead of reading outside the table.
 */
#include "radio/image/WeatherChannels.h"

#include <array>

namespace WeatherChannels {

namespace {

constexpr std::array<std::uint32_t, kCount> kFrequencies = {
    162550000, 162400000, 162475000, 162425000, 162450000,
    162500000, 162525000, 161650000, 161775000, 163275000};

} // namespace

std::uint32_t FrequencyHz(int index) {
    return index >= 0 && index < kCount ? kFrequencies[index] : 0;
}

} // namespace WeatherChannels

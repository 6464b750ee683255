// The ten weather channels WX1-WX10: fixed receive frequencies chosen by index.
#pragma once

#include <cstdint>

namespace WeatherChannels {

inline constexpr int kCount = 10;

// The channel's frequency in Hz; 0 for an index outside 0-9.
std::uint32_t FrequencyHz(int index);

} // namespace WeatherChannels

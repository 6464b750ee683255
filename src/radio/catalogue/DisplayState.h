// The display-state bytes of a state record (main state, presets F1 and F2)
// beyond its channel part: display mode, current memory channel and current
// weather channel.
#pragma once

#include "radio/image/MemoryMap.h"
#include "radio/image/cmcEeprom.h"

#include <cstdint>

namespace DisplayState {

// Bit 2 of the mode byte marks the VFO; otherwise bits 1-0 give the mode.
enum DisplayMode : int {
    kWeather = 0,
    kCall = 1,
    kMemory = 2,
    kMode3 = 3, // used only by the marine variants
    kVfo = 4,
};

inline constexpr std::uint8_t kVfoBit = 0x04;

inline DisplayMode ReadMode(const cmcEeprom& image, std::int32_t state) {
    const std::uint8_t byte = image.GetByte(state + MemoryMap::kStDisplayMode);
    return (byte & kVfoBit) ? kVfo : static_cast<DisplayMode>(byte & 0x03);
}

// VFO sets bit 2 and mode bits 2; the others clear bit 2 and store their value.
inline void WriteMode(cmcEeprom& image, std::int32_t state, DisplayMode mode) {
    const std::int32_t address = state + MemoryMap::kStDisplayMode;
    const std::uint8_t bits =
        mode == kVfo ? (kVfoBit | kMemory) : static_cast<std::uint8_t>(mode & 0x03);
    image.SetByte(address, (image.GetByte(address) & ~(kVfoBit | 0x03)) | bits);
}

inline int ReadMemoryChannel(const cmcEeprom& image, std::int32_t state) {
    const std::int32_t address = state + MemoryMap::kStChannelNumber;
    return image.GetByte(address) | (image.GetByte(address + 1) << 8);
}

inline void WriteMemoryChannel(cmcEeprom& image, std::int32_t state, int channel) {
    const std::int32_t address = state + MemoryMap::kStChannelNumber;
    image.SetByte(address, static_cast<std::uint8_t>(channel));
    image.SetByte(address + 1, static_cast<std::uint8_t>(channel >> 8));
}

inline int ReadWeatherChannel(const cmcEeprom& image, std::int32_t state) {
    return image.GetByte(state + MemoryMap::kStWeatherChannel);
}

inline void WriteWeatherChannel(cmcEeprom& image, std::int32_t state, int channel) {
    image.SetByte(state + MemoryMap::kStWeatherChannel, static_cast<std::uint8_t>(channel));
}

} // namespace DisplayState

// The facts from which the built-in default images are made: what differs
// between destinations, the marine channel plan, and the factory settings.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace DefaultImageTables {

// What a destination's factory image carries on its own.
struct DestinationFacts {
    std::uint32_t firstChannelHz; // memory channel 0 and the VFO
    std::uint32_t callChannelHz;
    std::uint32_t offsetHz;    // default duplex offset (duplex itself OFF)
    int tuningStep;            // step index of the VFO and new channels
    std::uint8_t autoRepeater; // 0 OFF, 1 RPT1, 2 RPT2
};

// Destinations 0-15.
const DestinationFacts& Facts(int destination);

// One channel of the marine table: its number, a suffix letter (' ' or 'A'
// for simplex working on the ship frequency of a duplex channel) and whether
// it is worked duplex (coast station 4.6 MHz above the ship).
struct MarineChannel {
    int number;
    char suffix;
    bool duplex;
};

inline constexpr std::uint32_t kMarineDuplexOffsetHz = 4600000;
inline constexpr int kMarineTuningStep = 6; // 25k

// The marine channels in table order (slots 0 upward); the rest stay empty.
std::span<const MarineChannel> MarineChannels();

// The ship station's frequency of a marine channel number.
std::uint32_t MarineShipHz(int number);

// The marine channels the priority and call settings point at.
inline constexpr MarineChannel kMarinePriority = {16, ' ', false};
inline constexpr MarineChannel kMarineCall = {9, ' ', false};

// One byte of the common settings block (the same in all three copies);
// offsets not listed are 0.
struct Setting {
    int offset;
    std::uint8_t value;
};
std::span<const Setting> CommonSettings();

// Bank names A-J and DTMF memories d0-dF as the user would type them.
std::span<const std::string_view> BankNames();
std::span<const std::string_view> DtmfMemories();
inline constexpr std::string_view kCloneComment = "";

} // namespace DefaultImageTables

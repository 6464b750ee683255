// The radio's regional variants (destinations 0-15, 16 = none) and what they
// decide: names, the USA rows, the option-flag conditions, the transmit band
// plan and its warning test, and the band index of a frequency.
#pragma once

#include "base/EtcData.h"

#include <cstdint>
#include <string_view>

namespace Destinations {

inline constexpr int kCount = 16;
inline constexpr int kNone = 16;

// "USA_A_0000" ... "JPN_1111"; empty outside 0-15.
std::string_view Name(int destination);

// Destinations 0 and 1: weather display mode, auto repeater and weather alert.
inline bool IsUsa(int destination) {
    return destination == 0 || destination == 1;
}

// Marine channels and settings exist only with both the marine and the
// receive-expand flag.
inline bool MarineFeatureAvailable(const DestinationFlags& flags) {
    return flags.marine && flags.expand;
}
inline bool NarrowFmAllowed(const DestinationFlags& flags) {
    return flags.narrow;
}
inline bool ReceiveExpand(const DestinationFlags& flags) {
    return flags.expand;
}
inline bool HighPower(const DestinationFlags& flags) {
    return flags.highPower;
}

struct Band {
    std::uint32_t lowHz;
    std::uint32_t highHz; // inclusive
};

// The transmit band of a destination; destinations outside 0-15 have none
// and get the whole receive range.
Band TransmitBand(int destination);

// True when a used channel at this receive frequency gets the band-plan
// warning: always below 136 MHz and above the destination's top (174 MHz on
// destination 15, 254.999999 MHz elsewhere); otherwise outside the transmit
// band, unless receive expand is set or there is no destination.
bool BandPlanWarns(std::uint32_t hz, int destination, bool receiveExpand);

// The band (0-8) whose lower edge the frequency has reached; 9 below the
// first edge.
int BandIndex(std::uint32_t hz, int destination);

} // namespace Destinations

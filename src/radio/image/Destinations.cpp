/*
 * Holds the per-destination name and transmit-band tables and answers lookups on them. The table
 * lookups check the destination with IsDestination first and fall back for values outside 0-15.
 */
#include "radio/image/Destinations.h"

#include <array>

namespace Destinations {

namespace {

// The four binary digits spell the index.
constexpr std::array<std::string_view, kCount> kNames = {
    "USA_A_0000", "USA_B_0001", "AUS_0010",   "SEA_A_0011", "EUR_A_0100", "EUR_B_0101",
    "THA_A_0110", "THA_B_0111", "CHI_A_1000", "CHI_B_1001", "KOR_1010",   "TPE_1011",
    "EXP_A_1100", "EXP_B_1101", "SEA_B_1110", "JPN_1111"};

constexpr Band k144to148 = {144000000, 148000000};
constexpr Band k140to150 = {140000000, 150000000};
constexpr Band k144to146 = {144000000, 146000000};
constexpr Band k144to147 = {144000000, 147000000};
constexpr Band k136to156 = {136000000, 156000000};
constexpr Band k150to174 = {150000000, 174000000};

constexpr std::array<Band, kCount> kTransmitBands = {
    k144to148, // 0 USA A
    k140to150, // 1 USA B
    k144to148, // 2 AUS
    k140to150, // 3 SEA A
    k144to146, // 4 EUR A
    k140to150, // 5 EUR B
    k144to147, // 6 THA A
    k144to146, // 7 THA B
    k136to156, // 8 CHI A
    k150to174, // 9 CHI B
    k144to146, // 10 KOR
    k144to146, // 11 TPE
    k144to148, // 12 EXP A
    k144to148, // 13 EXP B
    k144to148, // 14 SEA B
    k144to146, // 15 JPN
};

constexpr std::uint32_t kLowestHz = 136000000;
constexpr std::uint32_t kTopJapanHz = 174000000;
constexpr std::uint32_t kTopOthersHz = 254999999;

bool IsDestination(int destination) {
    return destination >= 0 && destination < kCount;
}

} // namespace

std::string_view Name(int destination) {
    return IsDestination(destination) ? kNames[destination] : std::string_view();
}

Band TransmitBand(int destination) {
    // Outside 0-15 the band is 136-174 MHz.
    return IsDestination(destination) ? kTransmitBands[destination] : Band{kLowestHz, kTopJapanHz};
}

// Worked number: 147 MHz on destination 4 (transmit 144-146 MHz) passes the receive-range test but
// warns unless receiveExpand is set; 100 MHz warns on any destination.
bool BandPlanWarns(std::uint32_t hz, int destination, bool receiveExpand) {
    const std::uint32_t top = destination == 15 ? kTopJapanHz : kTopOthersHz;
    if (hz < kLowestHz || hz > top)
        return true;
    if (!IsDestination(destination) || receiveExpand)
        return false;
    const Band band = kTransmitBands[destination];
    return hz < band.lowHz || hz > band.highHz;
}

int BandIndex(std::uint32_t hz, int destination) {
    // The seventh edge drops to just above 174 MHz on destination 15, so there 200 MHz is band 6,
    // while elsewhere it stays band 5.
    const std::array<std::uint32_t, 9> edges = {495000,
                                                1625000,
                                                30000000,
                                                76000000,
                                                108000000,
                                                136000000,
                                                destination == 15 ? 174000001u : 255000000u,
                                                400000000,
                                                479000001};
    int band = 9;
    // The edges ascend, so the last edge reached wins: 145 MHz passes 136 MHz but not the next
    // edge and gives 5, while 100 kHz reaches none and keeps 9.
    for (int n = 0; n < static_cast<int>(edges.size()); ++n) {
        if (hz >= edges[n])
            band = n;
    }
    return band;
}

} // namespace Destinations

#include "radio/image/DefaultImageTables.h"

#include "radio/image/CommonSettingsLayout.h"

#include <array>

namespace DefaultImageTables {

namespace {

constexpr std::uint32_t MHz(double mhz) {
    return static_cast<std::uint32_t>(mhz * 1000000.0 + 0.5);
}

// Step indexes: 0 = 5k, 3 = 12.5k, 6 = 25k.
constexpr std::array<DestinationFacts, 16> kFacts = {{
    // first channel   call channel   offset      step  auto repeater
    {MHz(146.010), MHz(146.520), MHz(0.600), 0, 1}, // 0 USA_A
    {MHz(146.010), MHz(146.520), MHz(0.600), 0, 1}, // 1 USA_B
    {MHz(146.000), MHz(146.500), MHz(0.600), 6, 0}, // 2 AUS
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 3 SEA_A
    {MHz(145.000), MHz(145.500), MHz(0.600), 3, 0}, // 4 EUR_A
    {MHz(145.000), MHz(145.500), MHz(0.600), 3, 0}, // 5 EUR_B
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 6 THA_A
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 7 THA_B
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 8 CHI_A
    {MHz(150.000), MHz(150.000), MHz(0.600), 0, 0}, // 9 CHI_B
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 10 KOR
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 11 TPE
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 12 EXP_A
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 13 EXP_B
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 14 SEA_B
    {MHz(145.000), MHz(145.000), MHz(0.600), 0, 0}, // 15 JPN
}};

// The international VHF marine channels 1-28 and 60-88, each followed by its
// simplex "A" working where one is listed. Duplex channels: 1-5, 7, 18-28,
// 60-66 and 78-86.
constexpr std::array<MarineChannel, 87> kMarine = {{
    {1, ' ', true},   {1, 'A', false},  {2, ' ', true},   {2, 'A', false},  {3, ' ', true},
    {3, 'A', false},  {4, ' ', true},   {4, 'A', false},  {5, ' ', true},   {5, 'A', false},
    {6, ' ', false},  {7, ' ', true},   {7, 'A', false},  {8, ' ', false},  {9, ' ', false},
    {10, ' ', false}, {11, ' ', false}, {12, ' ', false}, {13, ' ', false}, {14, ' ', false},
    {15, ' ', false}, {16, ' ', false}, {17, ' ', false}, {18, ' ', true},  {18, 'A', false},
    {19, ' ', true},  {19, 'A', false}, {20, ' ', true},  {20, 'A', false}, {21, ' ', true},
    {21, 'A', false}, {22, ' ', true},  {22, 'A', false}, {23, ' ', true},  {23, 'A', false},
    {24, ' ', true},  {24, 'A', false}, {25, ' ', true},  {25, 'A', false}, {26, ' ', true},
    {26, 'A', false}, {27, ' ', true},  {27, 'A', false}, {28, ' ', true},  {28, 'A', false},
    {60, ' ', true},  {60, 'A', false}, {61, ' ', true},  {61, 'A', false}, {62, ' ', true},
    {62, 'A', false}, {63, ' ', true},  {63, 'A', false}, {64, ' ', true},  {64, 'A', false},
    {65, ' ', true},  {65, 'A', false}, {66, ' ', true},  {66, 'A', false}, {67, ' ', false},
    {68, ' ', false}, {69, ' ', false}, {70, ' ', false}, {71, ' ', false}, {72, ' ', false},
    {73, ' ', false}, {74, ' ', false}, {75, ' ', false}, {76, ' ', false}, {77, ' ', false},
    {78, ' ', true},  {78, 'A', false}, {79, ' ', true},  {79, 'A', false}, {80, ' ', true},
    {80, 'A', false}, {81, ' ', true},  {81, 'A', false}, {82, ' ', true},  {82, 'A', false},
    {83, ' ', true},  {83, 'A', false}, {84, ' ', true},  {85, ' ', true},  {86, ' ', true},
    {87, ' ', false}, {88, ' ', false},
}};

namespace L = CommonSettingsLayout;

// The auto repeater (per destination) and the marine priority and call
// channels (looked up in the marine table) are added by the image builder.
constexpr auto kSettings = std::to_array<Setting>({
    {L::kBeep, 1},                // ON
    {L::kTimeOutTimer, 0},        // OFF
    {L::kAutoPowerOff, 0},        // OFF
    {L::kBusyLockout, 0},         // OFF
    {L::kSquelchDelay, 0},        // Short
    {L::kSquelchAttenuator, 0},   // OFF
    {L::kDtmfSpeed, 0},           // 100ms
    {L::kMemoryDisplay, 0},       // Freq
    {L::kMemoryDisplaySecond, 0}, // Freq
    {L::kToneBurst, 0},           // OFF
    {L::kVoltage, 0},             // OFF
    {L::kDimmer, 3},              // 4 (bright)
    {L::kBacklightColor, 0},      // Amber
    {L::kAutoDimmer, 0},          // OFF
    {L::kContrast, 2},            // 3
    {L::kPauseTimer, 4},          // 10sec
    {L::kMicGain, 0},             // Low
    {L::kResumeTimer, 2},         // 2sec
    {L::kWeatherAlert, 0},        // OFF
    {L::kBankLinkScan, 0},        // OFF
    {L::kBankLinkFirst + 0, 1},   // banks A-J all linked
    {L::kBankLinkFirst + 1, 1},
    {L::kBankLinkFirst + 2, 1},
    {L::kBankLinkFirst + 3, 1},
    {L::kBankLinkFirst + 4, 1},
    {L::kBankLinkFirst + 5, 1},
    {L::kBankLinkFirst + 6, 1},
    {L::kBankLinkFirst + 7, 1},
    {L::kBankLinkFirst + 8, 1},
    {L::kBankLinkFirst + 9, 1},
    {L::kScanEdge, 0},           // All
    {L::kDtmfChannel, 0},        // d0
    {L::kMicUp, 9},              // MIC-UP
    {L::kMicDown, 10},           // MIC-DN
    {L::kSpeakerSelect, 0},      // OFF
    {L::kFoghornFrequency, 20},  // 400 Hz
    {L::kPaVolume, 15},          // shown as 16
    {L::kFoghornVolume, 15},     // shown as 16
    {L::kMarinePriorityMode, 0}, // Priority
});

constexpr std::array<std::string_view, 10> kBankNames = {"", "", "", "", "", "", "", "", "", ""};

constexpr std::array<std::string_view, 16> kDtmf = {"", "", "", "", "", "", "", "",
                                                    "", "", "", "", "", "", "", ""};

} // namespace

const DestinationFacts& Facts(int destination) {
    return kFacts.at(static_cast<std::size_t>(destination));
}

std::span<const MarineChannel> MarineChannels() {
    return kMarine;
}

std::uint32_t MarineShipHz(int number) {
    // Channels 1-28 from 156.050 MHz and 60-88 from 156.025 MHz, 50 kHz apart.
    return number >= 60 ? 156025000 + (number - 60) * 50000u : 156050000 + (number - 1) * 50000u;
}

std::span<const Setting> CommonSettings() {
    return kSettings;
}

std::span<const std::string_view> BankNames() {
    return kBankNames;
}

std::span<const std::string_view> DtmfMemories() {
    return kDtmf;
}

} // namespace DefaultImageTables

// The 48-byte block of common settings: where its three copies lie (the main
// one and those belonging to display presets F1 and F2) and the offsets of
// the settings that the destination rules and the default images touch.
#pragma once

#include "radio/image/MemoryMap.h"

#include <array>
#include <cstdint>

namespace CommonSettingsLayout {

inline constexpr int kSize = 48;

inline constexpr std::int32_t kMainCopy = MemoryMap::kSettingsMain;
inline constexpr std::array<std::int32_t, 3> kCopies = {
    MemoryMap::kSettingsMain, MemoryMap::kSettingsF1, MemoryMap::kSettingsF2};

// One byte per setting, at these offsets inside each copy.
inline constexpr int kBeep = 0;
inline constexpr int kTimeOutTimer = 1;
inline constexpr int kAutoRepeater = 2; // USA destinations only
inline constexpr int kAutoPowerOff = 3;
inline constexpr int kBusyLockout = 4;
inline constexpr int kSquelchDelay = 5;
inline constexpr int kSquelchAttenuator = 6;
inline constexpr int kDtmfSpeed = 7;
inline constexpr int kMemoryDisplay = 8; // and 9: both hold the value
inline constexpr int kMemoryDisplaySecond = 9;
inline constexpr int kToneBurst = 10;
inline constexpr int kVoltage = 11;
inline constexpr int kReserved12 = 12; // always kept 0
inline constexpr int kDimmer = 13;
inline constexpr int kBacklightColor = 14;
inline constexpr int kAutoDimmer = 15;
inline constexpr int kContrast = 16;
inline constexpr int kPauseTimer = 17;
inline constexpr int kMicGain = 18;
inline constexpr int kResumeTimer = 19;
inline constexpr int kWeatherAlert = 20; // USA destinations only
inline constexpr int kBankLinkScan = 21;
inline constexpr int kBankLinkFirst = 22; // 22-31: banks A-J, one byte each
inline constexpr int kReserved33 = 33;    // always kept 0
inline constexpr int kScanEdge = 34;
inline constexpr int kDtmfChannel = 35;
inline constexpr int kMicUp = 36;
inline constexpr int kMicDown = 37;
inline constexpr int kMarinePriorityChannel = 38;
inline constexpr int kMarineCallChannel = 39;
inline constexpr int kSpeakerSelect = 40; // marine feature only
inline constexpr int kFoghornFrequency = 41;
inline constexpr int kPaVolume = 42;
inline constexpr int kFoghornVolume = 43;
inline constexpr int kMarinePriorityMode = 44;
inline constexpr int kReserved45 = 45; // always kept 0

} // namespace CommonSettingsLayout

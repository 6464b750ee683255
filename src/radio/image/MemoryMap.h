// Where the radio keeps each part of its programming inside the EEPROM image:
// channel records and flag bytes, name-display bits, the VFO record, display
// states and presets, bank names, DTMF memories and the settings copies.
#pragma once

#include <cstdint>

namespace MemoryMap {

// Channel rows of kind 1: memory channels, program scan edges, call channel
// and marine channels, each a 16-byte record.
inline constexpr int kRecordSize = 16;
inline constexpr int kMemoryChannelCount = 200;
inline constexpr int kScanEdgeFirst = 200;
inline constexpr int kScanEdgeLast = 205;
inline constexpr int kCallChannel = 206;
inline constexpr int kMarineFirst = 207;
inline constexpr int kMarineLast = 306;
inline constexpr int kMarineCount = kMarineLast - kMarineFirst + 1;

inline constexpr std::int32_t kChannelRecords = 0x0000; // indexes 0-206
inline constexpr std::int32_t kMarineRecords = 0x0D00;
inline constexpr std::int32_t kFlagBytes = 0x1340; // indexes 0-205
inline constexpr std::int32_t kMarineFlagBytes = 0x1410;
inline constexpr std::int32_t kBankNames = 0x1480;
inline constexpr std::int32_t kBankNameStride = 8;
inline constexpr int kBankNameWidth = 6;
inline constexpr int kBankCount = 10;
inline constexpr std::int32_t kCloneComment = 0x14D0;
inline constexpr int kCloneCommentWidth = 16;
inline constexpr std::int32_t kNameDisplayBits = 0x14E0; // indexes 0-206
inline constexpr std::int32_t kVfoRecord = 0x1500;
inline constexpr std::int32_t kMainState = 0x1520;
inline constexpr std::int32_t kDtmfMemories = 0x1560;
inline constexpr std::int32_t kDtmfStride = 16;
inline constexpr int kDtmfCount = 16;
inline constexpr int kDtmfDigitBytes = 12;
inline constexpr int kDtmfLengthOffset = 15;
inline constexpr std::int32_t kSettingsMain = 0x1660;
inline constexpr std::int32_t kPresetF1 = 0x1700;
inline constexpr std::int32_t kSettingsF1 = 0x1740;
inline constexpr std::int32_t kPresetF2 = 0x1780;
inline constexpr std::int32_t kSettingsF2 = 0x17C0;
inline constexpr int kPresetCount = 2;

// Channel record bytes.
inline constexpr int kRecReceive = 0;   // unit count, 16-bit little-endian
inline constexpr int kRecOffset = 2;    // unit count, 16-bit little-endian
inline constexpr int kRecName = 4;      // 6 characters
inline constexpr int kRecTone = 10;     // then TSQL index, DTCS index
inline constexpr int kRecStepMode = 13; // step bits 7-4, tone mode bits 3-0
inline constexpr int kRecUnits = 14;    // unit bits 7-6, mode 5-4, power 3-2
inline constexpr int kRecOptions = 15;  // polarity 7-6, duplex 5-4, DTMF 3, reverse 2, inhibit 1
inline constexpr int kRecNameWidth = 6;

// Flag byte of a channel (every row but the call channel).
inline constexpr std::uint8_t kFlagKept = 0x80;
inline constexpr std::uint8_t kFlagMarine = 0x40;
inline constexpr std::uint8_t kFlagEmpty = 0x20;
inline constexpr std::uint8_t kFlagSkip = 0x10;
inline constexpr std::uint8_t kFlagBankMask = 0x0F;
// Empty, skip, no bank, marine off.
inline constexpr std::uint8_t kFlagEmptyPattern = 0x3A;

// Display state record (VFO record: first 20 bytes; main state and presets: 32).
inline constexpr int kVfoRecordSize = 20;
inline constexpr int kStateRecordSize = 32;
inline constexpr int kStReceive = 0; // hertz, 32-bit little-endian
inline constexpr int kStOffset = 4;  // hertz, 32-bit little-endian
inline constexpr int kStName = 8;
inline constexpr int kStTone = 14; // then TSQL index, DTCS index
inline constexpr int kStStepMode = 17;
inline constexpr int kStUnits = 18;
inline constexpr int kStOptions = 19;       // as the record's byte 15, bit 0 name display
inline constexpr int kStChannelNumber = 20; // 16-bit little-endian
inline constexpr int kStWeatherChannel = 24;
inline constexpr int kStDisplayMode = 26;
inline constexpr int kStStatus = 27;  // bit 5 empty, bit 4 scan skip
inline constexpr int kStCleared = 29; // bit 2 cleared on every write
inline constexpr std::uint8_t kStatusEmpty = 0x20;
inline constexpr std::uint8_t kStatusSkip = 0x10;
inline constexpr std::uint8_t kClearedBit = 0x04;

// Address of the 16-byte record of a kind-1 index (0-306).
inline constexpr std::int32_t RecordAddress(int index) {
    return index >= kMarineFirst ? kMarineRecords + (index - kMarineFirst) * kRecordSize
                                 : kChannelRecords + index * kRecordSize;
}

inline constexpr bool IsMarineIndex(int index) {
    return index >= kMarineFirst && index <= kMarineLast;
}

// Every kind-1 row has a flag byte except the call channel.
inline constexpr bool HasFlagByte(int index) {
    return index != kCallChannel;
}

inline constexpr std::int32_t FlagByteAddress(int index) {
    return index >= kMarineFirst ? kMarineFlagBytes + (index - kMarineFirst) : kFlagBytes + index;
}

// Rows 0-206 keep a name-display bit; marine channels always display names.
inline constexpr bool HasNameDisplayBit(int index) {
    return index >= 0 && index <= kCallChannel;
}

inline constexpr std::int32_t NameDisplayByteAddress(int index) {
    return kNameDisplayBits + index / 8;
}

inline constexpr std::uint8_t NameDisplayMask(int index) {
    return static_cast<std::uint8_t>(1u << (index % 8));
}

// Display preset F1 (0) or F2 (1).
inline constexpr std::int32_t PresetAddress(int preset) {
    return preset == 0 ? kPresetF1 : kPresetF2;
}

inline constexpr std::int32_t BankNameAddress(int bank) {
    return kBankNames + bank * kBankNameStride;
}

inline constexpr std::int32_t DtmfMemoryAddress(int memory) {
    return kDtmfMemories + memory * kDtmfStride;
}

} // namespace MemoryMap

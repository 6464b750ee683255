// The small coded settings of a channel (bit fields of the record and the flag
// byte) and the English texts of their values. A value without a text shows
// as an empty text.
#pragma once

#include <string_view>

namespace ChannelChoices {

// DTCS polarity, 2 bits: "Both N", "TN-RR", "TR-RN", "Both R".
inline constexpr int kPolarityCount = 4;
std::string_view PolarityText(int value);

// Tone mode, 4 bits.
enum ToneMode : int {
    kToneOff = 0,
    kTone = 1,
    kTsql = 2,
    kDtcsTransmit = 3, // "DTCS(T)": encode only
    kDtcs = 4,
    kTsqlReverse = 5,
    kDtcsReverse = 6,
};
inline constexpr int kToneModeCount = 7;
std::string_view ToneModeText(int value);

// Tuning step, 4 bits: "5k", "6.25k", "10k" ... "50k".
inline constexpr int kTuningStepCount = 9;
std::string_view TuningStepText(int value);

// Duplex, 2 bits: "OFF", "-DUP", "+DUP".
inline constexpr int kDuplexOff = 0;
inline constexpr int kDuplexCount = 3;
std::string_view DuplexText(int value);

// Reverse, 1 bit: "OFF", "Reverse".
std::string_view ReverseText(int value);

// Transmit inhibit, 1 bit: "OFF" (transmit enabled), "Inhibit".
std::string_view TxInhibitText(int value);

// Mode, 2 bits: "FM", "FM-N"; FM-N only where the destination allows narrow FM.
inline constexpr int kModeFm = 0;
inline constexpr int kModeFmNarrow = 1;
inline constexpr int kModeCount = 2;
std::string_view ModeText(int value);
inline bool ModeWarns(int value, bool narrowAllowed) {
    return value == kModeFmNarrow && !narrowAllowed;
}

// Bank, 4 bits: 0-9 banks A-J ("Bank-A" ... "Bank-J"), 10 none ("OFF").
inline constexpr int kBankCount = 10;
inline constexpr int kBankNone = 10;
std::string_view BankText(int value);

// Frequency unit bit: "5k", "6.25k".
std::string_view UnitText(bool unit6k25);

} // namespace ChannelChoices

// The tone tables: the 50 CTCSS tones (TONE and TSQL frequency) and the 104
// DTCS codes, stored as indexes in ascending order; their texts and the
// choice of the nearest entry for a typed number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ToneCodec {

inline constexpr int kToneCount = 50;
inline constexpr int kDefaultToneIndex = 8; // 88.5 Hz
inline constexpr int kDtcsCount = 104;
inline constexpr int kDefaultDtcsIndex = 0; // 023

// The tone in tenths of Hz; 0 for an index outside the table.
int ToneTenthsHz(int index);
// "67.0" ... "254.1"; empty for an index outside the table.
std::string ToneText(int index);

// The code's three octal digits read as a decimal number (23 for 023); 0
// outside the table.
int DtcsCode(int index);
// "023" ... "754"; empty for an index outside the table.
std::string DtcsText(int index);

// The index whose text, read as a number, is nearest to the typed number;
// on equal distance the lower index. Nothing when the text holds no number.
std::optional<int> NearestTone(std::string_view typed);
std::optional<int> NearestDtcs(std::string_view typed);

} // namespace ToneCodec

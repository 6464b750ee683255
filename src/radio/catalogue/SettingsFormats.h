// The texts of the settings cells that are more than a list item or a number:
// the bank-link flag bits, the display channel of a display state and the
// recent-file menu captions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SettingsFormats {

// Bank link A-J: bit i (0 = bank A) set when the bank takes part in bank link
// scan.
inline constexpr int kBankLinkBits = 10;

// For each bank in order its letter when its bit is set, else "_".
std::string BankLinkText(std::uint16_t bits);

// The flag-bits dialog's word keeps bit number i (1-based) at bit 26 - i.
std::uint32_t ToDialogWord(std::uint16_t bits, int count);
std::uint16_t FromDialogWord(std::uint32_t word, int count);

// Memory channel number of a display state: "%d" below 200; the scan edges
// 200-205 as "%c%c%c": a space (or the tens digit), the units digit of
// (number - 200) div 2 and "A" or "B".
std::string DisplayChannelText(int channel);

// A typed memory channel: two or three characters ending in "A" or "B"
// after one or two digits select the scan edge 200 + 2 x digits + (0 A, 1 B);
// any other text is the first number in it. Clamped to 0..last; nothing for
// a text without digits.
std::optional<int> ParseDisplayChannel(std::string_view typed, int last);

// A recent-file menu caption: "&%d %s" with number + 1 and the entry, in
// which every "&" outside a double-byte character is doubled.
std::string RecentCaption(int number, std::string_view entry);

} // namespace SettingsFormats

// Fixed-width text fields: channel and bank names in the radio's restricted
// character set, and free text such as the clone comment. Texts are code page
// 932 byte strings; fields are padded with spaces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ChannelNameCodec {

inline constexpr std::size_t kNameWidth = 6;
inline constexpr std::size_t kCommentWidth = 16;

// Space, digits, upper-case letters and the punctuation 0x21-0x2F,
// 0x3A-0x40 and 0x5B-0x5E.
bool IsNameCharacter(char c);

// Lower-case letters become upper case, other characters outside the name
// set become spaces.
char ToNameCharacter(char c);

// The typed text cut to the width, padded with spaces, and every position
// put through ToNameCharacter: "ab_c" becomes "AB C  ".
std::string EnterName(std::string_view typed, std::size_t width = kNameWidth);

// The typed text stored as typed: cut to the width without splitting a
// double-byte character, padded with spaces; control characters (below 0x20,
// and 0x7F), which the radio cannot show, become spaces.
std::string EnterFreeText(std::string_view typed, std::size_t width);

} // namespace ChannelNameCodec

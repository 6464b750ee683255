// COM port numbers as the user types them: 1 to 256, read like the C
// library's atoi.
#pragma once

#include <string_view>

inline constexpr int kPortMin = 1;
inline constexpr int kPortMax = 256;

// Leading white space and one sign are allowed, reading stops at the first
// non-digit, and no digits give 0; values beyond the int range saturate.
int ParsePortNumber(std::string_view text);

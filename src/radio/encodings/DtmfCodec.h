// DTMF codes: up to 24 digits stored two per byte (first digit in the high
// nibble) with a separate length byte; digit values 0-9, A-D = 10-13,
// "*" = 14, "#" = 15.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DtmfCodec {

inline constexpr int kMaxDigits = 24;

// The display character of a digit value (0-15): "0123456789ABCD*#".
char DigitText(int value);

// The digit value of a typed character: digits, A-F in either case (E is
// "*", F is "#"), "*" and "#"; -1 for any other character.
int DigitValue(char c);

// A stored code: the digit bytes and the length byte.
struct Code {
    std::vector<std::uint8_t> bytes;
    std::uint8_t length = 0;
};

// Maps the typed characters to digits, ignoring the others, up to
// min(kMaxDigits, capacity) digits; packs them into capacity / 2 bytes
// (rounded up) with the remaining positions cleared, and sets the length to
// the number of digits taken.
Code Enter(std::string_view typed, int capacityDigits = kMaxDigits);

// The code's text: the first `length` digits of the bytes, a length above 24
// read as 24 and never beyond the digits the bytes hold.
std::string Text(const std::uint8_t* bytes, std::size_t byteCount, std::uint8_t length);

} // namespace DtmfCodec

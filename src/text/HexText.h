// Hexadecimal text: the value of a digit, of a run of digits and of digit
// pairs, and bytes written as upper-case digit pairs. Clone files, clone
// frames and the radio's serial number all use it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// 0 to 15 for a hexadecimal digit of either case, -1 otherwise.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// 0 to 15 for 0-9 and A-F, -1 otherwise (lower-case digits included).
constexpr int UpperHexDigitValue(char c) {
    return c >= 'a' && c <= 'f' ? -1 : HexDigitValue(c);
}

constexpr bool IsHexDigit(char c) {
    return HexDigitValue(c) >= 0;
}

// The upper-case digit of the low four bits of n.
constexpr char UpperHexDigit(unsigned n) {
    return "0123456789ABCDEF"[n & 0x0F];
}

// The value of 1 to 8 hexadecimal digits of either case; nothing for an
// empty or longer text or one with any other character.
std::optional<std::uint32_t> HexValue(std::string_view digits);

// Appends the bytes as upper-case digit pairs, high nibble first.
void AppendUpperHex(std::string& text, std::span<const std::uint8_t> bytes);
std::string UpperHex(std::span<const std::uint8_t> bytes);

// The bytes of a text of upper-case digit pairs, high nibble first; nothing
// when the length is odd or any character is not 0-9 or A-F.
std::optional<std::vector<std::uint8_t>> UpperHexPairs(std::span<const std::uint8_t> text);

// Lenient reading of hand-written hexadecimal: digits of either case taken in
// pairs, high nibble first; other characters are skipped; an odd last digit
// d gives the byte d * 16.
std::vector<std::uint8_t> HexToBytes(std::string_view text);

/*
 * Turns hexadecimal text into numbers and bytes and back. The strict readers give nothing on any
 * bad character or length, while the lenient reader skips whatever is not a digit. Bytes are
 * written as upper-case digit pairs.
 */
#include "text/HexText.h"

std::optional<std::uint32_t> HexValue(std::string_view digits) {
    // At most 8 digits keeps the value within 32 bits, so the shift loses nothing: "1F" gives 31.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

void AppendUpperHex(std::string& text, std::span<const std::uint8_t> bytes) {
    text.reserve(text.size() + 2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        // UpperHexDigit masks to four bits itself, so the whole byte can be passed for the low
        // digit.
        text += UpperHexDigit(byte >> 4);
        text += UpperHexDigit(byte);
    }
}

std::string UpperHex(std::span<const std::uint8_t> bytes) {
    std::string text;
    AppendUpperHex(text, bytes);
    return text;
}

std::optional<std::vector<std::uint8_t>> UpperHexPairs(std::span<const std::uint8_t> text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    // The even length checked above keeps text[i + 1] in range.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = UpperHexDigitValue(static_cast<char>(text[i]));
        const int low = UpperHexDigitValue(static_cast<char>(text[i + 1]));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::vector<std::uint8_t> HexToBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // A value of -1 marks that no high digit is pending. For example, "1 2 3" gives 0x12 and then
    // 0x30.
    int high = -1;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0)
        bytes.push_back(static_cast<std::uint8_t>(high * 16));
    return bytes;
}

/*
 * Packs typed DTMF digits two to a byte and unpacks them to text; Enter and Text use the same
 * order, first digit in the high nibble, and the characters of kDigitTexts.
 */
#include "radio/encodings/DtmfCodec.h"

#include "text/HexText.h"

#include <algorithm>

namespace DtmfCodec {

namespace {

constexpr std::string_view kDigitTexts = "0123456789ABCD*#";

} // namespace

char DigitText(int value) {
    // Only the low nibble is used, so 16 reads as '0'.
    return kDigitTexts[static_cast<std::size_t>(value) & 0x0F];
}

int DigitValue(char c) {
    // Characters that HexDigitValue accepts are taken first; only then are '*' and '#' matched to
    // 14 and 15.
    if (const int hex = HexDigitValue(c); hex >= 0)
        return hex;
    if (c == '*')
        return 14;
    if (c == '#')
        return 15;
    return -1;
}

Code Enter(std::string_view typed, int capacityDigits) {
    const int capacity = std::clamp(capacityDigits, 0, kMaxDigits);
    Code code;
    // Allocates (capacity + 1) / 2 bytes, so a capacity of 5 gives 3. All bytes start at zero, so
    // positions that are never reached stay cleared.
    code.bytes.assign(static_cast<std::size_t>(capacity + 1) / 2, 0);
    int count = 0;
    for (char c : typed) {
        if (count == capacity)
            break;
        const int value = DigitValue(c);
        if (value < 0)
            continue;
        std::uint8_t& byte = code.bytes[static_cast<std::size_t>(count) / 2];
        // An even position overwrites the whole byte with the digit in the high nibble, which
        // clears the low one; an odd position ORs into the low nibble. "12*" gives 0x12, 0xE0 and
        // length 3.
        byte = static_cast<std::uint8_t>(count % 2 == 0 ? value << 4 : byte | value);
        ++count;
    }
    code.length = static_cast<std::uint8_t>(count);
    return code;
}

std::string Text(const std::uint8_t* bytes, std::size_t byteCount, std::uint8_t length) {
    // A length of 30 with 8 bytes gives min(30, 24, 16) = 16 digits.
    const std::size_t count = std::min<std::size_t>(
        {static_cast<std::size_t>(length), static_cast<std::size_t>(kMaxDigits), byteCount * 2});
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t byte = bytes[i / 2];
        text += DigitText(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }
    return text;
}

} // namespace DtmfCodec

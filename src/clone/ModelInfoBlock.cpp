/*
 * Reads the fields of the model information block held in bytes_. Flags come from the option byte,
 * one bit each. The serial number is built from three hexadecimal text fields, the comment is a
 * fixed-length byte run, and the destination name is looked up by code.
 */
#include "clone/ModelInfoBlock.h"

#include "radio/image/Destinations.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace {

// The hexadecimal number of `length` characters at `at`, or nothing.
std::optional<unsigned long> HexPart(const cmcBuff& bytes, int at, int length) {
    // Fails when the field runs past the block or holds any non-hexadecimal character.
    if (at + length > bytes.Length())
        return std::nullopt;
    unsigned long value = 0;
    for (int i = 0; i < length; ++i) {
        const int c = bytes.At(at + i);
        if (!std::isxdigit(c))
            return std::nullopt;
        value = value * 16 +
                static_cast<unsigned long>(std::isdigit(c) ? c - '0' : std::toupper(c) - 'A' + 10);
    }
    return value;
}

} // namespace

DestinationFlags ModelInfoBlock::Flags() const {
    const std::uint8_t bits = Options();
    DestinationFlags flags;
    flags.marine = (bits & ModelInfo::kMarineBit) ? 1 : 0;
    flags.narrow = (bits & ModelInfo::kNarrowFmBit) ? 1 : 0;
    flags.expand = (bits & ModelInfo::kRxExpandBit) ? 1 : 0;
    flags.highPower = (bits & ModelInfo::kHighPowerBit) ? 1 : 0;
    return flags;
}

std::string ModelInfoBlock::SerialText() const {
    const auto first = HexPart(bytes_, ModelInfo::kSerial, 4);
    const auto second = HexPart(bytes_, ModelInfo::kSerial + 4, 2);
    const auto third = HexPart(bytes_, ModelInfo::kSerial + 6, 8);
    // Any unreadable part gives a single space instead of a serial number.
    if (!first || !second || !third)
        return " ";
    char text[40];
    // The parts print as 4, 2 and 7 decimal digits; "0012" is 18 and prints as 0018. The third
    // part keeps only its last seven digits.
    std::snprintf(text, sizeof text, "%04lu%02lu%07lu", *first, *second, *third % 10000000UL);
    return text;
}

std::string ModelInfoBlock::CommentText() const {
    std::string text;
    // Copies exactly kCommentLength bytes, zero bytes included; nothing stops at a terminator.
    for (int i = 0; i < ModelInfo::kCommentLength; ++i)
        text += static_cast<char>(Byte(ModelInfo::kComment + i));
    return text;
}

std::string ModelInfoBlock::DestinationText() const {
    return std::string(Destinations::Name(Destination()));
}

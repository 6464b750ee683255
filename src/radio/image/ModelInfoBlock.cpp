/*
 * Turns the raw model-information bytes into the flags and texts the views show. Every read goes
 * through Byte, which yields 0 past the end, so a short block gives zero bits and 0 characters
 * rather than failing.
 */
#include "radio/image/ModelInfoBlock.h"

#include "radio/image/Destinations.h"
#include "text/HexText.h"

#include <cstdio>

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
    const std::string serial = Characters(ModelInfo::kSerial, ModelInfo::kSerialLength);
    const std::string_view digits = serial;
    // The 14 serial characters split into 4, 2 and 8 hexadecimal digits. For example,
    // "00010200000ABC" gives 1, 2 and 0xABC = 2748, which prints as "0001020002748".
    const auto first = HexValue(digits.substr(0, 4));
    const auto second = HexValue(digits.substr(4, 2));
    const auto third = HexValue(digits.substr(6, 8));
    if (!first || !second || !third)
        return " ";
    char text[32];
    std::snprintf(text, sizeof text, "%04u%02u%07u", static_cast<unsigned>(*first),
                  static_cast<unsigned>(*second), static_cast<unsigned>(*third % 10000000u));
    return text;
}

std::string ModelInfoBlock::CommentText() const {
    return Characters(ModelInfo::kComment, ModelInfo::kCommentLength);
}

std::string ModelInfoBlock::DestinationText() const {
    return std::string(Destinations::Name(Destination()));
}

std::string ModelInfoBlock::Characters(int at, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(Byte(at + i));
    return text;
}

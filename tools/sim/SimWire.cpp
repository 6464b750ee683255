#include "sim/SimWire.h"

#include <cstdio>

namespace {

int UpperHexValue(std::uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void AppendAnswerFrame(std::vector<std::uint8_t>& out, std::uint8_t command,
                       std::span<const std::uint8_t> payload, int extraPreamble) {
    out.insert(out.end(), static_cast<std::size_t>(2 + extraPreamble), SimWire::kPreamble);
    out.push_back(SimWire::kProgram);
    out.push_back(SimWire::kRadio);
    out.push_back(command);
    out.insert(out.end(), payload.begin(), payload.end());
    out.push_back(SimWire::kEnd);
}

std::uint8_t DataChecksum(std::int32_t address, std::span<const std::uint8_t> data) {
    unsigned sum = static_cast<unsigned>(address >> 8) + static_cast<unsigned>(address & 0xFF) +
                   static_cast<unsigned>(data.size());
    for (std::uint8_t byte : data)
        sum += byte;
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

std::string EncodeDataText(std::int32_t address, std::span<const std::uint8_t> data, bool lowerCase,
                           std::uint8_t checksumError) {
    const char* byteFormat = lowerCase ? "%02x" : "%02X";
    char digits[8];
    std::snprintf(digits, sizeof digits, lowerCase ? "%04x" : "%04X",
                  static_cast<unsigned>(address & 0xFFFF));
    std::string text = digits;
    std::snprintf(digits, sizeof digits, byteFormat, static_cast<unsigned>(data.size() & 0xFF));
    text += digits;
    for (std::uint8_t byte : data) {
        std::snprintf(digits, sizeof digits, byteFormat, static_cast<unsigned>(byte));
        text += digits;
    }
    const auto checksum = static_cast<std::uint8_t>(DataChecksum(address, data) + checksumError);
    std::snprintf(digits, sizeof digits, byteFormat, static_cast<unsigned>(checksum));
    text += digits;
    return text;
}

std::optional<SimDataBlock> DecodeDataText(std::span<const std::uint8_t> payload) {
    if (payload.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(payload.size() / 2);
    unsigned sum = 0;
    for (std::size_t i = 0; i < payload.size(); i += 2) {
        const int high = UpperHexValue(payload[i]);
        const int low = UpperHexValue(payload[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        sum += bytes.back();
    }
    if (bytes.size() < 4 || bytes.size() != static_cast<std::size_t>(bytes[2]) + 4 ||
        sum % 256 != 0)
        return std::nullopt;
    SimDataBlock block;
    block.address = bytes[0] * 256 + bytes[1];
    block.data.assign(bytes.begin() + 3, bytes.end() - 1);
    return block;
}

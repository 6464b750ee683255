/*
 * Builds and parses the byte frames the simulated radio exchanges with the program.
 * AppendAnswerFrame wraps a command and payload into a frame addressed from radio to program.
 * EncodeDataText and DecodeDataText turn memory blocks into hex-text payloads and back. Both rely
 * on DataChecksum's rule that every byte of a block, checksum included, sums to 0 modulo 256.
 */
#include "sim/SimWire.h"

#include "text/HexText.h"

#include <algorithm>
#include <cctype>

void AppendAnswerFrame(std::vector<std::uint8_t>& out, std::uint8_t command,
                       std::span<const std::uint8_t> payload, int extraPreamble) {
    // At least two preamble bytes are always written; extraPreamble only adds to them.
    out.insert(out.end(), static_cast<std::size_t>(2 + extraPreamble), SimWire::kPreamble);
    out.push_back(SimWire::kProgram);
    out.push_back(SimWire::kRadio);
    out.push_back(command);
    out.insert(out.end(), payload.begin(), payload.end());
    out.push_back(SimWire::kEnd);
}

std::uint8_t DataChecksum(std::int32_t address, std::span<const std::uint8_t> data) {
    // The address contributes both of its bytes, then the count. For example, address 0x0120 with
    // data 10 20 gives 0x01 + 0x20 + 2 + 0x10 + 0x20 = 83.
    unsigned sum = static_cast<unsigned>(address >> 8) + static_cast<unsigned>(address & 0xFF) +
                   static_cast<unsigned>(data.size());
    for (std::uint8_t byte : data)
        sum += byte;
    // For the example, (256 - 83) % 256 = 173 (0xAD). The outer modulo turns a sum already
    // divisible by 256 into 0 rather than 256.
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

std::string EncodeDataText(std::int32_t address, std::span<const std::uint8_t> data, bool lowerCase,
                           std::uint8_t checksumError) {
    const std::uint8_t head[] = {static_cast<std::uint8_t>(address >> 8),
                                 static_cast<std::uint8_t>(address),
                                 static_cast<std::uint8_t>(data.size())};
    // Adding a non-zero checksumError deliberately spoils the checksum; the uint8_t cast wraps the
    // result.
    const std::uint8_t checksum[] = {
        static_cast<std::uint8_t>(DataChecksum(address, data) + checksumError)};
    std::string text = UpperHex(head);
    AppendUpperHex(text, data);
    AppendUpperHex(text, checksum);
    if (lowerCase)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<SimDataBlock> DecodeDataText(std::span<const std::uint8_t> payload) {
    const std::optional<std::vector<std::uint8_t>> bytes = UpperHexPairs(payload);
    if (!bytes)
        return std::nullopt;
    unsigned sum = 0;
    for (const std::uint8_t byte : *bytes)
        sum += byte;
    // The bytes are address high, address low, count, count data bytes and the checksum, hence
    // count + 4. Summing all of them, checksum included, must give 0 modulo 256.
    if (bytes->size() < 4 || bytes->size() != static_cast<std::size_t>((*bytes)[2]) + 4 ||
        sum % 256 != 0)
        return std::nullopt;
    SimDataBlock block;
    block.address = (*bytes)[0] * 256 + (*bytes)[1];
    // Drops the three header bytes and the trailing checksum.
    block.data.assign(bytes->begin() + 3, bytes->end() - 1);
    return block;
}

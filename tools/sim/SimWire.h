// The clone line's frames as the transceiver sees them: addresses, commands,
// frame building, and the hex text of data frames with its checksum.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SimWire {
inline constexpr std::uint8_t kPreamble = 0xFE;
inline constexpr std::uint8_t kEnd = 0xFD;
inline constexpr std::uint8_t kRadio = 0xEE;
inline constexpr std::uint8_t kProgram = 0xEF;

inline constexpr std::uint8_t kQuery = 0xE0;
inline constexpr std::uint8_t kInfo = 0xE1;
inline constexpr std::uint8_t kRead = 0xE2;
inline constexpr std::uint8_t kWrite = 0xE3;
inline constexpr std::uint8_t kData = 0xE4;
inline constexpr std::uint8_t kDataEnd = 0xE5;
inline constexpr std::uint8_t kWriteResult = 0xE6;
inline constexpr std::uint8_t kSpeed = 0xE8;

inline constexpr std::string_view kMaker = "Orvo Inc.";
} // namespace SimWire

// Appends FE FE, extra preamble bytes, EF EE (to the program, from the
// radio), the command, the payload and FD.
void AppendAnswerFrame(std::vector<std::uint8_t>& out, std::uint8_t command,
                       std::span<const std::uint8_t> payload, int extraPreamble = 0);

// The byte that makes the sum of address high, address low, count and data
// 0 modulo 256.
std::uint8_t DataChecksum(std::int32_t address, std::span<const std::uint8_t> data);

// The payload of a data frame: address (4 digits), count, data and checksum
// (2 digits each), in upper-case hex digits unless asked for lower case.
// checksumError is added to the checksum (0 for a correct frame).
std::string EncodeDataText(std::int32_t address, std::span<const std::uint8_t> data,
                           bool lowerCase = false, std::uint8_t checksumError = 0);

struct SimDataBlock {
    std::int32_t address = 0;
    std::vector<std::uint8_t> data;
};

// Decodes a data frame's payload; nothing unless it is an even number of
// upper-case hex digits whose bytes number count + 4 and sum to 0 mod 256.
std::optional<SimDataBlock> DecodeDataText(std::span<const std::uint8_t> payload);

// The 42-byte information block the simulated transceiver sends after its
// model and variant: format byte, serial number, region byte, option bits and
// the clone comment of its memory; bytes 0, 16, 17 and 36 to 41 are 0.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class cmcEeprom;

namespace SimInfo {
inline constexpr std::size_t kSize = 42;
inline constexpr std::size_t kFormat = 1;   // always 1
inline constexpr std::size_t kSerial = 2;   // 14 hex characters: parts of 4, 2 and 8
inline constexpr std::size_t kRegion = 18;  // low four bits: the destination
inline constexpr std::size_t kOptions = 19; // bit 3 marine, 2 narrow FM, 1 high power,
                                            // 0 receive expand
inline constexpr std::size_t kComment = 20; // 16 characters
inline constexpr std::int32_t kCommentAddress = 0x14D0;
inline constexpr std::size_t kCommentLength = 16;
// The serial number in its parts 0001, 01 and 0012D687.
inline constexpr std::string_view kSerialText = "0001010012D687";
} // namespace SimInfo

// The block for a radio of this destination (0 to 15) and option bits, with
// the printable characters of the image's clone comment (spaces for the
// others, and where the image is too small).
std::vector<std::uint8_t> BuildInfoBlock(const cmcEeprom& image, int destination,
                                         std::uint8_t options);

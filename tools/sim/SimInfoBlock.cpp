#include "sim/SimInfoBlock.h"

#include "radio/image/cmcEeprom.h"

std::vector<std::uint8_t> BuildInfoBlock(const cmcEeprom& image, int destination,
                                         std::uint8_t options) {
    std::vector<std::uint8_t> block(SimInfo::kSize, 0);
    block[SimInfo::kFormat] = 1;
    for (std::size_t i = 0; i < SimInfo::kSerialText.size(); ++i)
        block[SimInfo::kSerial + i] = static_cast<std::uint8_t>(SimInfo::kSerialText[i]);
    block[SimInfo::kRegion] = static_cast<std::uint8_t>(destination & 0x0F);
    block[SimInfo::kOptions] = static_cast<std::uint8_t>(options & 0x0F);
    // The answer frame carries the block as raw bytes, so a preamble or end
    // byte inside it would cut the frame: only printable characters are
    // taken from the comment, anything else becomes a space.
    const auto length = static_cast<std::int32_t>(SimInfo::kCommentLength);
    const bool stored = image.IsValidAddress(SimInfo::kCommentAddress + length - 1);
    for (std::int32_t i = 0; i < length; ++i) {
        const std::uint8_t c = stored ? image.GetByte(SimInfo::kCommentAddress + i) : ' ';
        block[SimInfo::kComment + static_cast<std::size_t>(i)] = c >= 0x20 && c < 0x7F ? c : ' ';
    }
    return block;
}

// What identifies this radio model to the clone files and the clone flows,
// and the check that an image carries the radio's signature.
#pragma once

#include "radio/image/cmcEeprom.h"

#include <cstdint>
#include <cstring>
#include <string_view>

struct RadioIdentity {
    std::uint16_t modelWord = 0x3251;
    std::uint16_t extraWord = 0x0003;
    // Secret prefix of the clone file's digest: 12 hexadecimal digits.
    std::string_view digestSeed = "907162480315";
    // The image covers addresses 0 to lastAddress.
    std::int32_t lastAddress = EepromMap::kClonedLast;
};

// True when the image is NOT acceptable: its map-revision byte is not 1 or,
// when asked, its model identification text is not the radio's. An image too
// small to hold the signature is not acceptable either.
inline bool CheckImageSignature(const cmcEeprom& image, bool checkModelText) {
    constexpr std::int32_t idLength = sizeof(EepromMap::kModelId) - 1;
    if (!image.IsValidAddress(EepromMap::kModelIdAddress + idLength - 1))
        return true;
    if (image.GetByte(EepromMap::kMapRevisionAddress) != EepromMap::kMapRevision)
        return true;
    if (!checkModelText)
        return false;
    char id[idLength];
    image.ReadBlock(EepromMap::kModelIdAddress, reinterpret_cast<std::uint8_t*>(id), idLength);
    return std::memcmp(id, EepromMap::kModelId, idLength) != 0;
}

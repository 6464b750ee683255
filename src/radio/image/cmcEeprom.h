// A byte-for-byte image of the transceiver's EEPROM: an owned byte array with
// bounds-checked byte access, block copies, fill, copy and compare.
#pragma once

#include <cstdint>
#include <memory>

class cmcEeprom {
public:
    cmcEeprom() = default;
    cmcEeprom(const cmcEeprom& other) { Assign(other); }
    cmcEeprom& operator=(const cmcEeprom& other) {
        if (this != &other)
            Assign(other);
        return *this;
    }

    // Sets the size (reallocating only when it changes) and clears every byte.
    void Resize(std::int32_t size);
    std::int32_t Size() const { return size_; }
    bool IsValidAddress(std::int32_t address) const { return address >= 0 && address < size_; }
    void Fill(std::uint8_t value);

    // Out-of-range addresses are an internal fault and end the program.
    std::uint8_t GetByte(std::int32_t address) const;
    void SetByte(std::int32_t address, std::uint8_t value);

    // Copy length bytes out of or into the image; a request that does not
    // lie wholly inside the image does nothing.
    void ReadBlock(std::int32_t address, std::uint8_t* destination, std::int32_t length) const;
    void WriteBlock(std::int32_t address, const std::uint8_t* source, std::int32_t length);

    // Becomes an exact copy (size and bytes) of the other image.
    void Assign(const cmcEeprom& other);
    bool Equals(const cmcEeprom& other) const;
    bool Differs(const cmcEeprom& other) const { return !Equals(other); }

    const std::uint8_t* Data() const { return data_.get(); }

private:
    bool IsValidBlock(std::int32_t address, std::int32_t length) const;

    std::int32_t size_ = 0;
    std::unique_ptr<std::uint8_t[]> data_;
};

// The radio's address space as the rest of the program uses it.
namespace EepromMap {
inline constexpr std::int32_t kImageSize = 0x3000;
inline constexpr std::int32_t kMapSize = 0x20B0;
inline constexpr std::int32_t kClonedFirst = 0x0000;
inline constexpr std::int32_t kClonedLast = 0x189F;
inline constexpr std::int32_t kClonedSize = kClonedLast + 1;
inline constexpr std::int32_t kMapRevisionAddress = 0x1880;
inline constexpr std::uint8_t kMapRevision = 1;
inline constexpr std::int32_t kModelIdAddress = 0x1888;
inline constexpr char kModelId[] = "32510001";
} // namespace EepromMap

// The document's image must hold the radio's whole memory map.
static_assert(EepromMap::kImageSize >= EepromMap::kMapSize, "EEPROM Map is too large.");

/*
 * Implements the image's storage. Resize alone allocates, single-byte access treats a bad address
 * as fatal, and block reads and writes skip requests that do not fit. Assign gives each image its
 * own buffer, and Equals compares sizes before bytes.
 */
#include "radio/image/cmcEeprom.h"

#include "base/FatalError.h"

#include <algorithm>
#include <cstring>

void cmcEeprom::Resize(std::int32_t size) {
    // Reallocation happens only on a size change. A size of zero or below leaves no buffer and
    // size 0, and Fill then has nothing to clear.
    if (size != size_) {
        data_.reset();
        size_ = 0;
        if (size > 0) {
            data_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
            size_ = size;
        }
    }
    // This runs on every path, so even an unchanged size ends with every byte zero.
    Fill(0);
}

void cmcEeprom::Fill(std::uint8_t value) {
    if (data_)
        std::memset(data_.get(), value, static_cast<std::size_t>(size_));
}

std::uint8_t cmcEeprom::GetByte(std::int32_t address) const {
    if (!IsValidAddress(address))
        FatalError("Out of EEPROM image address (GetByte).");
    return data_[static_cast<std::size_t>(address)];
}

void cmcEeprom::SetByte(std::int32_t address, std::uint8_t value) {
    if (!IsValidAddress(address))
        FatalError("Out of EEPROM image address (SetByte).");
    data_[static_cast<std::size_t>(address)] = value;
}

bool cmcEeprom::IsValidBlock(std::int32_t address, std::int32_t length) const {
    return IsValidAddress(address) && length > 0 &&
           static_cast<std::int64_t>(address) + length <= size_;
}

void cmcEeprom::ReadBlock(std::int32_t address, std::uint8_t* destination,
                          std::int32_t length) const {
    if (IsValidBlock(address, length))
        std::memcpy(destination, data_.get() + address, static_cast<std::size_t>(length));
}

void cmcEeprom::WriteBlock(std::int32_t address, const std::uint8_t* source, std::int32_t length) {
    if (IsValidBlock(address, length))
        std::memcpy(data_.get() + address, source, static_cast<std::size_t>(length));
}

void cmcEeprom::Assign(const cmcEeprom& other) {
    Resize(other.size_);
    // Resize has already matched the sizes, so copying size_ bytes stays within both buffers.
    if (size_ > 0)
        std::memcpy(data_.get(), other.data_.get(), static_cast<std::size_t>(size_));
}

bool cmcEeprom::Equals(const cmcEeprom& other) const {
    if (size_ != other.size_)
        return false;
    // Two empty images count as equal without their null buffers being touched.
    return size_ == 0 || std::equal(data_.get(), data_.get() + size_, other.data_.get());
}

/*
 * Reads and writes common settings bytes of the image, and gives the range of channels edited
 * together with a given channel.
 */
#include "radio/catalogue/CatalogueContext.h"

#include "radio/image/CommonSettingsLayout.h"
#include "radio/image/MemoryMap.h"

std::uint8_t CatalogueContext::MainSetting(int offset) const {
    return image.GetByte(CommonSettingsLayout::kMainCopy + offset);
}

void CatalogueContext::SetSetting(int offset, std::uint8_t value) {
    image.SetByte(settingsBase + offset, value);
}

// Only copies whose byte differs are written, so kChangedAllCopies marks a real change and stays
// unset when every copy already holds the value.
void CatalogueContext::SetSettingAllCopies(int offset, std::uint8_t value) {
    for (const std::int32_t copy : CommonSettingsLayout::kCopies) {
        if (image.GetByte(copy + offset) != value) {
            image.SetByte(copy + offset, value);
            changed |= kChangedAllCopies;
        }
    }
}

namespace {
// Memory channels are edited in their blocks of 100.
constexpr int kEditBlockSize = 100;
} // namespace

// Presets form one range and memory channels go by block of 100, so index 257 gives 200..299. Scan
// edges form their own range, any other memory index gives the call channel alone, and other kinds
// get a default ChannelEditRange.
ChannelEditRange EditRangeOf(int kind, int index) {
    if (kind == kKindPreset)
        return {0, MemoryMap::kPresetCount - 1};
    if (kind != kKindMemory)
        return {};
    if (index >= 0 && index < MemoryMap::kMemoryChannelCount) {
        const int first = index / kEditBlockSize * kEditBlockSize;
        return {first, first + kEditBlockSize - 1};
    }
    if (index >= MemoryMap::kScanEdgeFirst && index <= MemoryMap::kScanEdgeLast)
        return {MemoryMap::kScanEdgeFirst, MemoryMap::kScanEdgeLast};
    return {MemoryMap::kCallChannel, MemoryMap::kCallChannel};
}

/*
 * Reconciles an image with a destination and its option flags, copying from that destination's
 * default image whatever the destination or its flags do not support. Apply clears the reserved
 * settings bytes and restores USA-only and marine-only settings and display-state blocks. It then
 * re-encodes channels with grid-snapped frequencies and finally takes the signature from the
 * default.
 */
#include "radio/image/DestinationRules.h"

#include "radio/catalogue/DisplayState.h"
#include "radio/encodings/FrequencyCodec.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/CommonSettingsLayout.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/Destinations.h"
#include "radio/image/MemoryMap.h"

#include <array>
#include <cstdint>
#include <limits>

namespace DestinationRules {

namespace {

namespace Layout = CommonSettingsLayout;

// The state records are followed by bytes that belong to them: each is
// restored as a block of this size.
constexpr int kStateBlockSize = 64;
constexpr std::array<std::int32_t, 3> kStateBlocks = {MemoryMap::kMainState, MemoryMap::kPresetF1,
                                                      MemoryMap::kPresetF2};

void CopyByte(cmcEeprom& image, const cmcEeprom& from, std::int32_t address) {
    image.SetByte(address, from.GetByte(address));
}

void CopyBlock(cmcEeprom& image, const cmcEeprom& from, std::int32_t address, int length) {
    for (int i = 0; i < length; ++i)
        CopyByte(image, from, address + i);
}

void CopySettingFromDefault(cmcEeprom& image, const cmcEeprom& from, int offset) {
    for (std::int32_t copy : Layout::kCopies)
        CopyByte(image, from, copy + offset);
}

// Keeps the input frequency when the snapped value would not fit in 32 bits, so the narrowing cast
// never wraps.
std::uint32_t OnGrid(std::uint32_t hz) {
    const std::uint64_t snapped = FrequencyCodec::SnapToChannelGrid(hz);
    return snapped > std::numeric_limits<std::uint32_t>::max()
               ? hz
               : static_cast<std::uint32_t>(snapped);
}

void PutOnGrid(cmcEeprom& image, datCh channel) {
    channel.rxHz = OnGrid(channel.rxHz);
    channel.offsetHz = OnGrid(channel.offsetHz);
    ChannelCodec::Encode(channel, image);
}

} // namespace

void Apply(cmcEeprom& image, const cmcEeprom& defaultImage, int destination,
           const DestinationFlags& flags) {
    const bool usa = Destinations::IsUsa(destination);
    const bool marine = Destinations::MarineFeatureAvailable(flags);

    for (std::int32_t copy : Layout::kCopies) {
        for (int offset : {Layout::kReserved12, Layout::kReserved33, Layout::kReserved45})
            image.SetByte(copy + offset, 0);
    }
    if (!usa) {
        CopySettingFromDefault(image, defaultImage, Layout::kWeatherAlert);
        CopySettingFromDefault(image, defaultImage, Layout::kAutoRepeater);
    }
    if (!marine)
        CopySettingFromDefault(image, defaultImage, Layout::kSpeakerSelect);

    for (std::int32_t block : kStateBlocks) {
        // Only the low two bits hold the mode. A block in weather mode on a non-USA destination,
        // or in mode 3 without the marine feature, is replaced whole, so its trailing bytes match
        // the restored mode.
        const std::uint8_t modeBits = image.GetByte(block + MemoryMap::kStDisplayMode) & 0x03;
        if ((modeBits == DisplayState::kWeather && !usa) ||
            (modeBits == DisplayState::kMode3 && !marine))
            CopyBlock(image, defaultImage, block, kStateBlockSize);
    }

    // Every memory row from 0 through the call channel is re-encoded, used or not; presets are
    // re-encoded only when in use.
    for (int index = 0; index <= MemoryMap::kCallChannel; ++index)
        PutOnGrid(image, ChannelCodec::Decode(image, kKindMemory, index));
    for (int preset = 0; preset < MemoryMap::kPresetCount; ++preset) {
        const datCh channel = ChannelCodec::Decode(image, kKindPreset, preset);
        if (channel.inUse)
            PutOnGrid(image, channel);
    }

    // Copied last, so the image's signature always matches the default image, whatever the source
    // held.
    CopyByte(image, defaultImage, EepromMap::kMapRevisionAddress);
    CopyBlock(image, defaultImage, EepromMap::kModelIdAddress, sizeof(EepromMap::kModelId) - 1);
}

void Apply(cmcEeprom& image, int destination, const DestinationFlags& flags) {
    // A fresh image of the cloned size filled from the built-in default of the same destination;
    // an out-of-range destination gets image 6 through ImageIndexFor.
    cmcEeprom defaultImage;
    defaultImage.Resize(EepromMap::kClonedSize);
    FillDefaultImage(defaultImage, destination);
    Apply(image, defaultImage, destination, flags);
}

} // namespace DestinationRules

/*
 * Decides which channels warn or are in error, and builds the image that goes to the radio. Warns
 * and HasError test one decoded channel. The range functions decode each valid index of a kind and
 * stop at the first hit. ImageForWriting works on a copy and replaces each channel in error with
 * the default image's record.
 */
#include "radio/catalogue/ChannelChecks.h"

#include "radio/catalogue/ChannelChoices.h"
#include "radio/catalogue/DisplayState.h"
#include "radio/encodings/FrequencyCodec.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/Destinations.h"
#include "radio/image/MemoryMap.h"

namespace ChannelChecks {

bool Warns(const datCh& channel, int destination, const DestinationFlags& flags) {
    // An unused channel never warns, whatever frequency it still stores.
    if (!channel.inUse)
        return false;
    return Destinations::BandPlanWarns(channel.rxHz, destination,
                                       Destinations::ReceiveExpand(flags)) ||
           ChannelChoices::ModeWarns(channel.mode, Destinations::NarrowFmAllowed(flags));
}

bool HasError(const datCh& channel) {
    return channel.inUse && !FrequencyCodec::IsReceiveFrequencyValid(channel.rxHz);
}

bool RangeWarns(const cmcEeprom& image, int kind, int first, int last, int destination,
                const DestinationFlags& flags) {
    for (int index = first; index <= last; ++index) {
        if (!ChannelCodec::IsValidIndex(kind, index))
            continue;
        // The preset's display mode is read from its state record in the image, not from the
        // decoded channel.
        if (kind == kKindPreset && Destinations::IsUsa(destination) &&
            DisplayState::ReadMode(image, MemoryMap::PresetAddress(index)) ==
                DisplayState::kWeather)
            continue;
        if (Warns(ChannelCodec::Decode(image, kind, index), destination, flags))
            return true;
    }
    return false;
}

bool RangeHasError(const cmcEeprom& image, int kind, int first, int last) {
    for (int index = first; index <= last; ++index) {
        if (ChannelCodec::IsValidIndex(kind, index) &&
            HasError(ChannelCodec::Decode(image, kind, index)))
            return true;
    }
    return false;
}

cmcEeprom ImageForWriting(const cmcEeprom& image, const cmcEeprom& defaultImage) {
    // A value copy, so the working image keeps what the user entered; each index is decoded from
    // scratch and tested once.
    cmcEeprom scratch = image;
    const auto replace = [&](int kind, int index) {
        if (!HasError(ChannelCodec::Decode(scratch, kind, index)))
            return;
        datCh channel = ChannelCodec::Decode(defaultImage, kind, index);
        // Only memory channels below the call channel come back unused; the call channel and the
        // presets keep the default's in-use state.
        if (kind == kKindMemory && index < MemoryMap::kCallChannel)
            channel.inUse = false;
        ChannelCodec::Encode(channel, scratch);
    };
    // The bound is inclusive, so the call channel itself is checked as well.
    for (int index = 0; index <= MemoryMap::kCallChannel; ++index)
        replace(kKindMemory, index);
    for (int preset = 0; preset < MemoryMap::kPresetCount; ++preset)
        replace(kKindPreset, preset);
    return scratch;
}

} // namespace ChannelChecks

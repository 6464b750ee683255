// The warning and error tests over a range of channels that the sheet checks
// and the write-to-radio flow use.
#pragma once

#include "base/EtcData.h"
#include "radio/image/cmcEeprom.h"
#include "radio/image/datCh.h"

namespace ChannelChecks {

// A used channel out of the destination's band plan, or in FM-N where narrow
// FM is not allowed.
bool Warns(const datCh& channel, int destination, const DestinationFlags& flags);

// A used channel whose receive frequency lies outside 136-174 MHz.
bool HasError(const datCh& channel);

// Over indexes first..last of a kind. Display presets in weather mode never
// warn on the USA destinations.
bool RangeWarns(const cmcEeprom& image, int kind, int first, int last, int destination,
                const DestinationFlags& flags);
bool RangeHasError(const cmcEeprom& image, int kind, int first, int last);

// The image as it goes to the radio: each memory channel up to the call
// channel and each display preset that is in use with an error is taken from
// the default image instead, the memory channels below the call channel
// marked not in use.
cmcEeprom ImageForWriting(const cmcEeprom& image, const cmcEeprom& defaultImage);

} // namespace ChannelChecks

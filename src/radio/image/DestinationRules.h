// Forces the destination-dependent parts of an image into shape: settings the
// destination or its options do not have come from the destination's default
// image, reserved bytes are cleared, and channel frequencies are put back on
// the channel grid.
#pragma once

#include "base/EtcData.h"
#include "radio/image/cmcEeprom.h"

namespace DestinationRules {

// defaultImage is the default image of the destination.
void Apply(cmcEeprom& image, const cmcEeprom& defaultImage, int destination,
           const DestinationFlags& flags);

// The same with the built-in default image of the destination.
void Apply(cmcEeprom& image, int destination, const DestinationFlags& flags);

} // namespace DestinationRules

inline void ApplyDestinationRules(cmcEeprom& image, int destination,
                                  const DestinationFlags& flags) {
    DestinationRules::Apply(image, destination, flags);
}

// The 16 built-in factory images of the cloned range (one per destination),
// made on first use from the readable facts of DefaultImageTables.
#pragma once

#include "radio/image/cmcEeprom.h"

#include <cstdint>
#include <vector>

namespace DefaultImages {

// The built-in image a destination uses: its own for 0-15, image 6 otherwise.
int ImageIndexFor(int destination);

// The 0x18A0 bytes of addresses 0x0000-0x189F for the destination.
const std::vector<std::uint8_t>& BuiltInImage(int destination);

} // namespace DefaultImages

// Copies the destination's built-in image into addresses 0x0000-0x189F of the
// image byte by byte; the rest of the image is untouched.
void FillDefaultImage(cmcEeprom& image, int destination);

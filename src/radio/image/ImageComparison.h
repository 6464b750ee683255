// The byte-by-byte comparison of two memory images that the service views
// list: one line per differing address, "%04X : %02X -> %02X" (address, old
// byte, new byte).
#pragma once

#include "radio/image/cmcEeprom.h"

#include <string>
#include <vector>

// The lines for every address below the shorter image's size.
std::vector<std::string> ImageDifferenceLines(const cmcEeprom& before, const cmcEeprom& after);

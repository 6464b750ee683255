// The memory the simulated transceiver starts with: a clone file's image or
// the default image of a destination.
#pragma once

#include <string>

class cmcEeprom;

// Fills image (resized to the document's size) and sets destination: from
// the file when one is named (its own destination unless one is given), else
// the default image of the given destination (0 when none is given). False,
// with the clone file's message, when the file cannot be used.
bool LoadSimImage(const std::string& file, int givenDestination, cmcEeprom& image, int& destination,
                  std::string& error);

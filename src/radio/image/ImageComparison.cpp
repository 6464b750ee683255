/*
 * Walks two EEPROM images address by address over their common length and lists each address whose
 * byte changed, with the address, the old byte and the new byte.
 */
#include "radio/image/ImageComparison.h"

#include <algorithm>
#include <cstdio>

std::vector<std::string> ImageDifferenceLines(const cmcEeprom& before, const cmcEeprom& after) {
    std::vector<std::string> lines;
    // Only the shared range is compared, so bytes past the end of the shorter image are never
    // listed.
    const std::int32_t size = std::min(before.Size(), after.Size());
    for (std::int32_t address = 0; address < size; ++address) {
        const unsigned old = before.GetByte(address);
        const unsigned now = after.GetByte(address);
        if (old == now)
            continue;
        char line[24];
        std::snprintf(line, sizeof line, "%04X : %02X -> %02X", static_cast<unsigned>(address), old,
                      now);
        lines.emplace_back(line);
    }
    return lines;
}

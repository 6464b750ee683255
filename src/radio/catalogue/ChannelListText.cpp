/*
 * Builds the short number texts of list entries: plain or 1-based numbers, a bank letter, a
 * scan-edge pair and a hexadecimal DTMF memory name.
 */
#include "radio/catalogue/ChannelListText.h"

#include <cstdio>

namespace ChannelListText {

std::string NumberFrom0(int index) {
    return std::to_string(index);
}

std::string NumberFrom1(int index) {
    // Widened before adding 1, so the largest int does not overflow.
    return std::to_string(static_cast<long long>(index) + 1);
}

std::string BankLetter(int bank) {
    return std::string(1, static_cast<char>('A' + bank));
}

std::string ScanEdge(int index) {
    char text[24];
    // Two edges share one number; for example, index 0 gives "1A", 1 gives "1B" and 4 gives "3A".
    std::snprintf(text, sizeof text, "%01d%c", index / 2 + 1, index % 2 == 0 ? 'A' : 'B');
    return text;
}

std::string DtmfMemory(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "d%X", static_cast<unsigned>(index));
    return text;
}

} // namespace ChannelListText

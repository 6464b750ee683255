#include "clone/CloneRanges.h"

#include "radio/image/cmcEeprom.h"

namespace CloneRanges {

namespace {

// The pair that ends a list: its end lies below its start.
constexpr AddressRange kClosing{1, 0};

} // namespace

const AddressRangeList& ReadRanges() {
    static const AddressRangeList ranges = {{EepromMap::kClonedFirst, EepromMap::kClonedLast},
                                            kClosing};
    return ranges;
}

const AddressRangeList& WriteRanges() {
    // 0x0CF0-0x0CFF, 0x1881-0x1887 and 0x1890-0x189F are read but never
    // written: the radio keeps its own data there.
    static const AddressRangeList ranges = {
        {0x0000, 0x0C7F}, {0x0C80, 0x0CDF}, {0x0CE0, 0x0CEF}, {0x0D00, 0x133F}, {0x1340, 0x140F},
        {0x1410, 0x147F}, {0x1480, 0x14CF}, {0x14D0, 0x14DF}, {0x14E0, 0x14FF}, {0x1500, 0x151F},
        {0x1520, 0x155F}, {0x1560, 0x165F}, {0x1660, 0x169F}, {0x16A0, 0x16BF}, {0x16C0, 0x16DF},
        {0x16E0, 0x16FF}, {0x1700, 0x173F}, {0x1740, 0x177F}, {0x1780, 0x17BF}, {0x17C0, 0x17FF},
        {0x1800, 0x183F}, {0x1840, 0x187F}, {0x1880, 0x1880}, {0x1888, 0x188F}, kClosing};
    return ranges;
}

int ByteCount(const AddressRangeList& ranges) {
    int count = 0;
    for (const AddressRange& range : ranges) {
        if (range.last < range.first)
            break;
        count += range.last - range.first + 1;
    }
    return count;
}

} // namespace CloneRanges

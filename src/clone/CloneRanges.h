// The address ranges the clone commands move: a read takes the whole cloned
// image, a write sends only the parts the radio lets the program change.
#pragma once

#include "radio/image/AddressRange.h"

namespace CloneRanges {

// 0x0000-0x189F, then the closing pair.
const AddressRangeList& ReadRanges();

// The 24 writable ranges (6265 bytes), then the closing pair.
const AddressRangeList& WriteRanges();

// Bytes covered by the ranges up to the closing pair.
int ByteCount(const AddressRangeList& ranges);

} // namespace CloneRanges

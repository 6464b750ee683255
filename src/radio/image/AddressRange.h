// Address range lists: pairs of first and last address (both inclusive) that
// name the parts of an image to transfer or to file.
#pragma once

#include <cstdint>
#include <vector>

struct AddressRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
    bool operator==(const AddressRange&) const = default;
};

// A list is used up to its first pair whose last address is smaller than its
// first, or whose first or last address lies outside the image.
using AddressRangeList = std::vector<AddressRange>;

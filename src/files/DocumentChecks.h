// The sheet checks behind the tree's warning marks: for each checked sheet,
// whether a channel of its range gets the warning or the error mark.
#pragma once

#include "base/EtcData.h"
#include "radio/image/cmcEeprom.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace DocumentChecks {

// Result bits of a check, as the sheets' marks use them.
inline constexpr int kWarningBit = 4;
inline constexpr int kErrorBit = 8;

// One line of the warning check list: the check's category and the sheet
// reference it marks.
struct SheetCheck {
    std::string_view category;
    std::string_view reference;
};

// The checks of the memory channel pages, the program scan edges, the call
// channel and the two display presets, in tree order.
std::span<const SheetCheck> CheckList();

// The result bits of one check category ("CL_Check_MemoryCH0" ...); an
// unknown category is a fault of the program's own texts.
int Evaluate(std::string_view category, const cmcEeprom& image, int destination,
             const DestinationFlags& flags);

struct Mark {
    std::string reference;
    bool error = false; // else a warning
};

// The marked sheets of the list: a check with the error bit is an error,
// else one with the warning bit a warning; unmarked sheets are left out.
std::vector<Mark> MarkedSheets(std::span<const SheetCheck> checks, const cmcEeprom& image,
                               int destination, const DestinationFlags& flags);

} // namespace DocumentChecks

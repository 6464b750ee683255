// The system colours (clWindow, clHighlight ...) as the window's palette
// gives them, and the tints that a sheet mixes from the window and
// window-text colours.
#pragma once

#include "sheet/MarkupNames.h"

#include <array>

inline constexpr CellColor kSystemColourFlag = 0xFF000000;
inline constexpr int kSystemColourCount = 0x15;

struct SystemColours {
    // Indexed by the system colour's number (clWindow is 5); 0x00BBGGRR.
    std::array<CellColor, kSystemColourCount> rgb{};

    // The desktop's classic colours, for surfaces without a palette.
    static SystemColours Classic();
    // A plain colour as it is; a system colour from the table (an unknown
    // one as black).
    CellColor Resolve(CellColor colour) const;
    bool operator==(const SystemColours&) const = default;
};

// Per colour channel (7 x window + text + 4) / 8: the current row's tint.
CellColor SelectedLineTint(CellColor window, CellColor text);
// Per colour channel (3 x window + text + 2) / 4: selected cells without the
// focus.
CellColor InactiveSelectionTint(CellColor window, CellColor text);

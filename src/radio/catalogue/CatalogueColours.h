// The colours the catalogue draws with on a drawing request's surface
// (sheet/CellCanvas.h): dimmed and read-only text and the quarter pillar.
#pragma once

#include "sheet/CellCanvas.h"

// Dimmed text (a value that has no effect now) and read-only text, as
// 0x00BBGGRR colours.
inline constexpr CellColor kDimmedTextColour = 0xC0C0C0;   // RGB 192,192,192
inline constexpr CellColor kReadOnlyTextColour = 0x008080; // RGB 128,128,0
// The quarter pillar's bar.
inline constexpr CellColor kPillarColour = 0x808080; // RGB 128,128,128

// What a drawing request may paint besides its text. The drawing layer passes
// one as the request's canvas; requests without a canvas (measuring, the
// command-line tool) only get texts and marks.
#pragma once

#include "sheet/MarkupNames.h"
#include "sheet/cmcCellCapsule.h"

// Dimmed text (a value that has no effect now) and read-only text, as
// 0x00BBGGRR colours.
inline constexpr CellColor kDimmedTextColour = 0xC0C0C0;   // RGB 192,192,192
inline constexpr CellColor kReadOnlyTextColour = 0x008080; // RGB 128,128,0
// The quarter pillar's bar.
inline constexpr CellColor kPillarColour = 0x808080; // RGB 128,128,128

class CatalogueCanvas {
public:
    virtual ~CatalogueCanvas() = default;
    // The colour of the cell's text instead of its font colour.
    virtual void SetTextColour(CellColor colour) = 0;
    // Paints a rectangle of the cell (grid pixels, right and bottom inclusive).
    virtual void FillRect(const CellRect& rect, CellColor colour) = 0;
};

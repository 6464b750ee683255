// Draws one cell of a sheet on a drawing surface: joined cells, background
// and tints, lines, fonts and colours, the catalogue's text, wrapping,
// alignment, clipping and the warning and error marks. It knows nothing of
// scrolling: the screen, the printer and the preview give it the cell's
// rectangle on their surface.
#pragma once

#include "sheet/CellCanvas.h"
#include "sheet/SystemColours.h"

class cuiSheet;

class SheetCellPainter {
public:
    explicit SheetCellPainter(cuiSheet& sheet) : sheet_(sheet) {}

    // The palette that system colours resolve through; the tints follow it
    // at the next cell drawn.
    void SetSystemColours(const SystemColours& colours) { colours_ = colours; }
    const SystemColours& Colours() const { return colours_; }

    struct Result {
        bool drawn = false;
        // The cell to the right follows this row's highlight and is to be
        // drawn again.
        bool invalidateNext = false;
    };
    // Draws slot (col, row) over rect; gridFocused picks the highlight of
    // selected cells on screen.
    Result DrawCell(CellCanvas& canvas, int col, int row, CellRect rect, bool gridFocused);

    // The tints as last computed.
    CellColor SelectedLineTint() const { return lineTint_; }
    CellColor InactiveTint() const { return inactiveTint_; }

private:
    void UpdateTints();

    cuiSheet& sheet_;
    SystemColours colours_ = SystemColours::Classic();
    CellColor lastWindow_ = 0xFFFFFFFF;
    CellColor lastText_ = 0xFFFFFFFF;
    CellColor lineTint_ = 0;
    CellColor inactiveTint_ = 0;
};

// Greedy re-breaking by characters: a line feed goes before each character
// that would make its line wider than limit; line feeds in the text stay.
std::string WrapCellText(TextMetrics& metrics, const CellFont& font, std::string_view text,
                         int limit);

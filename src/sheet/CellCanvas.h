// The drawing surface a cell is drawn on: the grid on screen, a printer page
// or a preview bitmap. The cell painter and the field catalogue draw through
// it; each surface resolves system colours itself.
#pragma once

#include "sheet/CellFont.h"
#include "sheet/TextMetrics.h"
#include "sheet/cmcCellCapsule.h"

#include <string_view>

// The marks a cell may carry: the warning and error marks of a checked value
// (an image on screen, a drawn shape when printing) and the tick of a set bit.
enum class CellMark { Warning, Error, Tick };

// Measuring (LineExtent) is the surface's own, so that texts are measured in
// the fonts they are drawn with.
class CellCanvas : public TextMetrics {
public:
    // Draws one line transparently with its top left corner at (x, y); with a
    // clip, nothing outside it is touched.
    virtual void DrawText(int x, int y, const CellFont& font, CellColor colour,
                          std::string_view line, const CellRect* clip) = 0;
    // Paints a rectangle (right and bottom inclusive).
    virtual void FillRect(const CellRect& rect, CellColor colour) = 0;
    // A line one pixel wide from (x1, y1) to (x2, y2), both ends included.
    virtual void DrawLine(int x1, int y1, int x2, int y2, CellColor colour) = 0;
    // A mark filling the square box: warning and error as the surface's
    // images, or as drawn shapes when asShape (printing); the tick in the
    // colour given.
    virtual void DrawMark(CellMark mark, const CellRect& box, bool asShape, CellColor colour) = 0;
    // The width of the warning and error images on this surface.
    virtual int MarkImageWidth() const = 0;

    // The colour the current cell's text is drawn in instead of its font
    // colour: the catalogue sets it while it answers a drawing request; the
    // painter clears it before each cell.
    void SetTextColour(CellColor colour) {
        textColour_ = colour;
        hasTextColour_ = true;
    }
    void ClearTextColour() { hasTextColour_ = false; }
    bool HasTextColour() const { return hasTextColour_; }
    CellColor TextColour() const { return textColour_; }

private:
    CellColor textColour_ = 0;
    bool hasTextColour_ = false;
};

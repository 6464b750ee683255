// Turns the mark-up's colours (0x00BBGGRR, or a system colour such as
// clWindow) into Qt colours, the system colours from a palette.
#pragma once

#include "sheet/MarkupNames.h"
#include "sheet/SystemColours.h"

#include <QColor>

class QPalette;

// A plain 0x00BBGGRR colour.
QColor ToQColor(CellColor colour);
// A plain colour as it is, a system colour as the palette gives it.
QColor ToQColor(CellColor colour, const QPalette& palette);
// The system colours of the sheets taken from a palette (the desktop's
// classic colours for those a palette has no role for).
SystemColours SystemColoursOf(const QPalette& palette);

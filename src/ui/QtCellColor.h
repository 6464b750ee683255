// Turns the mark-up's colours (0x00BBGGRR, or a system colour such as
// clWindow) into Qt colours, the system colours from a palette.
#pragma once

#include "sheet/MarkupNames.h"

#include <QColor>
#include <QPalette>

QColor ToQColor(CellColor colour, const QPalette& palette);

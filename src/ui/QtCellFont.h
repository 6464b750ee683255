// Turns the mark-up's font record into a Qt font.
#pragma once

#include "sheet/CellFont.h"

#include <QFont>

// The program's default face (a face the platform may not have) becomes the
// platform's own user-interface face; other faces are asked for by name and
// left to the platform's font substitution. A negative height is the
// character height in pixels, a positive one the cell height.
QFont ToQFont(const CellFont& font);

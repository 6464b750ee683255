// Fonts of forms and dialogs, read from the overlay: either a whole cell
// description (whose cell's font is taken) or a bare font specification.
#pragma once

#include "sheet/CellFont.h"

#include <string_view>

class cmcGTex;

// The font of the cell that line 0 of the entry describes; the platform
// default font when the cell and its models name none.
CellFont CellDescriptionFont(cmcGTex& store, std::string_view key, std::string_view defaultFace);

// Line 0 of the entry applied as a font specification to the platform default.
CellFont FontSpecificationFont(cmcGTex& store, std::string_view key, std::string_view defaultFace);

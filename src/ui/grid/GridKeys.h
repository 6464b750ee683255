// Turns Qt key events into the keys and modifier bits a sheet takes.
#pragma once

#include "sheet/cuiSheet.h"

#include <Qt>

SheetKey SheetKeyOf(int qtKey);
unsigned SheetModifiersOf(Qt::KeyboardModifiers modifiers);

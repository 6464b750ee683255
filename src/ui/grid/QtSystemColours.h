// The system colours of the sheets taken from a Qt palette.
#pragma once

#include "sheet/SystemColours.h"

class QPalette;

SystemColours SystemColoursOf(const QPalette& palette);

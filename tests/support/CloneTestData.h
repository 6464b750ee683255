// Test helpers for the clone tests: the program's English texts and the
// default image of a destination.
#pragma once

#include "radio/image/cmcEeprom.h"

class cmcGTex;

cmcGTex& EnglishTexts();
cmcEeprom DefaultImageOf(int destination);

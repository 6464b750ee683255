// Where the context-help pop-up opens: centred horizontally on the mouse
// with its top edge at the mouse, above the mouse when it would reach below
// the work area, and against the work area's right edge when it would reach
// beyond it.
#pragma once

#include "base/WindowBounds.h"

struct PopupPosition {
    int left = 0;
    int top = 0;
    bool operator==(const PopupPosition&) const = default;
};

PopupPosition PlaceHelpPopup(int cursorX, int cursorY, int width, int height, const WorkArea& work);

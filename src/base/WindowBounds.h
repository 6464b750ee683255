// Placement rules of the main window: the stored bounds are pulled back onto
// the desktop's work area so that a strip of the window stays reachable.
#pragma once

struct WindowBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The work area as left, top, right and bottom edges (right and bottom
// exclusive, as the desktop reports them).
struct WorkArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Moves the bounds so that at least 16 pixels lie inside the work area
// horizontally and the top edge is not above it; the size never changes.
WindowBounds ClampToWorkArea(WindowBounds bounds, const WorkArea& work);

/*
 * Clamps to the left, then the bottom, then the right edge. If the pop-up is wider than the work
 * area, the right clamp wins.
 */
#include "app/HelpPopupPlacement.h"

PopupPosition PlaceHelpPopup(int cursorX, int cursorY, int width, int height,
                             const WorkArea& work) {
    PopupPosition at{cursorX - width / 2, cursorY};
    if (at.left < work.left)
        at.left = work.left;
    if (at.top + height > work.bottom)
        at.top = cursorY - height >= work.top ? cursorY - height : work.bottom - height;
    if (at.left + width > work.right)
        at.left = work.right - width;
    return at;
}

/*
 * Pulls stored window bounds back onto the work area, one edge at a time.
 */
#include "base/WindowBounds.h"

namespace {
constexpr int kReachableStrip = 16;
}

WindowBounds ClampToWorkArea(WindowBounds b, const WorkArea& work) {
    if (b.left > work.right - kReachableStrip)
        b.left = work.right - kReachableStrip;
    if (b.top > work.bottom - kReachableStrip)
        b.top = work.bottom - kReachableStrip;
    // With work.left 0, left -500 and width 300, the right edge lies at -200, so left becomes
    // -284, leaving 16 pixels inside.
    if (b.left + b.width < work.left + kReachableStrip)
        b.left = work.left - b.width + kReachableStrip;
    if (b.top < work.top)
        b.top = work.top;
    return b;
}

/*
 * Checks that ClampToWorkArea moves a stored window until a 16-pixel strip lies inside the work
 * area, never above its top, and keeps width and height. Example: a left of 5000 on a 1920-wide
 * desktop becomes 1920 − 16 = 1904, and a left of −2000 becomes 16 − 800 = −784.
 */
#include "base/WindowBounds.h"

#include <gtest/gtest.h>

TEST(WindowBounds, ClampKeepsAStripInsideTheWorkArea) {
    const WorkArea desktop{0, 0, 1920, 1040};
    struct Case {
        WindowBounds stored;
        int left, top;
    };
    const Case cases[] = {
        {{100, 100, 800, 600}, 100, 100},    // inside: unchanged
        {{5000, 100, 800, 600}, 1904, 100},  // far right
        {{100, 3000, 800, 600}, 100, 1024},  // far below
        {{-2000, 100, 800, 600}, -784, 100}, // far left: 16 pixels stay
        {{100, -300, 800, 600}, 100, 0},     // above: moved to the top edge
        {{5000, 5000, 800, 600}, 1904, 1024},
    };
    for (const Case& c : cases) {
        const WindowBounds b = ClampToWorkArea(c.stored, desktop);
        EXPECT_EQ(b.left, c.left) << c.stored.left << "," << c.stored.top;
        EXPECT_EQ(b.top, c.top) << c.stored.left << "," << c.stored.top;
        EXPECT_EQ(b.width, 800);
        EXPECT_EQ(b.height, 600);
    }
}

TEST(WindowBounds, WorkAreaWithOffsetOrigin) {
    const WorkArea rightScreen{1920, 30, 3840, 1080};
    const WindowBounds b = ClampToWorkArea({0, 0, 400, 300}, rightScreen);
    // The clamp works from the area's own origin, so the result is 1920 − 400 + 16 = 1536.
    EXPECT_EQ(b.left, 1920 - 400 + 16);
    EXPECT_EQ(b.top, 30);
}

/*
 * Checks how form fonts are read from a text store. A cell description takes its font from the
 * cell model it names, and a bare font specification is applied over the platform default. Font
 * sizes convert to and from heights without integer overflow.
 */
#include "TestOverlay.h"
#include "sheet/FormFonts.h"
#include "text/cmcGTex.h"

#include <gtest/gtest.h>

TEST(FormFonts, CellDescriptionTakesTheModelsFontAndSpecificationAppliesToTheDefault) {
    // The Basic model's Font specification gives height -17 and leaves the face empty, so the
    // default face stays. An entry without a font yields the plain platform default.
    const TestOverlay overlay({"", "#GI_Form_Main_BasicCell", "{($Basic)}", "#CellModel_Basic",
                               "<-(Color=clWindow)(Font=DEFAULT_CHARSET,,clWindowText,-17,,,)",
                               "#CellModel_InitialDialog", "ANSI_CHARSET,Arial,,-12,,,",
                               "#GI_Plain", "no font here", "#End_Of_Ovl"});
    cmcGTex store;
    store.SetSource(&overlay.source);

    const CellFont main = CellDescriptionFont(store, "GI_Form_Main_BasicCell", kDefaultFaceName);
    EXPECT_EQ(main.height, -17);
    EXPECT_EQ(main.face, kDefaultFaceName);

    const CellFont dialog =
        FontSpecificationFont(store, "CellModel_InitialDialog", kDefaultFaceName);
    EXPECT_EQ(dialog.face, "Arial");
    EXPECT_EQ(dialog.height, -12);

    EXPECT_EQ(CellDescriptionFont(store, "GI_Plain", kDefaultFaceName),
              CellFont::PlatformDefault(kDefaultFaceName));
}

TEST(FormFonts, HugeSizesAndHeightsClampWithoutOverflow) {
    CellFont font = CellFont::PlatformDefault(kDefaultFaceName);
    font.SetSize(2147483647);
    EXPECT_EQ(font.height, -2147483647);
    EXPECT_GT(font.Size(), 0);
    font.SetSize(-2147483647 - 1);
    EXPECT_EQ(font.height, 2147483647);
    font.height = -2147483647 - 1;
    EXPECT_EQ(font.Size(), 1610612736); // 2^31 pixels at 96 per inch, in points
}

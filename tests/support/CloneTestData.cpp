/*
 * Test support: one shared English text store and freshly built default images for a destination.
 */
#include "CloneTestData.h"

#include "radio/image/DefaultImages.h"
#include "text/OverlaySource.h"
#include "text/cmcGTex.h"

cmcGTex& EnglishTexts() {
    static cmcGTex texts;
    // The overlay source is set once, on the first call.
    static const bool loaded = texts.SetSource(&kOverlayEnglish);
    (void)loaded;
    return texts;
}

cmcEeprom DefaultImageOf(int destination) {
    cmcEeprom image;
    // The image is resized before the fill.
    image.Resize(EepromMap::kImageSize);
    FillDefaultImage(image, destination);
    return image;
}

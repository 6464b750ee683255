/*
 * Supplies the simulator's starting memory from a destination's default image or a clone file, and
 * settles the radio's destination. A negative givenDestination means none was given.
 */
#include "sim/SimImage.h"

#include "files/QcfDocumentFile.h"
#include "files/QcfMessages.h"
#include "radio/image/DefaultImages.h"
#include "radio/image/RadioIdentity.h"
#include "radio/image/cmcEeprom.h"
#include "text/cmcGTex.h"

#include "base/NativePath.h"

#include <QString>

bool LoadSimImage(const std::string& file, int givenDestination, cmcEeprom& image, int& destination,
                  std::string& error) {
    // The image is resized first, so it has the document's size even when the file cannot be
    // opened.
    image.Resize(EepromMap::kImageSize);
    if (file.empty()) {
        destination = givenDestination >= 0 ? givenDestination : 0;
        FillDefaultImage(image, destination);
        return true;
    }
    const QcfOpenResult opened =
        OpenCloneFile(PathFromNative(file), image, RadioIdentity{}, nullptr);
    if (opened.code != 0) {
        cmcGTex texts;
        texts.SetSource(&kOverlayEnglish);
        // The code's text comes from the English overlay; a code with no text is reported by its
        // number instead.
        const std::string text = QcfErrorText(texts, opened.code);
        error =
            file + ": " + (text.empty() ? "clone file code " + std::to_string(opened.code) : text);
        return false;
    }
    // A file without a destination (16) gives a radio of destination 0.
    destination = givenDestination >= 0 ? givenDestination
                                        : (opened.destination < 16 ? opened.destination : 0);
    return true;
}

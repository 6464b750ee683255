/*
 * Keeps the two registered store pointers in file-local variables. The accessors pass them to
 * RequireProcessObject together with the store's name.
 */
#include "text/TextStores.h"

#include "base/ProcessObjects.h"

namespace {

cmcGTex* theTexts = nullptr;
cmcHelpGTex* theHelpTexts = nullptr;

} // namespace

void RegisterTextStores(cmcGTex* texts, cmcHelpGTex* helpTexts) {
    theTexts = texts;
    theHelpTexts = helpTexts;
}

cmcGTex& GTex() {
    return RequireProcessObject(theTexts, "cmcGTex");
}

cmcHelpGTex& HelpGTex() {
    return RequireProcessObject(theHelpTexts, "cmcHelpGTex");
}

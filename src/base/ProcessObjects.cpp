/*
 * Keeps the settings and event-manager pointers in file-local storage. The accessors return them
 * as references, or end through FatalError naming the type when unset, so callers never test for
 * null.
 */
#include "base/ProcessObjects.h"

#include "base/FatalError.h"

#include <string>

namespace {

indEnviron* theEnviron = nullptr;
cmcEvMan* theEvMan = nullptr;

} // namespace

void MissingProcessObject(const char* name) {
    FatalError(std::string("The application object '") + name + "' does not exist.");
}

void RegisterProcessObjects(indEnviron* environ, cmcEvMan* evMan) {
    theEnviron = environ;
    theEvMan = evMan;
}

indEnviron& Environ() {
    return RequireProcessObject(theEnviron, "indEnviron");
}

cmcEvMan& EvMan() {
    return RequireProcessObject(theEvMan, "cmcEvMan");
}

/*
 * Keeps the process-wide objects in one function-local static and creates or destroys them under a
 * nesting count. Creation happens only on the outermost InitAppObjects and destruction only on the
 * matching FinalAppObjects. The objects are registered with the spine and the text layer after
 * they are created and unregistered before they are destroyed. MainCtl hands out the main
 * controller through RequireProcessObject.
 */
#include "app/AppObjects.h"

#include "app/indMain.h"
#include "base/cmcEvMan.h"
#include "text/cmcGTex.h"

#include <memory>

namespace {

struct Objects {
    int count = 0;
    std::unique_ptr<indEnviron> environ;
    std::unique_ptr<cmcGTex> gtex;
    std::unique_ptr<cmcHelpGTex> helpGtex;
    std::unique_ptr<cmcEvMan> evMan;
    std::unique_ptr<indMain> main;
};

Objects& TheObjects() {
    static Objects objects;
    return objects;
}

} // namespace

void InitAppObjects(const std::vector<std::string>& arguments, EnvironPlatform platform) {
    Objects& o = TheObjects();
    // Post-decrement: only a call that finds the count at 0 creates the objects; later calls just
    // push it further below zero.
    if (o.count-- != 0)
        return;
    o.environ = std::make_unique<indEnviron>(kEnvironMutexName, kEnvironRegistryRoot, arguments,
                                             std::move(platform));
    o.gtex = std::make_unique<cmcGTex>();
    o.helpGtex = std::make_unique<cmcHelpGTex>();
    o.evMan = std::make_unique<cmcEvMan>();
    RegisterProcessObjects(o.environ.get(), o.evMan.get());
    RegisterTextStores(o.gtex.get(), o.helpGtex.get());
    o.main = std::make_unique<indMain>();
}

void FinalAppObjects() {
    Objects& o = TheObjects();
    if (++o.count != 0)
        return;
    o.main.reset();
    // Registrations are cleared before the resets, so no accessor can hand out a pointer to an
    // object already destroyed.
    RegisterTextStores(nullptr, nullptr);
    RegisterProcessObjects(nullptr, nullptr);
    o.evMan.reset();
    o.helpGtex.reset();
    o.gtex.reset();
    o.environ.reset();
}

indMain& MainCtl() {
    return RequireProcessObject(TheObjects().main.get(), "indMain");
}

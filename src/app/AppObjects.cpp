#include "app/AppObjects.h"

#include "app/FatalError.h"
#include "app/cmcEvMan.h"
#include "app/indMain.h"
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

template <typename T> T& Checked(const std::unique_ptr<T>& object, const char* name) {
    if (!object)
        FatalError(std::string("The application object '") + name + "' does not exist.");
    return *object;
}

} // namespace

void InitAppObjects(const std::vector<std::string>& arguments, EnvironPlatform platform) {
    Objects& o = TheObjects();
    if (o.count-- != 0)
        return;
    o.environ = std::make_unique<indEnviron>(kEnvironMutexName, kEnvironRegistryRoot, arguments,
                                             std::move(platform));
    o.gtex = std::make_unique<cmcGTex>();
    o.helpGtex = std::make_unique<cmcHelpGTex>();
    o.evMan = std::make_unique<cmcEvMan>();
    o.main = std::make_unique<indMain>();
}

void FinalAppObjects() {
    Objects& o = TheObjects();
    if (++o.count != 0)
        return;
    o.main.reset();
    o.evMan.reset();
    o.helpGtex.reset();
    o.gtex.reset();
    o.environ.reset();
}

indEnviron& Environ() {
    return Checked(TheObjects().environ, "indEnviron");
}
cmcGTex& GTex() {
    return Checked(TheObjects().gtex, "cmcGTex");
}
cmcHelpGTex& HelpGTex() {
    return Checked(TheObjects().helpGtex, "cmcHelpGTex");
}
cmcEvMan& EvMan() {
    return Checked(TheObjects().evMan, "cmcEvMan");
}
indMain& MainCtl() {
    return Checked(TheObjects().main, "indMain");
}

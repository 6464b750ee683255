// The five objects that live for the whole process: settings, the two text
// stores, the event manager and the main controller, created in that order and
// destroyed in reverse.
#pragma once

#include "app/indEnviron.h"

#include <string>
#include <vector>

class cmcEvMan;
class cmcGTex;
class cmcHelpGTex;
class indMain;

// Creates the objects when the nesting count goes from 0 to -1; nested calls
// only count.
void InitAppObjects(const std::vector<std::string>& arguments, EnvironPlatform platform);

// Destroys them, in reverse order, when the count comes back to 0; the
// settings object writes the settings on its way out.
void FinalAppObjects();

indEnviron& Environ();
cmcGTex& GTex();
cmcHelpGTex& HelpGTex();
cmcEvMan& EvMan();
indMain& MainCtl();

// Keeps the objects alive for a scope.
class AppObjectsScope {
public:
    AppObjectsScope(const std::vector<std::string>& arguments, EnvironPlatform platform) {
        InitAppObjects(arguments, std::move(platform));
    }
    ~AppObjectsScope() { FinalAppObjects(); }
    AppObjectsScope(const AppObjectsScope&) = delete;
    AppObjectsScope& operator=(const AppObjectsScope&) = delete;
};

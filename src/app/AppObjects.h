// The five objects that live for the whole process: settings, the two text
// stores, the event manager and the main controller, created in that order and
// destroyed in reverse. Each layer reaches its own through its accessors
// (Environ and EvMan in the spine, GTex and HelpGTex in the text layer).
#pragma once

#include "base/ProcessObjects.h"
#include "base/indEnviron.h"
#include "text/TextStores.h"

#include <string>
#include <vector>

class indMain;

// Creates the objects when the nesting count goes from 0 to -1; nested calls
// only count.
void InitAppObjects(const std::vector<std::string>& arguments, EnvironPlatform platform);

// Destroys them, in reverse order, when the count comes back to 0; the
// settings object writes the settings on its way out.
void FinalAppObjects();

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

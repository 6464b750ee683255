// The spine's process-wide objects, the settings and the event manager, as
// every layer reaches them. The application creates them and registers them
// here for the life of the process.
#pragma once

class cmcEvMan;
class indEnviron;

// Ends the program through the fatal-error path when the object is not
// registered.
indEnviron& Environ();
cmcEvMan& EvMan();

// nullptr unregisters.
void RegisterProcessObjects(indEnviron* environ, cmcEvMan* evMan);

// The object a layer registered, or the fatal error that names it.
[[noreturn]] void MissingProcessObject(const char* name);
template <typename T> T& RequireProcessObject(T* object, const char* name) {
    if (!object)
        MissingProcessObject(name);
    return *object;
}

// Routes the failures no caller handles into the one fatal-error path, so
// that the process ends with status 3 and a message instead of an abort:
// running out of memory (a failed operator new, or a std::bad_alloc from Qt's
// containers that nothing catches) and any other uncaught exception.
#pragma once

// Installs the new-handler and the terminate handler; called once at the
// start of every program.
void InstallFatalErrorTraps();

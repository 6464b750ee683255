// The one path for faults of the program's own texts and tables: the installed
// handler reports the text, then the process ends with status 3.
#pragma once

#include <functional>
#include <string>

using FatalErrorHandler = std::function<void(const std::string& text)>;

// Exit status of a process ended by a fatal internal error.
inline constexpr int kFatalExitStatus = 3;

// Installs the handler (GUI: message box; CLI: standard error; tests: throw).
// Returns the previous one. An empty handler restores the default, which
// prints the text on standard error.
FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler);

// Reports the text through the handler and ends the process with status 3.
// A handler that throws leaves through the exception instead.
[[noreturn]] void FatalError(const std::string& text);

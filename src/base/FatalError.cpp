/*
 * Holds one replaceable handler for fatal texts, which by default prints to standard error.
 * FatalError reports through the handler, flushes every C stream and ends with status 3 without
 * running exit-time cleanup.
 */
#include "base/FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void PrintToStandardError(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

FatalErrorHandler& CurrentHandler() {
    static FatalErrorHandler handler = PrintToStandardError;
    return handler;
}

} // namespace

FatalErrorHandler SetFatalErrorHandler(FatalErrorHandler handler) {
    if (!handler)
        handler = PrintToStandardError;
    return std::exchange(CurrentHandler(), std::move(handler));
}

void FatalError(const std::string& text) {
    CurrentHandler()(text);
    std::fflush(nullptr);
    std::_Exit(kFatalExitStatus);
}

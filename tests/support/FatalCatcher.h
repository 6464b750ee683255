// Test helper: while alive, a fatal internal error throws FatalErrorThrown
// (carrying the text) instead of ending the test process.
#pragma once

#include "base/FatalError.h"

#include <stdexcept>
#include <string>

struct FatalErrorThrown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FatalCatcher {
public:
    FatalCatcher()
        : previous_(
              SetFatalErrorHandler([](const std::string& text) { throw FatalErrorThrown(text); })) {
    }
    ~FatalCatcher() { SetFatalErrorHandler(previous_); }
    FatalCatcher(const FatalCatcher&) = delete;
    FatalCatcher& operator=(const FatalCatcher&) = delete;

private:
    FatalErrorHandler previous_;
};

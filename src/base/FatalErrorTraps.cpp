/*
 * Turns a failed allocation and any uncaught exception into FatalError, so both end with status 3
 * and a text. The first trap to fire sets the ending flag. A later trap, reached because reporting
 * the first failure ran out of memory or threw, writes a fixed text with a plain system call and
 * exits at once.
 */
#include "base/FatalErrorTraps.h"

#include "base/FatalError.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

constexpr const char* kOutOfMemory = "Out of memory.";

std::atomic<bool> ending{false};

// A second failure while the first is being reported (the report itself may
// need memory) ends at once, without allocating.
void EndQuietlyIfEnding() {
    if (!ending.exchange(true))
        return;
    constexpr char kText[] = "Out of memory.\n";
    const ssize_t written = write(STDERR_FILENO, kText, sizeof kText - 1);
    static_cast<void>(written);
    std::_Exit(kFatalExitStatus);
}

void OnOutOfMemory() {
    EndQuietlyIfEnding();
    FatalError(kOutOfMemory);
}

void OnTerminate() {
    EndQuietlyIfEnding();
    std::string text = "Unexpected internal error.";
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            text = kOutOfMemory;
        } catch (const std::exception& e) {
            // Other exceptions append their what() text; one that is no std::exception keeps the
            // plain text.
            text += std::string(" ") + e.what();
        } catch (...) {
        }
    }
    FatalError(text);
}

} // namespace

void InstallFatalErrorTraps() {
    std::set_new_handler(OnOutOfMemory);
    std::set_terminate(OnTerminate);
}

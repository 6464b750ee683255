/*
 * Start records the time source's current millisecond count; Remaining subtracts that start from
 * the current count and clears active_ once the duration has run out.
 */
#include "base/cmcTick.h"

#include "base/TimeSource.h"

void cmcTick::Start(std::uint32_t durationMs) {
    duration_ = durationMs;
    start_ = CurrentTimeSource().NowMs();
    active_ = true;
}

std::uint32_t cmcTick::Remaining() {
    if (!active_)
        return 0;
    // Unsigned subtraction gives the elapsed time modulo 2^32.
    const std::uint32_t elapsed = CurrentTimeSource().NowMs() - start_;
    if (elapsed < duration_)
        return duration_ - elapsed;
    active_ = false;
    return 0;
}

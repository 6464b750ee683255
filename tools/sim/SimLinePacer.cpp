#include "sim/SimLinePacer.h"

#include <algorithm>

void SimLinePacer::SetLine(unsigned baud, int bitsPerByte) {
    if (baud == 0 || bitsPerByte <= 0)
        return;
    byteTime_ = std::chrono::nanoseconds(1'000'000'000LL * bitsPerByte / baud);
}

std::size_t SimLinePacer::Allowance(Clock::time_point now) const {
    const Clock::duration ahead = now + kLead - std::max(lineFreeAt_, now);
    if (ahead <= Clock::duration::zero() || byteTime_ <= Clock::duration::zero())
        return 0;
    return static_cast<std::size_t>(ahead / byteTime_);
}

void SimLinePacer::Sent(std::size_t count, Clock::time_point now) {
    lineFreeAt_ = std::max(lineFreeAt_, now) + byteTime_ * static_cast<long long>(count);
}

SimLinePacer::Clock::duration SimLinePacer::Wait(Clock::time_point now) const {
    // Sleep until half the lead is free again, so that bytes go in bursts,
    // and at least until one byte fits.
    const Clock::duration halfLead = lineFreeAt_ - kLead / 2 - now;
    const Clock::duration oneByte = lineFreeAt_ + byteTime_ - kLead - now;
    return std::max({Clock::duration::zero(), halfLead, oneByte});
}

// The clock and timer seam: everything in the program that measures time or
// runs periodically asks the current time source, so tests can drive time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// A periodic timer created by a time source; its callback runs on the
// program's one thread every interval while the timer is running.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Milliseconds of a monotonic counter that wraps at 2^32.
    virtual std::uint32_t NowMs() const = 0;
    virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) = 0;
};

// The process-wide time source; by default one backed by Qt's event loop.
TimeSource& CurrentTimeSource();

// Installs another time source (tests); nullptr restores the default.
// Returns the previous one installed, or nullptr for the default.
TimeSource* SetTimeSource(TimeSource* source);

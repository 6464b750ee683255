// Test clock: time stands still until the test advances it, and timers fire
// in order of their due times on the way, each seeing its own due time.
#pragma once

#include "base/TimeSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ManualTimeSource : public TimeSource {
public:
    // startMs lets a test begin just before the counter wraps at 2^32.
    explicit ManualTimeSource(std::uint32_t startMs = 0);
    ~ManualTimeSource() override;
    ManualTimeSource(const ManualTimeSource&) = delete;
    ManualTimeSource& operator=(const ManualTimeSource&) = delete;

    std::uint32_t NowMs() const override;
    // Interval 0 counts as 1 ms.
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override;

    // Moves time forward by ms, firing each timer due on the way at its due
    // time (equal due times: the timer started first). Timers started,
    // stopped or destroyed by a callback take effect at once, and a callback
    // may call Advance itself, as a nested event loop would.
    void Advance(std::uint32_t ms);

    // Every reading of NowMs moves time forward by ms without firing timers,
    // so that code waiting on the clock in a loop comes to an end. 0 (the
    // default) turns this off.
    void SetStepPerRead(std::uint32_t ms) { stepPerRead_ = ms; }

    // Timers alive, and those of them that are running.
    std::size_t TimerCount() const { return timers_.size(); }
    std::size_t RunningTimerCount() const;

private:
    class ManualTimer;
    ManualTimer* NextDue(std::uint64_t limit) const;

    mutable std::uint64_t now_;
    std::uint32_t stepPerRead_ = 0;
    std::uint64_t nextSequence_ = 0;
    std::vector<ManualTimer*> timers_;
};

// Installs a time source for the life of the scope, then restores the
// previous one.
class TimeSourceScope {
public:
    explicit TimeSourceScope(TimeSource& source) : previous_(SetTimeSource(&source)) {}
    ~TimeSourceScope() { SetTimeSource(previous_); }
    TimeSourceScope(const TimeSourceScope&) = delete;
    TimeSourceScope& operator=(const TimeSourceScope&) = delete;

private:
    TimeSource* previous_;
};

/*
 * Keeps a 64-bit time in milliseconds and a list of the timers it created. Each timer adds itself
 * to the list when built and removes itself when destroyed, and the source detaches any timers
 * still alive when it dies. Advance picks the earliest running timer due by the target, moves time
 * to its due time, schedules it one interval later and fires it; once no timer is due it settles
 * at the target.
 */
#include "ManualTimeSource.h"

#include <algorithm>
#include <utility>

class ManualTimeSource::ManualTimer : public Timer {
public:
    ManualTimer(ManualTimeSource& source, std::function<void()> onTick)
        : source_(&source), onTick_(std::move(onTick)) {
        source_->timers_.push_back(this);
    }
    ~ManualTimer() override {
        if (source_)
            std::erase(source_->timers_, this);
    }

    void Start(int intervalMs) override {
        if (!source_)
            return;
        // Intervals of zero or less become 1 ms, so Advance always moves forward between two
        // firings of the same timer.
        interval_ = std::max(intervalMs, 1);
        due_ = source_->now_ + static_cast<std::uint64_t>(interval_);
        // The sequence number settles equal due times in favour of the timer started earlier; a
        // restart gives the timer a new, later sequence.
        sequence_ = source_->nextSequence_++;
        running_ = true;
    }
    void Stop() override { running_ = false; }
    bool IsRunning() const override { return running_; }

    ManualTimeSource* source_;
    std::function<void()> onTick_;
    int interval_ = 1;
    std::uint64_t due_ = 0;
    std::uint64_t sequence_ = 0;
    bool running_ = false;
};

ManualTimeSource::ManualTimeSource(std::uint32_t startMs) : now_(startMs) {}

ManualTimeSource::~ManualTimeSource() {
    for (ManualTimer* timer : timers_) {
        // A detached timer ignores Start and skips removing itself, so it may outlive the source.
        timer->source_ = nullptr;
        timer->running_ = false;
    }
}

std::uint32_t ManualTimeSource::NowMs() const {
    // Truncating to 32 bits makes readings wrap like the real counter; e.g. start 4294967295
    // advanced by 2 reads 1.
    const auto now = static_cast<std::uint32_t>(now_);
    now_ += stepPerRead_;
    return now;
}

std::unique_ptr<Timer> ManualTimeSource::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<ManualTimer>(*this, std::move(onTick));
}

void ManualTimeSource::Advance(std::uint32_t ms) {
    const std::uint64_t target = now_ + ms;
    while (ManualTimer* timer = NextDue(target)) {
        // The max stops time from going back when a nested Advance inside a callback has already
        // moved it past this due time.
        now_ = std::max(now_, timer->due_);
        // The next due time is set before the callback, so a Stop or Start inside the callback
        // takes precedence.
        timer->due_ = now_ + static_cast<std::uint64_t>(timer->interval_);
        // The callback may destroy its own timer, so it runs from a copy.
        const std::function<void()> onTick = timer->onTick_;
        onTick();
    }
    now_ = std::max(now_, target);
}

std::size_t ManualTimeSource::RunningTimerCount() const {
    return static_cast<std::size_t>(std::count_if(
        timers_.begin(), timers_.end(), [](const ManualTimer* t) { return t->running_; }));
}

ManualTimeSource::ManualTimer* ManualTimeSource::NextDue(std::uint64_t limit) const {
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : timers_) {
        if (!timer->running_ || timer->due_ > limit)
            continue;
        if (!next || timer->due_ < next->due_ ||
            (timer->due_ == next->due_ && timer->sequence_ < next->sequence_))
            next = timer;
    }
    return next;
}

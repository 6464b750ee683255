#include "base/cmcTask.h"

#include <utility>

void cmcTaskDisposer::operator()(cmcTask* task) const {
    task->Stop();
    task->DestroyLater();
}

cmcTaskPtr cmcTask::Create() {
    return cmcTaskPtr(new cmcTask);
}

cmcTask::cmcTask() : timer_(CurrentTimeSource().CreateTimer([this] { Tick(); })) {}

cmcTask::~cmcTask() = default;

void cmcTask::SetCallback(Callback callback) {
    callback_ = std::move(callback);
    callbackChanged_ = true;
}

bool cmcTask::SetPeriod(int periodMs) {
    if (periodMs < 0) {
        timer_->Stop();
    } else {
        const int interval = periodMs == 0 ? 1 : periodMs;
        // Setting the running interval again must not push the next tick back.
        if (!timer_->IsRunning() || interval != interval_) {
            interval_ = interval;
            timer_->Start(interval);
        }
    }
    return !timer_->IsRunning();
}

void cmcTask::Stop() {
    SetCallback(nullptr);
    SetPeriod(-1);
}

void cmcTask::DestroyLater() {
    destroyRequested_ = true;
    if (!busy_ && !timer_->IsRunning()) {
        delete this;
        return;
    }
    SetPeriod(1);
}

bool cmcTask::IsRunning() const {
    return timer_->IsRunning();
}

void cmcTask::Tick() {
    if (busy_)
        return;
    if (destroyRequested_) {
        delete this;
        return;
    }
    if (!callback_)
        return;
    // The callback runs from a local copy so that it may replace or forget
    // itself (SetCallback, Stop) while it runs; the copy returns to its place
    // afterwards unless that happened, also when the callback throws.
    busy_ = true;
    Callback running = std::move(callback_);
    callback_ = nullptr;
    callbackChanged_ = false;
    struct Finish {
        cmcTask& task;
        Callback& running;
        ~Finish() {
            if (!task.callbackChanged_)
                task.callback_ = std::move(running);
            task.busy_ = false;
        }
    } finish{*this, running};
    running(*this);
}

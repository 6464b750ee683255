// A periodic callback on a timer of the current time source, guarded so that
// a callback that runs a nested event loop is not entered again meanwhile.
#pragma once

#include "base/TimeSource.h"

#include <functional>
#include <memory>

class cmcTask;

// Disposes of a task that may still be running, even from inside its own
// callback: forget the callback, stop, and let the task delete itself.
struct cmcTaskDisposer {
    void operator()(cmcTask* task) const;
};

using cmcTaskPtr = std::unique_ptr<cmcTask, cmcTaskDisposer>;

class cmcTask {
public:
    using Callback = std::function<void(cmcTask& task)>;

    // A new task is stopped and has no callback. Tasks live on the heap only,
    // because a task may delete itself.
    static cmcTaskPtr Create();

    cmcTask(const cmcTask&) = delete;
    cmcTask& operator=(const cmcTask&) = delete;

    void SetCallback(Callback callback);

    // A negative period stops the timer; otherwise the timer runs every
    // periodMs (0 counts as 1). Returns true when the timer is not running.
    bool SetPeriod(int periodMs);

    // Forgets the callback and stops the timer.
    void Stop();

    // Deletes the task: at once when it is stopped and not inside its
    // callback, otherwise at its next tick outside the callback.
    void DestroyLater();

    bool IsRunning() const;

private:
    cmcTask();
    ~cmcTask();
    void Tick();

    std::unique_ptr<Timer> timer_;
    Callback callback_;
    int interval_ = 0;
    bool busy_ = false;
    bool callbackChanged_ = false;
    bool destroyRequested_ = false;
};

// Time source on Qt Core: a monotonic clock and QTimer-driven timers that run
// in the thread's event loop.
#pragma once

#include "base/TimeSource.h"

#include <QElapsedTimer>

class QtTimeSource : public TimeSource {
public:
    QtTimeSource();
    std::uint32_t NowMs() const override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override;

private:
    QElapsedTimer elapsed_;
};

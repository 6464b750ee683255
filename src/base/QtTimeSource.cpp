/*
 * Adapts Qt to the time seam: NowMs reads an elapsed timer started at construction, and each timer
 * wraps a QTimer whose timeout calls the stored callback.
 */
#include "base/QtTimeSource.h"

#include <QTimer>

#include <utility>

namespace {

class QtTimer : public Timer {
public:
    explicit QtTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { onTick_(); });
    }
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }
    bool IsRunning() const override { return timer_.isActive(); }

private:
    std::function<void()> onTick_;
    QTimer timer_;
};

} // namespace

QtTimeSource::QtTimeSource() {
    elapsed_.start();
}

std::uint32_t QtTimeSource::NowMs() const {
    // The 64-bit count is cut to 32 bits, so the value wraps after about 49.7 days.
    return static_cast<std::uint32_t>(elapsed_.elapsed());
}

std::unique_ptr<Timer> QtTimeSource::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<QtTimer>(std::move(onTick));
}

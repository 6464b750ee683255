// A one-shot countdown in milliseconds on the current time source's counter,
// correct across the wrap of the counter at 2^32.
#pragma once

#include <cstdint>

class cmcTick {
public:
    // Starts counting down durationMs from now.
    void Start(std::uint32_t durationMs);

    // Milliseconds left; 0 when not active. Once the duration has passed the
    // tick becomes inactive and reports 0.
    std::uint32_t Remaining();

    bool IsActive() const { return active_; }

private:
    std::uint32_t duration_ = 0;
    std::uint32_t start_ = 0;
    bool active_ = false;
};

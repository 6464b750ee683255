// Paces bytes at the speed of a serial line: each byte occupies the line for
// its start, data, parity and stop bits, and a byte may be handed over only
// when the line would be free for it. A lead of 20 ms plays the part of the
// transmit queue: bytes leave in small bursts, and a late wake-up of the
// host does not leave the line idle.
#pragma once

#include <chrono>
#include <cstddef>

class SimLinePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds kLead{20000};

    // Speed in bits per second and bits per byte on the line (10 for 8N1).
    void SetLine(unsigned baud, int bitsPerByte);
    Clock::duration ByteTime() const { return byteTime_; }

    // How many bytes may be handed over at `now`.
    std::size_t Allowance(Clock::time_point now) const;
    // Records that count bytes were handed over at `now`.
    void Sent(std::size_t count, Clock::time_point now);
    // How long from `now` until the next burst of at least one byte may go.
    Clock::duration Wait(Clock::time_point now) const;

private:
    Clock::duration byteTime_ = std::chrono::nanoseconds(10'000'000'000LL / 9600);
    Clock::time_point lineFreeAt_{};
};

// Cuts frames out of a received byte stream: every 0xFE starts a frame
// afresh (so any number of them counts as one), bytes before a 0xFE are
// skipped, 0xFD ends the frame.
#pragma once

#include <cstdint>
#include <vector>

class SimFrameReader {
public:
    // Longer frames are dropped: no frame of the protocol comes near it.
    static constexpr std::size_t kMaxLength = 1100;

    // Takes one byte; true when it completed a frame, which Frame() then
    // holds without preamble and end byte (destination, source, command,
    // payload).
    bool Push(std::uint8_t byte);
    const std::vector<std::uint8_t>& Frame() const { return frame_; }

private:
    bool inFrame_ = false;
    bool complete_ = false;
    std::vector<std::uint8_t> frame_;
};

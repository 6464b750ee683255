/*
 * Runs SimFrameReader's byte-by-byte states: outside a frame, inside one, and just completed.
 */
#include "sim/SimFrameReader.h"

#include "sim/SimWire.h"

bool SimFrameReader::Push(std::uint8_t byte) {
    // A completed frame stays in Frame() only until the next Push.
    if (complete_) {
        frame_.clear();
        complete_ = false;
    }
    if (byte == SimWire::kPreamble) {
        frame_.clear();
        inFrame_ = true;
        return false;
    }
    if (!inFrame_)
        return false;
    if (byte == SimWire::kEnd) {
        inFrame_ = false;
        complete_ = true;
        return true;
    }
    if (frame_.size() >= kMaxLength) {
        frame_.clear();
        inFrame_ = false;
        return false;
    }
    frame_.push_back(byte);
    return false;
}

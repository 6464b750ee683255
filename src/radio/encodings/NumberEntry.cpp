/*
 * Reads, shows and steps integer settings. Parse and Text apply displayOffset_ in opposite
 * directions, so the text is always value + offset. Next and Previous wrap at the range ends
 * through Wrap.
 */
#include "radio/encodings/NumberEntry.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// A maximum below the minimum is raised to it, and a step below 1 becomes 1.
NumberEntry::NumberEntry(int minimum, int maximum, int step, int displayOffset)
    : minimum_(minimum), maximum_(std::max(minimum, maximum)), step_(std::max(step, 1)),
      displayOffset_(displayOffset) {}

std::string NumberEntry::Text(int value) const {
    return std::to_string(static_cast<long long>(value) + displayOffset_);
}

std::optional<int> NumberEntry::Parse(std::string_view typed) const {
    // Far beyond any range; larger numbers are held here before clamping.
    constexpr long long kLimit = 1000000000000LL;
    // This is the position of the first digit; signs and letters before it are skipped.
    const std::size_t first = std::find_if(typed.begin(), typed.end(), IsDigit) - typed.begin();
    if (first == typed.size())
        return std::nullopt;
    long long number = 0;
    for (std::size_t at = first; at < typed.size() && IsDigit(typed[at]); ++at)
        number = std::min(number * 10 + (typed[at] - '0'), kLimit);
    // Only a '-' directly before the digits counts: "-5" is negative, while "- 5" reads as 5.
    if (first > 0 && typed[first - 1] == '-')
        number = -number;
    // With an offset of 1 and a range of 0-9, "10" gives 9.
    long long value = number - displayOffset_;
    if (step_ != 1) {
        // Halves away from zero: a remainder of at least half a step rounds up.
        const long long magnitude = value < 0 ? -value : value;
        // With step 10, 205 gives 20 + 1 steps, which is 210, and -205 gives -210; 204 gives 200.
        const long long rounded = magnitude / step_ + (2 * (magnitude % step_) >= step_ ? 1 : 0);
        value = (value < 0 ? -rounded : rounded) * step_;
    }
    return static_cast<int>(std::clamp<long long>(value, minimum_, maximum_));
}

int NumberEntry::Next(int value) const {
    return Wrap(static_cast<long long>(value) + step_);
}

int NumberEntry::Previous(int value) const {
    return Wrap(static_cast<long long>(value) - step_);
}

// Wrapping jumps to the opposite end and drops any remainder: with range 200-850 and step 10,
// Next(850) gives 200 and Previous(200) gives 850.
int NumberEntry::Wrap(long long value) const {
    if (value > maximum_)
        return minimum_;
    if (value < minimum_)
        return maximum_;
    return static_cast<int>(value);
}

bool NumberEntry::StartsEntry(char key) const {
    return IsDigit(key) || (key == '-' && minimum_ < 0);
}

// Number entry of setting cells: a value in a range with a step and a display
// offset (a value 0-9 shown as 1-10), its text, typed text and stepping with
// space and backspace.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class NumberEntry {
public:
    // minimum <= maximum; step >= 1; the text shows value + displayOffset.
    NumberEntry(int minimum, int maximum, int step = 1, int displayOffset = 0);

    // "%d" of value + displayOffset.
    std::string Text(int value) const;

    // The first number in the text (a "-" right before its digits makes it
    // negative) less the display offset, rounded to the nearest multiple of
    // the step (halves away from zero) and clamped to the range. Nothing when
    // the text has no digits: such an entry changes nothing.
    std::optional<int> Parse(std::string_view typed) const;

    // One step up or down; passing the maximum gives the minimum and passing
    // the minimum gives the maximum.
    int Next(int value) const;
    int Previous(int value) const;

    // A key that opens the editor with itself typed: a digit, or "-" when the
    // range allows negative values.
    bool StartsEntry(char key) const;

    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

private:
    int Wrap(long long value) const;

    int minimum_;
    int maximum_;
    int step_;
    int displayOffset_;
};

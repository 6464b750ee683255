// The decimal entry of frequency cells: a value held as an integer count of
// 10^-n units (n fraction digits; Hz for MHz with 6 digits), its text, and the
// conversion of committed editor text back to a clamped value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DecimalEntry {
public:
    // fractionDigits: 1 to 9; minimum <= maximum, in 10^-fractionDigits units.
    DecimalEntry(int fractionDigits, std::int64_t minimum, std::int64_t maximum);

    // Most characters of committed text that are read.
    static constexpr std::size_t kMaxTextLength = 9;

    // The integer part right-aligned in three places, a point and exactly
    // fractionDigits digits: 146010000 with 6 digits shows as "146.010000".
    std::string Format(std::int64_t value) const;

    // Keeps only digits, "." and "-" (at most kMaxTextLength of them), reads
    // the leading decimal number, rounds half away from zero to the last
    // fraction digit and clamps to the range. Nothing when no digit is read:
    // such an entry changes nothing.
    std::optional<std::int64_t> Parse(std::string_view typed) const;

    // The editor's text and caret when a key opens it on a cell.
    struct EditorStart {
        std::string text;
        int caret = 0; // position of the caret in text
    };
    // Enter, F2 and space: the shown text (empty for an empty value), caret at the end.
    EditorStart StartEditing(std::optional<std::int64_t> value) const;
    // ".": the caret after the point; an empty value starts as "0.000000".
    EditorStart StartAtPoint(std::optional<std::int64_t> value) const;

    std::int64_t Minimum() const { return minimum_; }
    std::int64_t Maximum() const { return maximum_; }

private:
    int fractionDigits_;
    std::int64_t scale_; // 10^fractionDigits
    std::int64_t minimum_;
    std::int64_t maximum_;
};

// The entries of receive frequencies and offsets (Hz, 6 fraction digits of MHz).
const DecimalEntry& ReceiveFrequencyEntry();
const DecimalEntry& OffsetFrequencyEntry();

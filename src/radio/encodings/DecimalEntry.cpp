/*
 * Converts between fixed-point integers and the decimal text of an editor cell. Format writes a
 * value with exactly fractionDigits_ decimals, and Parse reads committed text back and clamps it
 * to minimum_..maximum_. The two Start methods take their first text and caret from Format's
 * output. scale_ (10^fractionDigits_) links the integer and its text in all of them, and the two
 * shared entries are built once, on first call.
 */
#include "radio/encodings/DecimalEntry.h"

#include "radio/encodings/FrequencyCodec.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits, "." and "-" of the typed text, at most maxLength of them.
std::string FilterTyped(std::string_view typed, std::size_t maxLength) {
    std::string kept;
    for (char c : typed) {
        if (kept.size() == maxLength)
            break;
        if (IsDigit(c) || c == '.' || c == '-')
            kept += c;
    }
    return kept;
}

} // namespace

// A fractionDigits outside 1-9 is clamped, and a maximum below the minimum is raised to it, so the
// range is never empty.
DecimalEntry::DecimalEntry(int fractionDigits, std::int64_t minimum, std::int64_t maximum)
    : fractionDigits_(std::clamp(fractionDigits, 1, 9)), scale_(1), minimum_(minimum),
      maximum_(std::max(minimum, maximum)) {
    for (int i = 0; i < fractionDigits_; ++i)
        scale_ *= 10;
}

std::string DecimalEntry::Format(std::int64_t value) const {
    char format[16];
    // The format is built at run time so the fraction width follows fractionDigits_; 6 digits give
    // "%3lld.%06lld".
    std::snprintf(format, sizeof format, "%%3lld.%%%02dlld", fractionDigits_);
    // The magnitude is split rather than the signed value, so the fraction part never carries a
    // sign.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<long long>(magnitude / scale_),
                  static_cast<long long>(magnitude % scale_));
    std::string text = buffer;
    // The sign goes into the padding before the digits: -5000000 gives " -5.000000", while
    // -123000000 has no padding and becomes "-123.000000".
    if (value < 0) {
        const std::size_t first = text.find_first_not_of(' ');
        if (first > 0)
            text[first - 1] = '-';
        else
            text.insert(0, 1, '-');
    }
    return text;
}

std::optional<std::int64_t> DecimalEntry::Parse(std::string_view typed) const {
    const std::string text = FilterTyped(typed, kMaxTextLength);
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    bool anyDigit = false;
    std::int64_t magnitude = 0;
    // The integer digits build the whole part. "146.0105" gives 146, which is scaled to 146000000
    // before the fraction digits add 10000 and 500, making 146010500.
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        anyDigit = true;
    }
    magnitude *= scale_;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::int64_t place = scale_;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            anyDigit = true;
            // place walks from 10^(n-1) down to 1. With 6 digits, "1.1234565" (nine characters)
            // fills in 123456, and the seventh digit 5 then rounds the magnitude up to 1123457.
            place /= 10;
            if (place > 0) {
                magnitude += (text[at] - '0') * place;
            } else {
                // First digit beyond the last fraction place decides the rounding.
                if (text[at] >= '5')
                    ++magnitude;
                break;
            }
        }
    }
    // Text such as "-", "." or "" reads no digit and returns nothing.
    if (!anyDigit)
        return std::nullopt;
    // Rounding was applied to the magnitude before the sign, so halves go away from zero.
    return std::clamp(negative ? -magnitude : magnitude, minimum_, maximum_);
}

DecimalEntry::EditorStart DecimalEntry::StartEditing(std::optional<std::int64_t> value) const {
    EditorStart start;
    if (value)
        start.text = Format(*value);
    start.caret = static_cast<int>(start.text.size());
    return start;
}

DecimalEntry::EditorStart DecimalEntry::StartAtPoint(std::optional<std::int64_t> value) const {
    EditorStart start;
    start.text = value ? Format(*value) : "0." + std::string(fractionDigits_, '0');
    const std::size_t point = start.text.find('.');
    // "146.010000" puts the caret at 4, right after the point. Format's padding counts too, so 5
    // MHz shows as "  5.000000" with the caret also at 4.
    start.caret = static_cast<int>(point == std::string::npos ? start.text.size() : point + 1);
    return start;
}

const DecimalEntry& ReceiveFrequencyEntry() {
    // Built on first call and shared; 6 fraction digits of a Hz value make the text read in MHz.
    static const DecimalEntry entry(6, FrequencyCodec::kMinReceiveHz,
                                    FrequencyCodec::kMaxReceiveHz);
    return entry;
}

const DecimalEntry& OffsetFrequencyEntry() {
    static const DecimalEntry entry(6, FrequencyCodec::kMinOffsetHz, FrequencyCodec::kMaxOffsetHz);
    return entry;
}

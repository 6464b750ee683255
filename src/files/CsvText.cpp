/*
 * Low-level text handling for channel files. The line and field readers each keep a view of their
 * input and a position that Next advances, so the viewed text must outlive them. Trim and the
 * case-blind comparison serve the column lookups. Megahertz values are formatted and parsed as
 * whole hertz in 64-bit arithmetic, limited to the unsigned 32-bit range.
 */
#include "files/CsvText.h"

#include <cctype>
#include <cstdio>
#include <limits>

namespace CsvText {

namespace {

constexpr std::int64_t kHzPerMHz = 1000000;
constexpr int kFractionDigits = 6;
constexpr std::int64_t kLargestHz = std::numeric_limits<std::uint32_t>::max();

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

bool LineReader::Next(std::string_view& line) {
    if (rest_.empty())
        return false;
    // The first CR or LF ends the line; "a\r\nb" yields "a" then "b", while "a\n\nb" yields an
    // empty line between them.
    const std::size_t end = rest_.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        line = rest_;
        rest_ = {};
        return true;
    }
    line = rest_.substr(0, end);
    // CR LF counts as one break only when both bytes are present; a CR at the very end is consumed
    // alone.
    const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crLf ? 2 : 1));
    return true;
}

// "a," yields "a" and then an empty field: the separator leaves at_ at the end, and the next call
// ends the line with an empty field.
bool FieldReader::Next(std::string& field) {
    if (done_)
        return false;
    field.clear();
    bool quoted = false;
    bool fieldStart = true;
    for (; at_ < line_.size(); ++at_) {
        const char c = line_[at_];
        if (quoted) {
            // Outside quotes again, later characters are appended as plain text, so "ab"c gives
            // abc.
            if (c != '"')
                field += c;
            else if (at_ + 1 < line_.size() && line_[at_ + 1] == '"')
                field += line_[++at_];
            else
                quoted = false;
            continue;
        }
        if (c == separator_) {
            ++at_;
            return true;
        }
        // A quote only opens a field at its start; in a"b the quote is kept as an ordinary
        // character.
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        field += c;
        fieldStart = false;
    }
    done_ = true;
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string FormatMegahertz(std::uint32_t hz, char decimalMark) {
    char text[32];
    // The fraction is zero-padded to six digits: 145500000 Hz is written as "145.500000".
    std::snprintf(text, sizeof text, "%u%c%06u", static_cast<unsigned>(hz / kHzPerMHz), decimalMark,
                  static_cast<unsigned>(hz % kHzPerMHz));
    return text;
}

std::optional<std::int64_t> ParseMegahertz(std::string_view text, char decimalMark) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0; // in hertz
    int fractionDigits = 0;
    bool roundUp = false;
    bool anyDigit = false;
    bool afterMark = false;
    for (const char c : text) {
        // Only the first mark is a decimal mark; a second one fails the digit test and rejects the
        // text.
        if (c == decimalMark && !afterMark) {
            afterMark = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        anyDigit = true;
        const int digit = c - '0';
        if (!afterMark) {
            whole = whole * 10 + digit;
            // Checking after each whole digit stops long digit strings before the value can
            // overflow.
            if (whole * kHzPerMHz > kLargestHz)
                return std::nullopt;
        } else if (fractionDigits < kFractionDigits) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (fractionDigits == kFractionDigits) {
            roundUp = digit >= 5;
            ++fractionDigits;
        }
    }
    // Texts such as "-", "." or an empty string have no digit and are rejected.
    if (!anyDigit)
        return std::nullopt;
    // Shorter fractions are scaled to hertz: "145.5" gives fraction 5, multiplied by 10 five times
    // to 500000, for 145500000 Hz.
    for (int i = fractionDigits; i < kFractionDigits; ++i)
        fraction *= 10;
    std::int64_t hz = whole * kHzPerMHz + fraction + (roundUp ? 1 : 0);
    // Checked again because rounding up can carry the value past the largest hertz.
    if (hz > kLargestHz)
        return std::nullopt;
    // Rounding is done on the magnitude before the sign is applied, which makes halves round away
    // from zero.
    return negative ? -hz : hz;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Accumulating in 64 bits lets each step be compared with the 32-bit maximum before it could
    // overflow.
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace CsvText

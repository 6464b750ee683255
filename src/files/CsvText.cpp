#include "files/CsvText.h"

#include "text/Cp932Bytes.h"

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

std::vector<std::string_view> SplitLines(std::string_view contents) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const char c = contents[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(contents.substr(start, i - start));
        if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < contents.size())
        lines.push_back(contents.substr(start));
    return lines;
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    bool fieldStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        std::string& field = fields.back();
        if (IsLeadByte(static_cast<std::uint8_t>(c)) && i + 1 < line.size()) {
            field += c;
            field += line[++i];
            fieldStart = false;
            continue;
        }
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else
                quoted = false;
            continue;
        }
        if (c == separator) {
            fields.emplace_back();
            fieldStart = true;
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        field += c;
        fieldStart = false;
    }
    return fields;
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
    if (!anyDigit)
        return std::nullopt;
    for (int i = fractionDigits; i < kFractionDigits; ++i)
        fraction *= 10;
    std::int64_t hz = whole * kHzPerMHz + fraction + (roundUp ? 1 : 0);
    if (hz > kLargestHz)
        return std::nullopt;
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

// Text handling of comma-separated channel files: lines ended by CR LF, CR or
// LF, fields split at a separator (never at the second byte of a double-byte
// character, never inside double quotes), and megahertz numbers written and
// read with a chosen decimal mark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CsvText {

// The lines of a file's contents; CR LF, CR and LF each end a line, and a
// last line without a line break counts too.
std::vector<std::string_view> SplitLines(std::string_view contents);

// The fields of a line. A field that begins with a double quote runs to its
// closing quote (a doubled quote inside stands for one quote), so it may hold
// the separator; the quotes themselves are dropped.
std::vector<std::string> SplitFields(std::string_view line, char separator);

// Without leading and trailing blanks and tabs.
std::string_view Trim(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// "%u.%06u" of hz / 1,000,000 with the point written as the decimal mark.
std::string FormatMegahertz(std::uint32_t hz, char decimalMark);

// A number of megahertz made only of digits, at most one decimal mark and a
// leading "-", taken to the nearest hertz (halves away from zero); blanks
// around it are ignored. Nothing when the text is not such a number or the
// value lies beyond +-4294.967295 MHz.
std::optional<std::int64_t> ParseMegahertz(std::string_view text, char decimalMark);

// A decimal integer (an optional sign, then digits) after trimming; nothing
// for any other text or a value beyond the 32-bit range.
std::optional<std::int32_t> ParseInteger(std::string_view text);

} // namespace CsvText

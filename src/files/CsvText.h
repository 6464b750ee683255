// Text handling of comma-separated channel files: lines ended by CR LF, CR or
// LF, fields split at a separator (never inside double quotes), and megahertz
// numbers written and read with a chosen decimal mark. Lines and fields are
// taken one at a time, so reading a file needs memory for one line only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CsvText {

// The lines of a file's contents, one at a time; CR LF, CR and LF each end a
// line, and a last line without a line break counts too.
class LineReader {
public:
    explicit LineReader(std::string_view contents) : rest_(contents) {}
    // The next line, without its line break; false after the last one.
    bool Next(std::string_view& line);

private:
    std::string_view rest_;
};

// The fields of a UTF-8 line, one at a time (in UTF-8 no byte of a
// multi-byte character is a separator or a quote). A field that begins with
// a double quote runs to its closing quote (a doubled quote inside stands for
// one quote), so it may hold the separator; the quotes themselves are
// dropped. A line has at least one field.
class FieldReader {
public:
    FieldReader(std::string_view line, char separator) : line_(line), separator_(separator) {}
    // The next field; false after the last one.
    bool Next(std::string& field);

private:
    std::string_view line_;
    std::size_t at_ = 0;
    bool done_ = false;
    char separator_;
};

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
